/*
 * Checks the CSV export of the sold and unsold views by parsing the written bytes with a separate
 * reader, and drives the main window's export menu end to end. Each test fills a ListingsWorld
 * database and loads MainViews. It hands a view's record set and closing-date caption to
 * listing_export::csv, then compares the parsed records with the expected header and rows, in the
 * view's order. The menu test answers the save dialog through a ModalAnswer, then checks the
 * written file and the message shown after a failed write.
 */
#include "listings/listing_export.h"
#include "listings/main_views.h"
#include "listings/main_window.h"
#include "listings_fixture.h"
#include "support/fake_browser_launcher.h"
#include "support/modal.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>

using namespace vendelo;
using namespace vendelo::testing;
using views::View;

namespace {

// An RFC 4180 reader, independent of the writer: quoted fields may hold commas, doubled quotes
// and line breaks; records end with CR LF.
QList<QStringList> readCsv(const QByteArray& bytes)
{
    // The export must open with the UTF-8 byte-order mark; its three bytes are cut before decoding
    // so they never reach the first field.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << "no byte-order mark";
    const QString text = QString::fromUtf8(bytes.mid(3));
    QList<QStringList> records;
    QStringList record;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // Inside quotes, a doubled quote is one literal quote and both characters are
            // consumed; a single quote ends the quoted part.
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            // A quote is only legal at the start of a field, so any text already collected means
            // the writer left a quote unescaped.
            EXPECT_TRUE(field.isEmpty()) << "a quote inside an unquoted field";
            quoted = true;
        } else if (c == u',') {
            record << field;
            field.clear();
        } else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            record << field;
            records << record;
            record.clear();
            field.clear();
            ++i;
        } else {
            // A lone CR outside quotes is kept as text, but a lone LF is reported, since any field
            // holding a line break must be quoted.
            EXPECT_NE(c, u'\n') << "a bare line feed outside quotes";
            field += c;
        }
    }
    EXPECT_FALSE(quoted);
    EXPECT_TRUE(record.isEmpty() && field.isEmpty()) << "the last record has no CR LF";
    return records;
}

// priceUnits goes through Currency::fromUnits, so 125000 reads back as 12.5 and 10000 as 1.
struct SoldRow {
    const char* title;
    const char* buyer;
    const char* dutch;
    qint64 priceUnits;
    const char* enddate;
};

// Awkward values for every text column of the sold export, and what a reader gets back.
const struct {
    // Every stored end date comes back three hours later in the Eastern column, so 10:00 becomes
    // 13:00. Text starting with =, +, - or @ gains a leading apostrophe, while quotes, commas and
    // line breaks come back unchanged.
    SoldRow row;
    QStringList expected;  // Item #, Title, closing date, Final Price, Site, Buyer, Dutch Bidders
} kSoldCases[] = {
    {{"Chair, oak", "a@x.com", "", 125000, "2003-04-03 10:00:00"},
     {"700", "Chair, oak", "2003-04-03 13:00:00", "12.5", "eBay", "a@x.com", ""}},
    {{"The \"best\" lamp", "", "", 10000, "2003-04-04 10:00:00"},
     {"700", "The \"best\" lamp", "2003-04-04 13:00:00", "1", "eBay", "", ""}},
    {{"Two\r\nlines\nhere", "b@x.com", "", 12345678, "2003-04-05 10:00:00"},
     {"700", "Two\r\nlines\nhere", "2003-04-05 13:00:00", "1234.5678", "eBay", "b@x.com", ""}},
    {{"=HYPERLINK(\"http://evil\")", "+1 555", "", 10000, "2003-04-06 10:00:00"},
     {"700", "'=HYPERLINK(\"http://evil\")", "2003-04-06 13:00:00", "1", "eBay", "'+1 555", ""}},
    {{"-5 off", "@buyer", "alice\r\n2\r\nbob\r\n1\r\n", 20000, "2003-04-07 10:00:00"},
     {"700", "'-5 off", "2003-04-07 13:00:00", "2", "eBay", "'@buyer", "alice\r\n2\r\nbob\r\n1\r\n"}},
    {{"Crème brûlée dish – 東京", "Ünal@example.com", "", 10000, "2003-04-08 10:00:00"},
     {"700", "Crème brûlée dish – 東京", "2003-04-08 13:00:00", "1", "eBay", "Ünal@example.com", ""}},
};

}  // namespace

TEST(ListingExport, AwkwardValuesReadBackAsTheSameFieldsInTheViewsOrder)
{
    // No sample listings, so the sold view holds exactly these six rows.
    ListingsWorld world(false);
    for (const auto& c : kSoldCases) {
        // A closed row with no reserve and a price counts as sold. Its price, buyer and dutch
        // bidders are then overwritten, since ListingRow takes only whole currency and has no
        // buyer fields.
        addListing(*world.state.database, {0, c.row.title, "700", true, false, 0, 1, c.row.enddate});
        db::Recordset r = world.state.database->openSql(QStringLiteral("SELECT * FROM Auctions WHERE title = :t"),
                                                        {{QStringLiteral("t"), QString::fromUtf8(c.row.title)}});
        r.edit();
        r.setValue(QStringLiteral("currentprice"), Currency::fromUnits(c.row.priceUnits));
        r.setValue(QStringLiteral("highbidder"), QString::fromUtf8(c.row.buyer));
        r.setValue(QStringLiteral("dutchbidders"), QString::fromUtf8(c.row.dutch));
        ASSERT_FALSE(r.update().failed());
    }
    MainViews views(world.state);
    views.load();
    // The end dates rise one day per case, so ascending closing order matches the order of
    // kSoldCases.
    views.chooseOrder(View::Sold, views::SortOrder::ClosingAscending);

    const QList<QStringList> records =
        readCsv(listing_export::csv(View::Sold, views.source(View::Sold).recordset(), QStringLiteral("Closing Date (Eastern)")));
    ASSERT_EQ(records.size(), int(std::size(kSoldCases)) + 1);
    EXPECT_EQ(records[0], QStringList({"Item #", "Title", "Closing Date (Eastern)", "Final Price", "Site", "Buyer", "Dutch Bidders"}));
    for (int i = 0; i < int(std::size(kSoldCases)); ++i)
        EXPECT_EQ(records[i + 1], kSoldCases[i].expected) << i;
}

TEST(ListingExport, UnsoldColumnsFollowTheChosenZoneAndNullsAreEmpty)
{
    ListingsWorld world;  // unsold: Rake (reserve 20, price 10), Hoe (Amazon, no reserve, price 0)
    MainViews views(world.state);
    views.load();
    // Both unsold listings are on Pacific sites, so under the Pacific zone their stored closing
    // times appear unchanged.
    views.setTimeZone(ClosingTime::pacific());
    const QList<QStringList> records =
        readCsv(listing_export::csv(View::Unsold, views.source(View::Unsold).recordset(), QStringLiteral("Closing Date (Pacific)")));
    ASSERT_EQ(records.size(), 3);
    EXPECT_EQ(records[0], QStringList({"Item #", "Title", "Closing Date (Pacific)", "Site", "Current Price", "Reserve Price",
                                       "High Bidder", "Dutch Bidders"}));
    // Hoe closes a day after Rake, so the default newest-first order puts it first; its unset
    // bidder fields read back empty.
    EXPECT_EQ(records[1], QStringList({"501", "Hoe", "2003-02-02 10:00:00", "Amazon", "0", "0", "", ""}));
    EXPECT_EQ(records[2], QStringList({"500", "Rake", "2003-02-01 10:00:00", "eBay", "10", "20", "", ""}));
}

TEST(ListingExport, TheFileMenuWritesTheViewToTheChosenFileAndReportsAFailure)
{
    ListingsWorld world;
    FakeListingCommands commands;
    FakeBrowserLauncher launcher;
    Browser browser{world.state.appFolder, launcher, world.ui};
    FRMmain main{world.state, world.ui, commands, browser};
    // The callback expects the modal to be a QFileDialog, selects the given path and accepts it;
    // the returned object is held in answer while the action runs.
    auto choose = [](const QString& path) {
        return std::make_unique<ModalAnswer>([path](QWidget* d) {
            auto* dialog = qobject_cast<QFileDialog*>(d);
            ASSERT_NE(dialog, nullptr);
            dialog->selectFile(path);
            QMetaObject::invokeMethod(dialog, "accept");
        });
    };

    const QString path = world.folder.path() + QStringLiteral("sold.csv");
    auto answer = choose(path);
    main.findChild<QAction*>(QStringLiteral("mnuExportSold"))->trigger();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QStringList> records = readCsv(file.readAll());
    ASSERT_EQ(records.size(), 4);
    // Mug 400 closes at 10:00 Pacific, which is 13:00 Eastern and later than 401's 12:00 Eastern,
    // so 400 leads.
    EXPECT_EQ(records[1].mid(0, 2), QStringList({"400", "Mug"}));  // the view's order: newest closing first
    EXPECT_EQ(records[3].mid(0, 2), QStringList({"402", "Clock"}));
    EXPECT_TRUE(world.ui.messages.isEmpty());

    // The folder named in this path does not exist, so the write fails.
    answer = choose(world.folder.path() + QStringLiteral("no-such-folder/unsold.csv"));
    main.findChild<QAction*>(QStringLiteral("mnuExportUnsold"))->trigger();
    ASSERT_EQ(world.ui.messages.size(), 1);
    EXPECT_TRUE(world.ui.messages[0].text.startsWith(QStringLiteral("The listings could not be exported.\r\n")));
    EXPECT_EQ(main.findChild<QAction*>(QStringLiteral("mnuExportUnsold"))->text(), QStringLiteral("Export Unsold Listings..."));
}
