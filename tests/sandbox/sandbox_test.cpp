/*
 * Tests the local HTTP sandbox. start gives a positive value on success and -1 for a port already
 * in use. Every request outside /control is logged with its raw target, decoded path, exact body,
 * headers and cookies, and pages set through the /control API are served by path. SignInPages
 * keeps sign-in state in a session cookie that the server must still know. The last test places
 * and ends a uAuction listing through the sandbox's CGI pages and checks showitem after each step.
 */
#include "sandbox/sandbox.h"
#include "sandbox/sign_in_pages.h"

#include <gtest/gtest.h>

namespace vendelo::sandbox {
namespace {

class SandboxTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_GT(sandbox.start(), 0); }

    Sandbox sandbox;

    // Makes a new client for each test, bound to the sandbox's port on the loopback address.
    httplib::Client connect()
    {
        httplib::Client client("127.0.0.1", sandbox.port());
        client.set_url_encode(false);  // send targets exactly as written
        return client;
    }
};

TEST_F(SandboxTest, LogsMethodTargetHeadersExactBodyAndCookies)
{
    auto http = connect();
    // Nine bytes including an embedded NUL and two non-ASCII bytes; the length argument keeps the
    // NUL, so the test shows the body is logged byte for byte.
    const std::string body("a=1&b=\xE9\0\xFF", 9);
    auto result = http.Post("/some/where%20else?x=%41+b", {{"Cookie", "session=s9; theme=dark"}, {"X-Probe", "1"}},
                            body, "application/x-www-form-urlencoded");
    ASSERT_TRUE(result);
    // No page is set for this path, so the answer is 404, yet the request is still logged.
    EXPECT_EQ(result->status, 404);

    const auto log = sandbox.requests();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].method, "POST");
    EXPECT_EQ(log[0].target, "/some/where%20else?x=%41+b");
    // target keeps the query and the escapes as sent, while path is decoded and has no query.
    EXPECT_EQ(log[0].path, "/some/where else");
    EXPECT_EQ(log[0].body, body);
    // Header lookup ignores case, since the request sent X-Probe.
    EXPECT_EQ(log[0].header("x-probe"), "1");
    EXPECT_EQ(log[0].header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(log[0].headerCount("REMOTE_ADDR"), 0u);  // cpp-httplib's own, never sent
    // The Cookie header is split at ';' into name and value pairs, with the spaces trimmed.
    EXPECT_EQ(log[0].cookies, (std::map<std::string, std::string>{{"session", "s9"}, {"theme", "dark"}}));
}

TEST_F(SandboxTest, ControlApiServesPagesShowsTheLogAndResets)
{
    auto http = connect();
    // The page is keyed by path alone, so the later GET with ?q=1 still gets it, with the status
    // and type from the query and the \x80 byte intact.
    ASSERT_TRUE(http.Post("/control/page?path=/gone&status=410&type=text/plain", "bytes \x80", "text/plain"));

    auto page = http.Get("/gone?q=1");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 410);
    EXPECT_EQ(page->body, "bytes \x80");
    EXPECT_EQ(page->get_header_value("Content-Type"), "text/plain");
    auto log = http.Get("/control/log");
    ASSERT_TRUE(log);
    // rfind at position 0 checks that the log text starts with the method and target line.
    EXPECT_EQ(log->body.rfind("GET /gone?q=1\n", 0), 0u) << log->body;
    EXPECT_EQ(sandbox.requests().size(), 1u);  // control requests are not logged

    // reset clears both the log and the pages set, so /gone is back to 404.
    ASSERT_TRUE(http.Post("/control/reset", "", "text/plain"));
    EXPECT_TRUE(sandbox.requests().empty());
    EXPECT_EQ(http.Get("/gone")->status, 404);
}

// A wrong password sets no cookie. The right one redirects and issues a session cookie, and the
// account page knows the user only when that exact cookie comes back; a made-up value or none
// gives the signed-out page.
TEST_F(SandboxTest, SignInLivesInTheSessionCookie)
{
    auto http = connect();
    const std::string form = std::string("user=bob&password=") + SignInPages::kPassword;

    auto wrong = http.Post("/sandbox/signin", "user=bob&password=guess", "application/x-www-form-urlencoded");
    ASSERT_TRUE(wrong);
    EXPECT_EQ(wrong->body, SignInPages::kFailedPage);
    EXPECT_FALSE(wrong->has_header("Set-Cookie"));

    auto signIn = http.Post("/sandbox/signin", form, "application/x-www-form-urlencoded");
    ASSERT_TRUE(signIn);
    EXPECT_EQ(signIn->status, 302);
    EXPECT_EQ(signIn->get_header_value("Location"), "/sandbox/account");
    const auto cookie = parseCookies(signIn->get_header_value("Set-Cookie"));
    ASSERT_EQ(cookie.count("session"), 1u);
    const httplib::Headers withCookie = {{"Cookie", "session=" + cookie.at("session")}};

    EXPECT_EQ(http.Get("/sandbox/account", withCookie)->body, std::string(SignInPages::kSignedInPrefix) + "bob");
    EXPECT_EQ(http.Get("/sandbox/account")->body, SignInPages::kSignedOutPage);
    EXPECT_EQ(http.Get("/sandbox/account", {{"Cookie", "session=forged"}})->body, SignInPages::kSignedOutPage);
    ASSERT_TRUE(http.Get("/sandbox/signout", withCookie));
    // The same cookie fails after signout, so the server keeps track of which sessions are live
    // rather than trusting the cookie's content.
    EXPECT_EQ(http.Get("/sandbox/account", withCookie)->body, SignInPages::kSignedOutPage);
}

TEST_F(SandboxTest, APortInUseIsRefused)
{
    Sandbox second;
    // A second sandbox asking for the port the first one holds gets -1.
    EXPECT_EQ(second.start(sandbox.port()), -1);
}

}  // namespace
}  // namespace vendelo::sandbox

namespace vendelo::sandbox {
namespace {

// The status pages follow what the listing pages place and end, so a rehearsal's own listings
// can be updated; a listing a test set up itself is left as the test set it.
TEST(SandboxStatusPages, FollowTheListingsUAuctionPlacesAndEnds)
{
    Sandbox sandbox;
    ASSERT_GT(sandbox.start(), 0);
    httplib::Client client("127.0.0.1", sandbox.port());
    const auto post = [&](const char* path, const std::string& body) {
        const auto answer = client.Post(path, body, "application/x-www-form-urlencoded");
        return answer ? answer->body : std::string();
    };
    // No listing exists yet, so item 1000001 is not found.
    EXPECT_EQ(client.Get("/cgi-bin/showitem?id=1000001")->status, 404);

    const std::string preview = post("/cgi-bin/additem", "EMAIL=me%40x.com&PASSWORD=rehearse&TITLE=Banjo&PRICE=5.00&"
                                                         "DESCRIPTION=Fine&SHIPFROM=Ohio&LENGTH=7&CATEGORY=4&SUB4=12");
    // The preview carries a key in a TEMP form field; the text after the 16 characters of
    // "NAME=TEMP VALUE=" up to '>' is the key sent back to acceptlisting.
    const auto key = preview.find("NAME=TEMP VALUE=");
    ASSERT_NE(key, std::string::npos) << preview;
    const std::string temp = preview.substr(key + 16, preview.find('>', key) - key - 16);
    // The first accepted listing gets item 1000001, the one that was not found above.
    ASSERT_NE(post("/cgi-bin/acceptlisting", "TEMP=" + temp).find("Your Item # is 1000001"), std::string::npos);

    std::string item = client.Get("/cgi-bin/showitem?id=1000001")->body;
    EXPECT_NE(item.find("Minimum Starting Bid</TD><TD ALIGN=RIGHT>$5.00"), std::string::npos) << item;
    EXPECT_EQ(item.find("Bidding is Closed"), std::string::npos);

    // Ending needs the same email and password; after that, showitem shows bidding as closed.
    ASSERT_NE(post("/cgi-bin/end", "EMAIL=me%40x.com&PASSWORD=rehearse&ITEM=1000001").find("Has Been Ended"), std::string::npos);
    item = client.Get("/cgi-bin/showitem?id=1000001")->body;
    EXPECT_NE(item.find("Bidding is Closed"), std::string::npos) << item;
}

}  // namespace
}  // namespace vendelo::sandbox
