/*
 * Runs WebTransport against the Sandbox HTTP server started for each test, and against bare
 * QTcpServer instances that refuse, cut short, stall or trickle their answers. getPage and
 * postForm return the answer decoded as Windows-1252 and set inetState: 1 after any answer, error
 * statuses included; -1 on failure, with empty text; and 0 when a call arrives while another is
 * running. The sandbox logs every request, so tests check the exact target, body, headers and
 * cookies sent. unexpectedHeaders narrows the headers to those the transport added itself.
 */
#include "core/web_transport.h"
#include "core/windows1252.h"
#include "sandbox/sandbox.h"
#include "sandbox/sign_in_pages.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <gtest/gtest.h>
#include <set>

namespace vendelo {
using namespace Qt::StringLiterals;
using sandbox::Sandbox;
using sandbox::SignInPages;
namespace {

// The headers Qt's client puts on every request of its own accord. Host, Content-Length,
// Connection and the cookies are HTTP itself; Accept-Encoding (which the transport sets to
// "identity"), Accept-Language and User-Agent Qt always sends and offers no way to leave out.
const std::set<std::string> kClientHeaders = {"Host", "Content-Length", "Connection", "Cookie",
                                              "Accept-Encoding", "Accept-Language", "User-Agent"};

// Returns each header outside kClientHeaders as "Name: value", so an empty set means the transport
// added no header of its own.
std::set<std::string> unexpectedHeaders(const sandbox::LoggedRequest& request)
{
    std::set<std::string> extra;
    for (const auto& [name, value] : request.headers)
        if (!kClientHeaders.contains(name))
            extra.insert(name + ": " + value);
    return extra;
}

class WebTransportTest : public ::testing::Test {
protected:
    // Every test needs a start result above zero before it runs.
    void SetUp() override { ASSERT_GT(sandbox.start(), 0); }

    QString host() const { return QString::fromStdString(sandbox.host()); }

    Sandbox sandbox;
    WebTransport transport;
};

TEST_F(WebTransportTest, GetPage_SendsThePathAsGivenAndReadsTheAnswerInWindows1252)
{
    sandbox.setPage("/item", "caf\xE9 \x80 \x93quoted\x94");

    const QString answer = transport.getPage(host(), u"/item?q=a%2Db%5Fc%2Ed+%E9&r=50%25"_s);

    // The page bytes E9, 80, 93 and 94 decode through Windows-1252 to é, € and the curly quotes,
    // and inetString keeps the same text.
    EXPECT_EQ(answer, u"café € “quoted”"_s);
    EXPECT_EQ(transport.inetState, 1);
    EXPECT_EQ(transport.inetString, answer);
    const auto log = sandbox.requests();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].method, "GET");
    // Qt writes encoded unreserved marks as themselves, an equivalent address.
    EXPECT_EQ(log[0].target, "/item?q=a-b_c.d+%E9&r=50%25");
    EXPECT_EQ(log[0].body, "");
    EXPECT_EQ(log[0].header("Host"), sandbox.host());
    // The message after << is evaluated only when the check fails, so begin() is dereferenced only
    // on a non-empty set.
    EXPECT_TRUE(unexpectedHeaders(log[0]).empty()) << *unexpectedHeaders(log[0]).begin();
}

TEST_F(WebTransportTest, PostForm_SendsTheExactBodyBytesWithTheOneContentTypeHeader)
{
    sandbox.setPage("/add", "<p>Listed</p>");

    const QString answer = transport.postForm(host(), u"/add"_s, u"title=Caf%E9+au+lait&raw=é€&n=1"_s);

    EXPECT_EQ(answer, u"<p>Listed</p>"_s);
    EXPECT_EQ(transport.inetState, 1);
    const auto log = sandbox.requests();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].method, "POST");
    EXPECT_EQ(log[0].target, "/add");
    // Percent escapes go out untouched, while the raw é and € in the form text are sent as the
    // single bytes E9 and 80. The body is the form text converted to Windows-1252, not encoded
    // again.
    EXPECT_EQ(log[0].body, "title=Caf%E9+au+lait&raw=\xE9\x80&n=1");
    EXPECT_EQ(log[0].headerCount("Content-Type"), 1u);
    EXPECT_EQ(log[0].header("Content-Type"), "application/x-www-form-urlencoded");
    // Content-Length counts bytes, here the size of the converted body.
    EXPECT_EQ(log[0].header("Content-Length"), std::to_string(log[0].body.size()));
    std::set<std::string> extra = unexpectedHeaders(log[0]);
    // Content-Type is the one header the transport may add to a POST; once it is removed nothing
    // may remain.
    extra.erase("Content-Type: application/x-www-form-urlencoded");
    EXPECT_TRUE(extra.empty()) << *extra.begin();
}

TEST_F(WebTransportTest, AnswersWithAnErrorStatusAreReturnedLikeAnyOther)
{
    sandbox.setPage("/broken", "<h1>Server error</h1>", 500);

    // No route matches this path, so the sandbox answers with its not-found page. Like the 500
    // page below, that page is returned as text with inetState 1.
    EXPECT_EQ(transport.getPage(host(), u"/no/such/page"_s), u"<html><body>Not Found</body></html>"_s);
    EXPECT_EQ(transport.inetState, 1);
    EXPECT_EQ(transport.postForm(host(), u"/broken"_s, u"a=1"_s), u"<h1>Server error</h1>"_s);
    EXPECT_EQ(transport.inetState, 1);
}

TEST_F(WebTransportTest, CookiesGoBackToTheHostThatSetThemOnly)
{
    const QString signedIn = QString::fromLatin1(SignInPages::kSignedInPrefix) + u"bob"_s;
    const QString signedOut = QString::fromLatin1(SignInPages::kSignedOutPage);
    // The same server reached under a different host name, so a cookie kept per host must not be
    // sent there.
    const QString otherHost = u"localhost:"_s + QString::number(sandbox.port());

    // The cookie comes with a redirect, which the transport follows with the cookie already kept.
    EXPECT_EQ(transport.postForm(host(), u"/sandbox/signin"_s,
                                 u"user=bob&password="_s + QString::fromLatin1(SignInPages::kPassword)),
              signedIn);
    EXPECT_EQ(transport.getPage(host(), u"/sandbox/account"_s), signedIn);
    EXPECT_EQ(transport.getPage(otherHost, u"/sandbox/account"_s), signedOut);
    WebTransport nextRun;
    EXPECT_EQ(nextRun.getPage(host(), u"/sandbox/account"_s), signedOut);

    const auto log = sandbox.requests();
    // The requests in order are: the sign-in POST, the redirect's GET, the account GET on host(),
    // the account GET on otherHost, and the GET from nextRun, a fresh transport that sends no
    // cookie.
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log[1].cookies.count("session"), 1u);  // the redirect's GET
    EXPECT_EQ(log[2].cookies, log[1].cookies);
    EXPECT_EQ(log[3].header("Host"), otherHost.toStdString());
    EXPECT_EQ(log[3].headerCount("Cookie"), 0u);
    EXPECT_EQ(log[4].headerCount("Cookie"), 0u);
}

TEST_F(WebTransportTest, FailedConnectionsGiveTheEmptyText)
{
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    // Listening and then closing leaves a port number that is now expected to refuse connections.
    const QString refusedHost = u"127.0.0.1:"_s + QString::number(closed.serverPort());
    closed.close();
    QTcpServer breaking;  // promises 1000 bytes, sends 7 and hangs up
    ASSERT_TRUE(breaking.listen(QHostAddress::LocalHost));
    QObject::connect(&breaking, &QTcpServer::newConnection, [&] {
        QTcpSocket* socket = breaking.nextPendingConnection();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
            socket->write("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\npartial");
            socket->disconnectFromHost();
        });
    });
    const QString brokenHost = u"127.0.0.1:"_s + QString::number(breaking.serverPort());

    // Three kinds of failure are tried: a refused connection, a name under the reserved .invalid
    // domain that never resolves, and an answer cut off before its promised length. Each round
    // first fetches a good page, so the empty result shows the failed call did not hand back the
    // earlier answer.
    for (const QString& badHost : {refusedHost, u"no-such-host.invalid"_s, brokenHost}) {
        SCOPED_TRACE(badHost.toStdString());
        sandbox.setPage("/", "earlier answer");
        ASSERT_EQ(transport.getPage(host(), u"/"_s), u"earlier answer"_s);

        EXPECT_EQ(transport.getPage(badHost, u"/"_s), QString());
        EXPECT_EQ(transport.inetState, -1);
        EXPECT_EQ(transport.postForm(badHost, u"/"_s, u"a=1"_s), QString());
        EXPECT_EQ(transport.inetState, -1);
    }
}

TEST_F(WebTransportTest, ASilentServerFailsAfterTheTimeoutWhileWindowEventsKeepFlowing)
{
    QTcpServer silent;  // accepts the connection and never answers
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    QList<QTcpSocket*> held;
    QObject::connect(&silent, &QTcpServer::newConnection, [&] { held << silent.nextPendingConnection(); });
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(10);
    // 400 ms without data ends the request. The 10 ms ticker reaching at least 10 ticks while
    // getPage is blocked shows that the event loop keeps running during the wait.
    transport.setTimeout(std::chrono::milliseconds(400));

    QElapsedTimer clock;
    clock.start();
    const QString answer = transport.getPage(u"127.0.0.1:"_s + QString::number(silent.serverPort()), u"/"_s);

    EXPECT_EQ(answer, QString());
    EXPECT_EQ(transport.inetState, -1);
    EXPECT_GE(clock.elapsed(), 400);
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_FALSE(held.isEmpty());  // the server was reached
    EXPECT_GE(ticks, 10);
}

TEST_F(WebTransportTest, AnAnswerThatTricklesFailsOnceTheRequestHasTakenTooLongInAll)
{
    QTcpServer trickling;  // promises a large page and sends it a byte at a time, never pausing long
    ASSERT_TRUE(trickling.listen(QHostAddress::LocalHost));
    QTimer drip;
    QList<QTcpSocket*> sockets;
    QObject::connect(&trickling, &QTcpServer::newConnection, [&] {
        QTcpSocket* socket = trickling.nextPendingConnection();
        sockets << socket;
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, &drip] {
            socket->readAll();
            socket->write("HTTP/1.1 200 OK\r\nContent-Length: 1000000\r\n\r\n");
            drip.start(10);
        });
    });
    QObject::connect(&drip, &QTimer::timeout, [&] {
        for (QTcpSocket* socket : sockets)
            socket->write("x");
    });
    transport.setTimeout(std::chrono::milliseconds(1000));
    // A byte every 10 ms keeps the 1000 ms idle timeout from firing, so only the 300 ms limit on
    // the whole request can end it. A fresh transport's total limit is ten minutes.
    transport.setTotalLimit(std::chrono::milliseconds(300));
    EXPECT_EQ(WebTransport().totalLimit(), std::chrono::minutes(10));

    const QString answer = transport.getPage(u"127.0.0.1:"_s + QString::number(trickling.serverPort()), u"/"_s);

    EXPECT_EQ(answer, QString());
    EXPECT_EQ(transport.inetState, -1);
    EXPECT_FALSE(sockets.isEmpty());
}

TEST_F(WebTransportTest, AnEmptyAnswerIsTheEmptyText)
{
    sandbox.setPage("/empty", "");
    // The stale text shows that inetString is reset even when the answer is empty.
    transport.inetString = u"stale"_s;

    EXPECT_EQ(transport.getPage(host(), u"/empty"_s), QString());
    EXPECT_EQ(transport.inetState, 1);
    EXPECT_EQ(transport.inetString, QString());
}

TEST_F(WebTransportTest, AFiveMegabyteAnswerArrivesWhole)
{
    std::string page(5 * 1024 * 1024, '\0');
    for (size_t i = 0; i < page.size(); ++i)
        page[i] = char((i * 7 + i / 256) & 0xFF);
    sandbox.setPage("/categories", page);

    const QString answer = transport.getPage(host(), u"/categories"_s);

    ASSERT_EQ(answer.size(), qsizetype(page.size()));
    EXPECT_EQ(windows1252::encode(answer), QByteArray::fromStdString(page));
}

TEST_F(WebTransportTest, ASecondRequestDuringTheFirstIsRefusedAndTheFirstCompletes)
{
    sandbox.addRoute("GET", "/slow", [](const httplib::Request&, httplib::Response& response) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        response.set_content("slow page", "text/html");
    });
    sandbox.setPage("/fast", "fast page");
    QString second = u"not run"_s;
    int stateAfterRefusal = 99;
    // The timer fires 50 ms into the first request, whose wait runs the event loop, while the slow
    // route holds its answer for 300 ms. The second call therefore lands while the first is open;
    // it must return empty with inetState 0 and never reach the server.
    QTimer::singleShot(50, [&] {
        second = transport.postForm(host(), u"/fast"_s, u"a=1"_s);
        stateAfterRefusal = transport.inetState;
    });

    const QString first = transport.getPage(host(), u"/slow"_s);

    EXPECT_EQ(second, QString());
    EXPECT_EQ(stateAfterRefusal, 0);
    EXPECT_EQ(first, u"slow page"_s);
    EXPECT_EQ(transport.inetState, 1);
    ASSERT_EQ(sandbox.requests().size(), 1u);
    EXPECT_EQ(sandbox.requests()[0].path, "/slow");
}

TEST(SiteAddress, TakesTheHostsSchemeAndKeepsThePathsBytes)
{
    const struct {
        QString host, path;
        QByteArray address;
    } cases[] = {
        {u"127.0.0.1:8080"_s, u"/a?b=%2D%5F%2E%7E+c&d=50%25%2B"_s, "http://127.0.0.1:8080/a?b=-_.~+c&d=50%25%2B"},
        {u"https://secure.example.com"_s, u"/signin"_s, "https://secure.example.com/signin"},
        {u"HTTP://cgi.example.com"_s, u"/x"_s, "http://cgi.example.com/x"},
        {u"cgi.example.com"_s, u"/a b?c=é€&q=\"x\""_s, "http://cgi.example.com/a%20b?c=%E9%80&q=%22x%22"},
    };
    // A host without a scheme gets http, and an upper-case scheme is lowered. Escapes of
    // unreserved marks such as %2D and %7E turn back into the marks, while %25 and %2B stay. A
    // space, the quotes, é and € are percent-encoded, the last two as their Windows-1252 bytes E9
    // and 80.
    for (const auto& c : cases)
        EXPECT_EQ(siteAddress(c.host, c.path).toEncoded(), c.address) << c.host.toStdString();
}

}  // namespace
}  // namespace vendelo
