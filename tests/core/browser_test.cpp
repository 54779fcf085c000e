/*
 * Tests the Browser class and the desktop-entry Exec parsing it relies on. A fake launcher records
 * each lookup file it is asked about and each argument list it starts, and a fake user interface
 * records each message. Before every command, Browser writes a lookup file in its data folder; the
 * launcher finds the browser for that file and starts it on the command's target. The tests cover
 * how Exec lines are parsed, which message appears when no browser is found or it will not start,
 * and the lookup file's contents and owner-only mode.
 */
#include "core/browser.h"
#include "core/program_file.h"
#include "support/fake_browser_launcher.h"
#include "support/fake_user_interface.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vendelo;
using vendelo::testing::FakeBrowserLauncher;
using vendelo::testing::FakeUserInterface;

namespace {

// An unreadable file reads as "<missing>", so a comparison fails visibly instead of matching empty
// contents.
QByteArray contentsOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

struct BrowserFixture : ::testing::Test {
    QTemporaryDir dir;
    // Ends in '/' because file names are appended directly, as in folder + "error.htm".
    QString folder = dir.path() + QLatin1Char('/');
    FakeBrowserLauncher launcher;
    FakeUserInterface ui;
    Browser browser{folder, launcher, ui};
};

}  // namespace

TEST(DesktopExec, GivesTheProgramAndPutsTheTargetWhereTheEntrySays)
{
    const QString target = QStringLiteral("/p/error.htm");
    const struct {
        const char* exec;
        const char* program;
        QStringList arguments;
    } cases[] = {
        {"webby %u", "webby", {target}},
        {"webby", "webby", {target}},
        {"\"/opt/My Web/webby\" --new-window %U", "/opt/My Web/webby", {QStringLiteral("--new-window"), target}},
        {"webby %i --class=x %f %k", "webby", {QStringLiteral("--class=x"), target}},
        {"webby --ratio=100%% \"a \\\"b\\\"\" %u", "webby", {QStringLiteral("--ratio=100%"), QStringLiteral("a \"b\""), target}},
        {"webby --open=%u", "webby", {QStringLiteral("--open=") + target}},
    };
    // Traced: "webby %i --class=x %f %k" drops %i and %k, keeps --class=x and puts the target in
    // place of %f, giving {--class=x, target}. An entry with no field code gets the target
    // appended, and %% becomes a single %.
    for (const auto& c : cases) {
        const auto program = parseDesktopExec(QString::fromLatin1(c.exec));
        ASSERT_TRUE(program) << c.exec;
        EXPECT_EQ(program->program, QString::fromLatin1(c.program)) << c.exec;
        EXPECT_EQ(browserArguments(*program, target), c.arguments) << c.exec;
    }
    // Both an empty Exec line and a quote that is never closed yield no program.
    EXPECT_FALSE(parseDesktopExec(QString()));
    EXPECT_FALSE(parseDesktopExec(QStringLiteral("\"webby %u")));
}

TEST_F(BrowserFixture, NoBrowserForHtmlFilesSaysCouldNotFindBrowserAndStartsNothing)
{
    launcher.hasBrowser = false;
    // With no browser found, a single warning is shown and nothing starts; its title differs from
    // the one used for a browser that fails to start.
    EXPECT_FALSE(browser.OpenUrl(QStringLiteral("http://127.0.0.1:1/")));
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("Could not find Browser"));
    EXPECT_EQ(ui.messages[0].title, QStringLiteral("Vendelo (tm)"));
    EXPECT_EQ(ui.messages[0].icon, UserInterface::Icon::Warning);
    EXPECT_TRUE(launcher.started.isEmpty());
}

TEST_F(BrowserFixture, BrowserThatWillNotStartSaysOnlyUnableToOpenWebBrowser)
{
    launcher.starts = false;
    EXPECT_FALSE(browser.openUserManual());
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("Unable to Open Web Browser"));
    EXPECT_EQ(ui.messages[0].title, QStringLiteral("Vendelo"));
    EXPECT_EQ(ui.messages[0].icon, UserInterface::Icon::Warning);
}

TEST_F(BrowserFixture, ShowErrorPageWithoutAnErrorPageFindsNoBrowser)
{
    // The real desktop lookup: a missing lookup file means no browser, before anything is asked or started.
    DesktopBrowserLauncher desktop;
    Browser real(folder, desktop, ui);
    EXPECT_FALSE(real.ShowErrorPage());
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("Could not find Browser"));
}

TEST_F(BrowserFixture, EachCommandRewritesItsLookupFileOwnerOnlyAndOpensItsTarget)
{
    // error.htm starts with other text, so the first case shows that OpenUrl rewrites it to just
    // CRLF.
    ASSERT_TRUE(writeProgramFile(folder + QStringLiteral("error.htm"), QStringLiteral("an earlier site answer")));
    const struct {
        std::function<bool()> command;
        const char* lookup;
        QString target;
        QByteArray lookupContents;
    } cases[] = {
        {[&] { return browser.OpenUrl(QStringLiteral("https://127.0.0.1:8443/join/")); }, "error.htm",
         QStringLiteral("https://127.0.0.1:8443/join/"), "\r\n"},
        {[&] { return browser.openUserManual(); }, "preview.htm", folder + QStringLiteral("docs/index.html"), "\r\n"},
        {[&] {
             // The expected bytes show the page saved in a single-byte encoding, é as 0xE9 and €
             // as 0x80, followed by CRLF.
             browser.writeErrorPage(QStringLiteral("<p>Caf\u00e9 \u20ac5</p>"));
             return browser.ShowErrorPage();
         },
         "error.htm", folder + QStringLiteral("error.htm"), "<p>Caf\xe9 \x80" "5</p>\r\n"},
    };
    for (const auto& c : cases) {
        launcher.started.clear();
        ASSERT_TRUE(c.command()) << c.lookup;
        const QString lookup = folder + QString::fromLatin1(c.lookup);
        EXPECT_EQ(launcher.lookups.last(), lookup);
        EXPECT_EQ(contentsOf(lookup), c.lookupContents) << c.lookup;
        // The mask keeps the owner, group and other bits and drops Qt's user bits; the file must
        // be read/write for the owner only.
        EXPECT_EQ(QFile::permissions(lookup) & 0x7077, QFileDevice::ReadOwner | QFileDevice::WriteOwner) << c.lookup;
        ASSERT_EQ(launcher.started.size(), 1);
        EXPECT_EQ(launcher.started[0].arguments, QStringList{c.target});
    }
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST_F(BrowserFixture, InstalledUserManualOpensFromItsPlaceWithTheLookupFileInTheDataFolder)
{
    const QString manual = QStringLiteral("/usr/share/vendelo/docs/index.html");
    // With an installed manual path, the lookup file still goes in the data folder, while the
    // browser opens the manual where it is installed.
    Browser installed(folder, launcher, ui, manual);
    ASSERT_TRUE(installed.openUserManual());
    EXPECT_EQ(launcher.lookups.last(), folder + QStringLiteral("preview.htm"));
    ASSERT_EQ(launcher.started.size(), 1);
    EXPECT_EQ(launcher.started[0].arguments, QStringList{manual});
}
