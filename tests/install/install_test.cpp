// Installs this build into a temporary prefix, as `cmake --install` and the Debian package do,
// and starts the installed program as a seller would, with a home of its own.
#include "core/db/database.h"
#include "core/db/recordset.h"
#include "core/settings.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vendelo;

namespace {

// Mask applied to each permission value read below before it is compared, so only the bits it
// keeps decide each check.
constexpr auto kModeBits = QFileDevice::Permissions::fromInt(0x7077);
constexpr auto kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
// Deadline in milliseconds (two minutes) for each external tool run.
constexpr int kToolTimeoutMs = 120'000;

// Result of one tool run; exitCode stays -1 when the tool timed out or crashed, so a caller's
// check for 0 fails in both cases.
struct ToolRun {
    int exitCode = -1;
    QString output;
};

// Runs a tool to its end; a tool that hangs fails the test at the deadline.
ToolRun runTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    // Standard error is merged into standard output, so a failure message shows both streams in
    // the order they were written.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    ToolRun run;
    // On timeout the process is killed and reaped; output then holds only the reason, and exitCode
    // keeps its -1.
    if (!process.waitForFinished(kToolTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        run.output = program + QStringLiteral(" did not finish: ") + process.errorString();
        return run;
    }
    // A crash counts as -1 rather than whatever exit code Qt reports for it, so only a normal exit
    // with code 0 passes.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.output = QString::fromLocal8Bit(process.readAll());
    return run;
}

// Reads a whole file as bytes; an absent or unreadable file yields the text <missing>, so an
// expectation on its contents fails showing that instead of an empty value.
QByteArray contentsOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Shares one installation among all its tests: the suite installs once into a temporary prefix,
// and every test first asserts that this install succeeded.
class Installed : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Heap-allocated because these statics live across the whole suite; TearDownTestSuite
        // deletes them, and deleting the QTemporaryDir removes the installed tree.
        prefix_ = new QTemporaryDir;
        // VENDELO_CMAKE and VENDELO_BUILD_DIR are compile-time string literals, as QStringLiteral
        // requires.
        const ToolRun install = runTool(QStringLiteral(VENDELO_CMAKE),
                                    {QStringLiteral("--install"), QStringLiteral(VENDELO_BUILD_DIR),
                                     QStringLiteral("--prefix"), prefix_->path()});
        // The outcome is recorded here rather than asserted, so each test can report it together
        // with the tool's output through SetUp.
        installed_ = install.exitCode == 0;
        installOutput_ = new QString(install.output);
    }
    static void TearDownTestSuite()
    {
        delete prefix_;
        delete installOutput_;
    }
    // A fatal assertion in SetUp stops every test when the install failed, before it inspects
    // files that were never put in place.
    void SetUp() override { ASSERT_TRUE(installed_) << installOutput_->toStdString(); }

    // Ends in a slash so callers append relative paths such as bin/vendelo directly.
    static QString prefix() { return prefix_->path() + QLatin1Char('/'); }

private:
    static inline QTemporaryDir* prefix_ = nullptr;
    static inline bool installed_ = false;
    static inline QString* installOutput_ = nullptr;
};

// Makes folders read-only for their time, as a system-wide installation is to its users.
class ReadOnlyFolders {
public:
    // Leaves read and search bits for owner, group and others but no write bit, so the program
    // cannot create files in these folders.
    explicit ReadOnlyFolders(QStringList folders) : folders_(std::move(folders))
    {
        for (const QString& f : folders_)
            QFile::setPermissions(f, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                         | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther);
    }
    // Gives the owner write access back so the temporary tree can be removed later; group and
    // other write bits are not restored.
    ~ReadOnlyFolders()
    {
        for (const QString& f : folders_)
            QFile::setPermissions(f, QFile::permissions(f) | QFileDevice::WriteOwner);
    }

private:
    QStringList folders_;
};

// Starts the installed program offscreen with the given home and waits until preview.htm, the last
// file a start writes (after the database upgrade), is in place; then ends the program.
::testing::AssertionResult startAndStop(const QString& program, const QString& home, const QString& dataFolder)
{
    QProcess vendelo;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With XDG_DATA_HOME removed, the program's data folder falls under HOME/.local/share, which
    // is where the callers look for it.
    env.insert(QStringLiteral("HOME"), home);
    env.remove(QStringLiteral("XDG_DATA_HOME"));
    // The offscreen platform lets the GUI program run without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    vendelo.setProcessEnvironment(env);
    vendelo.setProcessChannelMode(QProcess::MergedChannels);
    vendelo.start(program, {});
    if (!vendelo.waitForStarted())
        return ::testing::AssertionFailure() << "cannot start " << program.toStdString();
    const QString preview = dataFolder + QStringLiteral("preview.htm");
    // Sixty seconds for the whole start, polled every 50 ms through waitForFinished, which also
    // returns early when the program exits.
    const QDeadlineTimer deadline(60'000);
    bool ready = false;
    while (!ready && !deadline.hasExpired() && vendelo.state() == QProcess::Running) {
        // A size of exactly 2 is the two-byte CRLF page the test expects; an absent or empty file
        // keeps the loop going.
        ready = QFileInfo(preview).size() == 2;
        if (!ready)
            vendelo.waitForFinished(50);
    }
    // Read before kill, since kill changes the state; it tells an early exit apart from a missed
    // deadline.
    const bool stillRunning = vendelo.state() == QProcess::Running;
    vendelo.kill();
    vendelo.waitForFinished();
    // Example: the file appears while the program still runs gives success; the program exits
    // before the file appears gives "the program ended by itself" with its output.
    if (!ready || !stillRunning)
        return ::testing::AssertionFailure() << (stillRunning ? "no preview.htm in time" : "the program ended by itself")
                                             << "; its output: " << vendelo.readAll().toStdString();
    return ::testing::AssertionSuccess();
}

}  // namespace

TEST_F(Installed, PutsEachFileInItsPlaceAndTheMenuEntryIsValid)
{
    const char* const files[] = {
        "bin/vendelo",
        "bin/vendelo-sandbox",
        "share/vendelo/manager.mdb",
        "share/vendelo/docs/index.html",
        "share/vendelo/docs/sandbox.html",
        "share/vendelo/docs/style.css",
        "share/applications/vendelo.desktop",
        "share/icons/hicolor/scalable/apps/vendelo.svg",
        "share/icons/hicolor/16x16/apps/vendelo.png",
        "share/icons/hicolor/32x32/apps/vendelo.png",
        "share/icons/hicolor/48x48/apps/vendelo.png",
        "share/icons/hicolor/256x256/apps/vendelo.png",
    };
    for (const char* file : files)
        EXPECT_TRUE(QFileInfo(prefix() + QLatin1String(file)).isFile()) << file;
    // Both programs must carry an executable bit, not merely exist.
    for (const char* program : {"bin/vendelo", "bin/vendelo-sandbox"})
        EXPECT_TRUE(QFileInfo(prefix() + QLatin1String(program)).isExecutable()) << program;
    // The seller's files are made at the first start, never installed.
    for (const char* file : {"bin/manager.mdb", "bin/error.htm", "bin/preview.htm", "share/vendelo/error.htm"})
        EXPECT_FALSE(QFileInfo::exists(prefix() + QLatin1String(file))) << file;

    // The shipped database is a fresh one that opens with the program's password.
    db::Error error;
    // Opens with the same password the program uses, so a shipped file with any other password
    // fails here with the database's error text.
    auto shipped = db::Database::open(prefix() + QStringLiteral("share/vendelo/manager.mdb"), Settings::databasePassword(), &error);
    ASSERT_TRUE(shipped) << error.description.toStdString();
    EXPECT_EQ(shipped->openSql(QStringLiteral("SELECT * FROM Auctions")).recordCount(), 0);

    const QString entry = prefix() + QStringLiteral("share/applications/vendelo.desktop");
    const ToolRun validate = runTool(QStringLiteral("desktop-file-validate"), {entry});
    EXPECT_EQ(validate.exitCode, 0) << validate.output.toStdString();
    // desktop-file-validate can print warnings and still exit 0, so its output must also be empty.
    EXPECT_TRUE(validate.output.trimmed().isEmpty()) << validate.output.toStdString();
    const QString text = QString::fromUtf8(contentsOf(entry));
    // Newlines on both sides match whole lines only: a line such as Exec=vendelo %U would not
    // pass.
    EXPECT_TRUE(text.contains(QStringLiteral("\nExec=vendelo\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\nIcon=vendelo\n")));
}

TEST_F(Installed, ReadOnlyProgramFillsAFreshHomeOnceAndThenKeepsTheUsersDatabase)
{
    QTemporaryDir home;
    // The location startAndStop leaves the program with once XDG_DATA_HOME is removed.
    const QString dataFolder = home.path() + QStringLiteral("/.local/share/Vendelo/");
    const QString database = dataFolder + QStringLiteral("manager.mdb");
    // Lives until the test ends, so both starts run with bin and share/vendelo unwritable.
    const ReadOnlyFolders readOnly{{prefix() + QStringLiteral("bin"), prefix() + QStringLiteral("share/vendelo")}};
    const QString program = prefix() + QStringLiteral("bin/vendelo");

    ASSERT_TRUE(startAndStop(program, home.path(), dataFolder));
    // The data folder must be private: owner read, write and search only.
    EXPECT_EQ(QFile::permissions(dataFolder) & kModeBits, kOwnerOnly | QFileDevice::ExeOwner);
    EXPECT_EQ(QFile::permissions(database) & kModeBits, kOwnerOnly);
    for (const char* page : {"error.htm", "preview.htm"}) {
        EXPECT_EQ(contentsOf(dataFolder + QLatin1String(page)), "\r\n") << page;
        EXPECT_EQ(QFile::permissions(dataFolder + QLatin1String(page)) & kModeBits, kOwnerOnly) << page;
    }
    // Only the two installed programs remain in bin, so the start wrote nothing beside them.
    EXPECT_EQ(QDir(prefix() + QStringLiteral("bin")).entryList(QDir::Files),
              (QStringList{QStringLiteral("vendelo"), QStringLiteral("vendelo-sandbox")}));
    {
        // Scoped so this handle is closed before the program opens the file again.
        db::Error error;
        auto mine = db::Database::open(database, Settings::databasePassword(), &error);
        ASSERT_TRUE(mine) << error.description.toStdString();
        // The first start upgraded the copy: the last upgrade step's field is there.
        EXPECT_TRUE(mine->field(QStringLiteral("Auctions"), QStringLiteral("eBayRelisted")));
        EXPECT_TRUE(mine->hasTable(QStringLiteral("eBayRegions")));
        // Marks the user's copy, so the second start can be seen to keep it rather than copy the
        // shipped database over it.
        ASSERT_FALSE(mine->execute(QStringLiteral("UPDATE Defaults SET eBayUserName = 'kept seller'")).failed());
    }
    // Removed so the next startAndStop waits for a fresh write instead of returning at once on the
    // old file.
    ASSERT_TRUE(QFile::remove(dataFolder + QStringLiteral("preview.htm")));

    ASSERT_TRUE(startAndStop(program, home.path(), dataFolder));
    db::Error error;
    auto mine = db::Database::open(database, Settings::databasePassword(), &error);
    ASSERT_TRUE(mine) << error.description.toStdString();
    auto defaults = mine->openTable(QStringLiteral("Defaults"));
    EXPECT_EQ(defaults.value(QStringLiteral("eBayUserName")).toText(), QStringLiteral("kept seller"));
}

TEST(DebianPackage, BuildsWithTheRuntimePackagesAsDependenciesAndTheInstalledFiles)
{
    QTemporaryDir out;
    // Packs the build tree with its CPack configuration into a fresh folder, so a single .deb
    // there can only be this run's.
    const ToolRun cpack = runTool(QStringLiteral(VENDELO_CPACK),
                              {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("--config"),
                               QStringLiteral(VENDELO_BUILD_DIR "/CPackConfig.cmake"), QStringLiteral("-B"), out.path()});
    ASSERT_EQ(cpack.exitCode, 0) << cpack.output.toStdString();
    const QStringList debs = QDir(out.path()).entryList({QStringLiteral("*.deb")}, QDir::Files);
    ASSERT_EQ(debs.size(), 1) << debs.join(QLatin1Char(' ')).toStdString();
    const QString deb = out.path() + QLatin1Char('/') + debs.first();

    const ToolRun info = runTool(QStringLiteral("dpkg-deb"), {QStringLiteral("--info"), deb});
    ASSERT_EQ(info.exitCode, 0) << info.output.toStdString();
    QString depends;
    // The last line starting with Depends: wins; if none exists, depends stays empty and every
    // package check below fails.
    for (const QString& line : info.output.split(QLatin1Char('\n')))
        if (line.trimmed().startsWith(QLatin1String("Depends:")))
            depends = line;
    for (const char* package : {"libqt6widgets6", "libqt6network6", "libsqlcipher0", "libcpp-httplib0.11", "xdg-utils"})
        EXPECT_TRUE(depends.contains(QLatin1String(package))) << package << " missing from: " << depends.toStdString();
    EXPECT_TRUE(info.output.contains(QStringLiteral("Package: vendelo\n")));

    const ToolRun contents = runTool(QStringLiteral("dpkg-deb"), {QStringLiteral("--contents"), deb});
    ASSERT_EQ(contents.exitCode, 0) << contents.output.toStdString();
    // Each path is matched with its trailing newline as the end of its listing line, so
    // ./usr/bin/vendelo is not satisfied by ./usr/bin/vendelo-sandbox.
    for (const char* file : {"./usr/bin/vendelo", "./usr/bin/vendelo-sandbox", "./usr/share/vendelo/manager.mdb",
                             "./usr/share/vendelo/docs/index.html", "./usr/share/applications/vendelo.desktop",
                             "./usr/share/icons/hicolor/scalable/apps/vendelo.svg"})
        EXPECT_TRUE(contents.output.contains(QLatin1String(file) + QLatin1Char('\n'))) << file;
}
