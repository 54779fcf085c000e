#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <QUrl>
#include <chrono>

namespace vendelo {

// The one HTTP client of the program, through which every site exchange goes. It serves one
// request at a time and waits for the whole answer in a local event loop, so windows keep
// moving, typing and button presses (the submission run's Stop) keep working meanwhile.
//
// Both requests return the answer body read in Windows-1252, or the empty text when the request
// failed (host not found, connection refused, time-out, broken transfer). An answer with an error
// status (a missing page, a server error) is an answer like any other and its body is returned.
// A request started while another one waits, from a button pressed during the wait, is refused
// at once with the empty text and leaves the waiting request and the state below untouched.
//
// Cookies that a site sets are kept in memory for the run and sent back to that host only.
class WebTransport : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kDefaultTimeout = std::chrono::seconds(60);
    static constexpr std::chrono::milliseconds kDefaultTotalLimit = std::chrono::minutes(10);

    // The state codes of the old transfer control that inetDebug reports.
    static constexpr qint16 kRequesting = 5;
    static constexpr qint16 kReceivingResponse = 7;
    static constexpr qint16 kResponseCompleted = 12;

    explicit WebTransport(QObject* parent = nullptr);

    // host: a host setting, "name[:port]" with or without "http://" or "https://" (plain http
    // when it has none); path: begins with "/", its query values already passed through UrlEncode.
    QString getPage(const QString& host, const QString& path);
    // body: "name=value" pairs joined by "&", sent in Windows-1252 with the one header
    // "Content-Type: application/x-www-form-urlencoded".
    QString postForm(const QString& host, const QString& path, const QString& body);

    // How long a request may go without any sign of life from the site before it fails. The
    // clock starts again whenever part of the request or of the answer moves, so a large page
    // that keeps arriving is not cut off.
    void setTimeout(std::chrono::milliseconds timeout) { timeout_ = timeout; }
    std::chrono::milliseconds timeout() const { return timeout_; }
    // How long a request may take in all, however steadily a slow site keeps it alive; a run
    // must not wait for ever on a site that trickles its answer a byte at a time.
    void setTotalLimit(std::chrono::milliseconds limit) { totalLimit_ = limit; }
    std::chrono::milliseconds totalLimit() const { return totalLimit_; }

    // 0 while a request is under way, 1 when the answer is complete, -1 when the request failed.
    qint16 inetState = 0;
    // The body of the last complete answer.
    QString inetString;
    // The last progress code (kRequesting, kReceivingResponse, kResponseCompleted); a diagnostic
    // that nothing depends on.
    qint16 inetDebug = 0;

private:
    QString exchange(const QString& host, const QString& path, const QByteArray* formBody);

    QNetworkAccessManager manager_;
    std::chrono::milliseconds timeout_ = kDefaultTimeout;
    std::chrono::milliseconds totalLimit_ = kDefaultTotalLimit;
    bool busy_ = false;
};

// The address of a request: the host setting's scheme ("http://" when it has none), the host and
// the path. The path's bytes go out as given; a character that may not stand in an address
// (a space, a non-ASCII character) is written as "%" and its Windows-1252 byte. Qt's address
// type writes an encoded letter, digit or one of "-._~" as the character itself ("%2D" goes out
// as "-"), which every server reads as the same address.
QUrl siteAddress(const QString& host, const QString& path);

}  // namespace vendelo
