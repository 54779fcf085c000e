/*
 * Tests maskPassword on its own, and tests reportSiteError with a fake user interface and a fake
 * browser launcher writing into a temporary folder. siteErrorAnswers scripts the user's choice: 0
 * continues, and 1 writes the masked server answer to error.htm in the browser's folder and opens
 * it. The fixture's password mixes '&', a space, '<' and 'é', so its URL-encoded and HTML-escaped
 * forms both differ from the typed one.
 */
#include "core/site_error_report.h"
#include "support/fake_browser_launcher.h"
#include "support/fake_user_interface.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vendelo;
using vendelo::testing::FakeBrowserLauncher;
using vendelo::testing::FakeUserInterface;

namespace {

struct SiteErrorFixture : ::testing::Test {
    QTemporaryDir dir;
    // The trailing slash lets errorPage append the file name directly.
    QString folder = dir.path() + QLatin1Char('/');
    FakeBrowserLauncher launcher;
    FakeUserInterface ui;
    Browser browser{folder, launcher, ui};
    Credentials session{QStringLiteral("seller@example.com"), QStringLiteral("p&ss w0rd<\u00e9")};
    QString errorPage() const { return folder + QStringLiteral("error.htm"); }
};

}  // namespace

TEST(MaskPassword, HidesThePasswordAsTypedUrlEncodedAndHtmlEscaped)
{
    const QString password = QStringLiteral("p&ss w0rd<\u00e9");
    const struct {
        QString answer;
        QString masked;
    } cases[] = {
        {QStringLiteral("pass=p&ss w0rd<\u00e9&x=1"), QStringLiteral("pass=********&x=1")},
        {QStringLiteral("body: pass=p%26ss+w0rd%3C%E9&user=a"), QStringLiteral("body: pass=********&user=a")},
        {QStringLiteral("<input value=\"p&amp;ss w0rd&lt;\u00e9\">"), QStringLiteral("<input value=\"********\">")},
        {QStringLiteral("p&ss w0rd<\u00e9p&ss w0rd<\u00e9 twice"), QStringLiteral("******** twice")},
        {QStringLiteral("p&ss w0rd, nearly but not quite"), QStringLiteral("p&ss w0rd, nearly but not quite")},
    };
    // Each form of the password is matched whole. '&' appears as %26 or &amp;, the space as +, '<'
    // as %3C or &lt;, and é as %E9. Two copies back to back give one run of eight stars, and text
    // holding only the start of the password is left alone.
    for (const auto& c : cases)
        EXPECT_EQ(maskPassword(c.answer, password), c.masked) << c.answer.toStdString();
    // With an empty password the answer comes back unchanged.
    EXPECT_EQ(maskPassword(QStringLiteral("any answer"), QString()), QStringLiteral("any answer"));
}

TEST_F(SiteErrorFixture, ContinueWritesAndOpensNothingAndForgetsThePasswordOnlyWhenAsked)
{
    for (const SessionAfterError after : {SessionAfterError::Keep, SessionAfterError::ForgetPassword}) {
        // The session is copied each round, so the second round starts with the password again. In
        // both rounds the user name is kept, and only ForgetPassword clears the password.
        Credentials s = session;
        ui.siteErrorAnswers = {0};
        EXPECT_EQ(reportSiteError(ui, browser, s, QStringLiteral("An error has occured."), QStringLiteral("answer"), after), 0);
        EXPECT_EQ(s.password.isEmpty(), after == SessionAfterError::ForgetPassword);
        EXPECT_EQ(s.userName, session.userName);
    }
    // Both rounds showed the message, yet continuing wrote no page and started no browser.
    EXPECT_EQ(ui.siteErrors, QStringList(2, QStringLiteral("An error has occured.")));
    EXPECT_FALSE(QFile::exists(errorPage()));
    EXPECT_TRUE(launcher.started.isEmpty());
}

TEST_F(SiteErrorFixture, ViewErrorWritesTheMaskedAnswerOwnerOnlyShowsItThenForgetsThePassword)
{
    ui.siteErrorAnswers = {1};
    const QString answer = QStringLiteral("<html>Bad password p%26ss+w0rd%3C%E9 for seller@example.com</html>");
    EXPECT_EQ(reportSiteError(ui, browser, session, QStringLiteral("An error has occured while submitting your auction to eBay."),
                              answer, SessionAfterError::ForgetPassword),
              1);
    QFile page(errorPage());
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    // The page holds the masked answer with CRLF added at the end; the user name in it is not
    // masked.
    EXPECT_EQ(page.readAll(), QByteArray("<html>Bad password ******** for seller@example.com</html>\r\n"));
    // The mask 0x7077 keeps the owner, group and other bits of QFileDevice::Permissions and drops
    // the current-user ones, so the check requires that only the owner may read and write the
    // page.
    EXPECT_EQ(page.permissions() & 0x7077, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    ASSERT_EQ(launcher.started.size(), 1);
    EXPECT_EQ(launcher.started[0].arguments, QStringList{errorPage()});
    EXPECT_TRUE(session.password.isEmpty());
    // Viewing the page shows no further message.
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST_F(SiteErrorFixture, AnErrorPageThatCannotBeWrittenIsReportedNotShownStale)
{
    QTemporaryDir other;
    // This folder under a fresh temporary directory does not exist, so writing error.htm fails. No
    // browser starts, so no earlier page at that path is shown, and the user gets one message
    // naming the full path.
    const QString missingFolder = other.path() + QStringLiteral("/gone/");
    Browser nowhere(missingFolder, launcher, ui);
    ui.siteErrorAnswers = {1};
    reportSiteError(ui, nowhere, session, QStringLiteral("message"), QStringLiteral("answer"), SessionAfterError::Keep);
    EXPECT_TRUE(launcher.started.isEmpty());
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("Unable to write ") + missingFolder + QStringLiteral("error.htm"));
}
