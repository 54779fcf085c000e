/*
 * Tests how the program chooses its data and shipped folders, and what a first or later start puts
 * in the data folder. chooseProgramFolders decides from the program folder, whether that folder is
 * writable, and the user's folder. prepareDataFolder then creates the data folder and copies the
 * shipped database into it, and writeMissingBrowserFiles adds the two browser lookup pages. Each
 * test calls these two in that order, then compares file contents and permission bits.
 */
#include "core/data_folder.h"
#include "support/test_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vendelo;
using vendelo::testing::TestFolder;

namespace {

constexpr auto kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
// The bits of owner, group and others; Qt's "user" bits say what the running user may do.
constexpr auto kModeBits = QFileDevice::Permissions::fromInt(0x7077);

QByteArray contentsOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Truncates any existing file, so the given bytes are the whole contents.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

}  // namespace

TEST(ProgramFolders, OwnWritableFolderKeepsEverythingInstalledOrReadOnlyUsesTheUsersFolder)
{
    QTemporaryDir root;
    const QString plain = root.path() + QStringLiteral("/portable");
    const QString bin = root.path() + QStringLiteral("/prefix/bin");
    const QString bareBin = root.path() + QStringLiteral("/other/bin");
    ASSERT_TRUE(QDir().mkpath(plain) && QDir().mkpath(bin) && QDir().mkpath(bareBin));
    // A bin folder maps to the share/vendelo/ beside it: root/prefix/bin gives
    // root/prefix/share/vendelo/.
    const QString shipped = installedShippedFolderOf(bin);
    EXPECT_EQ(shipped, root.path() + QStringLiteral("/prefix/share/vendelo/"));
    ASSERT_TRUE(QDir().mkpath(shipped));
    // This shipped database is what makes prefix/ count as an installation; other/ has
    // share/vendelo but no database, so its bin/ keeps everything inside itself.
    writeFile(shipped + QStringLiteral("manager.mdb"), "shipped");
    // share/vendelo without a database beside a bin/ is no installation.
    ASSERT_TRUE(QDir().mkpath(installedShippedFolderOf(bareBin)));

    const QString user = root.path() + QStringLiteral("/home/.local/share/Vendelo");
    const struct {
        const char* name;
        QString programFolder;
        bool writable;
        QString data;
        QString shippedFrom;
    } cases[] = {
        {"build or portable folder", plain, true, plain + QLatin1Char('/'), plain + QLatin1Char('/')},
        {"read-only portable folder", plain, false, user + QLatin1Char('/'), plain + QLatin1Char('/')},
        {"installed, bin/ writable by the user", bin, true, user + QLatin1Char('/'), shipped},
        {"installed system-wide", bin, false, user + QLatin1Char('/'), shipped},
        {"a bin/ of its own", bareBin, true, bareBin + QLatin1Char('/'), bareBin + QLatin1Char('/')},
    };
    for (const auto& c : cases) {
        // Traced: a writable plain folder serves as both folders, a read-only one keeps the
        // shipped files but sends data to the user's folder, and an installation always uses the
        // user's folder, even when bin/ is writable.
        const ProgramFolders folders = chooseProgramFolders(c.programFolder, c.writable, user);
        EXPECT_EQ(folders.dataFolder, c.data) << c.name;
        EXPECT_EQ(folders.shippedFolder, c.shippedFrom) << c.name;
    }
}

TEST(DataFolder, FirstStartCreatesItOwnerOnlyWithAWritableCopyOfTheShippedDatabaseAndTheBrowserFiles)
{
    TestFolder installed;
    const QString shippedDatabase = installed.databasePath();
    // The shipped database is read-only for everyone, so the copy's owner read/write mode must
    // come from prepareDataFolder, not from the source file.
    ASSERT_TRUE(QFile::setPermissions(shippedDatabase, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    QTemporaryDir home;
    const ProgramFolders folders{home.path() + QStringLiteral("/.local/share/Vendelo/"), installed.path()};

    prepareDataFolder(folders);
    writeMissingBrowserFiles(folders);

    // The folder also needs owner execute so its files can be reached.
    EXPECT_EQ(QFile::permissions(folders.dataFolder) & kModeBits, kOwnerOnly | QFileDevice::ExeOwner);
    const QString database = folders.dataFolder + QStringLiteral("manager.mdb");
    EXPECT_EQ(contentsOf(database), contentsOf(shippedDatabase));
    EXPECT_EQ(QFile::permissions(database) & kModeBits, kOwnerOnly);
    EXPECT_FALSE(QFileInfo::exists(database + QStringLiteral(".part")));
    for (const char* page : {"error.htm", "preview.htm"}) {
        EXPECT_EQ(contentsOf(folders.dataFolder + QLatin1String(page)), "\r\n") << page;
        EXPECT_EQ(QFile::permissions(folders.dataFolder + QLatin1String(page)) & kModeBits, kOwnerOnly) << page;
    }
    // Nothing is written beside the installed files.
    EXPECT_EQ(QDir(installed.path()).entryList(QDir::Files), QStringList{QStringLiteral("manager.mdb")});
}

TEST(DataFolder, LaterStartKeepsTheUsersDatabaseAndPages)
{
    TestFolder installed;
    QTemporaryDir data;
    const ProgramFolders folders{data.path() + QLatin1Char('/'), installed.path()};
    // These files stand for a user's earlier data; neither call may overwrite them, and only the
    // missing preview.htm is created, holding CRLF.
    writeFile(folders.dataFolder + QStringLiteral("manager.mdb"), "the seller's listings");
    writeFile(folders.dataFolder + QStringLiteral("error.htm"), "the last site answer");

    prepareDataFolder(folders);
    writeMissingBrowserFiles(folders);

    EXPECT_EQ(contentsOf(folders.dataFolder + QStringLiteral("manager.mdb")), "the seller's listings");
    EXPECT_EQ(contentsOf(folders.dataFolder + QStringLiteral("error.htm")), "the last site answer");
    EXPECT_EQ(contentsOf(folders.dataFolder + QStringLiteral("preview.htm")), "\r\n");
}

TEST(DataFolder, ProgramKeepingItsDataBesideItselfFindsItsFolderAsItLeftIt)
{
    TestFolder own;
    const QByteArray before = contentsOf(own.databasePath());
    // When one folder serves as both, the test expects the database unchanged and no browser page
    // written beside it.
    const ProgramFolders folders{own.path(), own.path()};
    prepareDataFolder(folders);
    writeMissingBrowserFiles(folders);
    EXPECT_EQ(QDir(own.path()).entryList(QDir::Files), QStringList{QStringLiteral("manager.mdb")});
    EXPECT_EQ(contentsOf(own.databasePath()), before);
}
