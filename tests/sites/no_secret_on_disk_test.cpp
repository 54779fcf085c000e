// After a rehearsal against the sandbox, no file the program wrote holds a site password in any
// form a page or a form could carry it, and the database does not open without its key.
#include "core/url_encode.h"
#include "program_against_sandbox.h"
#include "sites/ebay/ebay_adapter.h"

#include <QDirIterator>
#include <QTemporaryDir>

namespace vendelo {
namespace {

using namespace Qt::StringLiterals;
using testing::ProgramAgainstSandbox;
using views::View;

// Points the temporary folder at one of the test's own while it lives.
class OwnTempFolder {
public:
    OwnTempFolder() : before_(qgetenv("TMPDIR")) { qputenv("TMPDIR", dir_.path().toUtf8()); }
    ~OwnTempFolder() { before_.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", before_); }
    QString path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    QByteArray before_;
};

// The forms a password takes on its way: as typed, in a form body, in a page.
QList<QByteArray> formsOf(const QString& password)
{
    QString escaped = password;
    escaped.replace(u'&', u"&amp;"_s).replace(u'<', u"&lt;"_s).replace(u'>', u"&gt;"_s).replace(u'"', u"&quot;"_s);
    QList<QByteArray> forms;
    for (const QString& form : {password, UrlEncode(password), escaped})
        for (const QByteArray& bytes : {form.toLatin1(), form.toUtf8()})
            if (!forms.contains(bytes))
                forms << bytes;
    return forms;
}

// Every file under the folders, by path.
QStringList filesUnder(const QStringList& folders)
{
    QStringList files;
    for (const QString& folder : folders)
        for (QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
            files << it.next();
    return files;
}

TEST(NoSecretOnDisk, ARehearsalLeavesNoPasswordInAnyFileAndTheDatabaseNeedsItsKey)
{
    OwnTempFolder temp;
    ProgramAgainstSandbox program;
    // An echo page: the site's error page quotes the password back in every form.
    const QString eBayPassword = QString::fromLatin1(ProgramAgainstSandbox::kEbayPassword);

    // Submit to all four sites.
    program.addNewListing(Site::EBay, u"Camera"_s);
    program.addNewListing(Site::UAuction, u"Banjo"_s);
    program.addNewListing(Site::Amazon, u"Atlas"_s);
    program.addNewListing(Site::Shoporium, u"Vase"_s);
    program.main.SSTab1->setCurrentIndex(int(View::NewListings));
    program.click("CMDsubmitAll");
    ASSERT_TRUE(program.titles(View::NewListings).isEmpty()) << program.messages().join(u" | "_s).toStdString();

    // A status run, then a cancel of the Amazon auction.
    program.click("CMDupdateStatus");
    program.clickRow(View::CurrentAuctions, u"Atlas"_s);
    program.ui.yesNoAnswers = {true};
    program.click("CMDendAuction");
    ASSERT_FALSE(program.requestsWith("cancel-auction-notification").empty());
    ASSERT_TRUE(program.ui.siteErrors.isEmpty());

    // A failing submission whose error page echoes the password, viewed in the browser.
    QByteArray echo = "<html><body>Sorry, we could not list this. You sent:";
    for (const QByteArray& form : formsOf(eBayPassword))
        echo += "<p>" + form + "</p>";
    program.sandbox.setPage(sandbox::EbayPages::kPath, std::string(echo.constData(), size_t(echo.size())));
    program.addNewListing(Site::EBay, u"Echo"_s);
    program.ui.siteErrorAnswers = {1};  // View Error
    program.main.SSTab1->setCurrentIndex(int(View::NewListings));
    program.click("CMDsubmitAll");
    ASSERT_EQ(program.ui.siteErrors, QStringList{QString::fromLatin1(MODeBay::kSubmitError)});
    ASSERT_FALSE(program.launcher.started.isEmpty());
    const QString errorPage = program.folder.path() + QString::fromLatin1(Browser::kErrorPage);
    ASSERT_TRUE(QFile::exists(errorPage));

    const QStringList files = filesUnder({program.folder.path(), temp.path()});
    EXPECT_TRUE(files.contains(program.state.databasePath));
    for (const QString& path : files) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QByteArray content = file.readAll();
        for (const QString& password : {eBayPassword, QString::fromLatin1(ProgramAgainstSandbox::kAmazonPassword),
                                        QString::fromLatin1(sandbox::UAuctionPages::kPassword)})
            for (const QByteArray& form : formsOf(password))
                EXPECT_FALSE(content.contains(form)) << path.toStdString() << " holds " << form.toStdString();
    }
    // The error page is there to read, masked.
    QFile shown(errorPage);
    ASSERT_TRUE(shown.open(QIODevice::ReadOnly));
    EXPECT_TRUE(shown.readAll().contains("Sorry, we could not list this."));

    // Without its key the database is unreadable: no plain SQLite header, no opening.
    QFile raw(program.state.databasePath);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    EXPECT_FALSE(raw.read(16).startsWith("SQLite format 3"));
    db::Error error;
    EXPECT_EQ(db::Database::open(program.state.databasePath, QString(), &error), nullptr);
    EXPECT_EQ(db::Database::open(program.state.databasePath, u"not the key"_s, &error), nullptr);
}

}  // namespace
}  // namespace vendelo
