/*
 * Builds listing preview pages for each of four sites and checks them against stored fixture
 * files, then checks the payment, shipping, picture and clock text they contain. The helpers build
 * one ready-made input per site from shared shop defaults. Each input runs through
 * previewPageLines and, where bytes matter, through writePreviewFile as well. Further tests read
 * the defaults row from an upgraded database and check how the file writer encodes, terminates
 * lines and sets permissions.
 */
#include "core/db/recordset.h"
#include "editor/listing_preview.h"
#include "support/test_folder.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vendelo;

namespace {

// A fixed clock keeps the time stamps in the fixture pages stable from run to run.
const QDateTime kNow(QDate(2024, 3, 5), QTime(9, 4, 5));

// Shared defaults that turn on both the shop link and picture previews, so that each fixture page
// contains those sections unless a listing overrides them.
PreviewDefaults shopDefaults()
{
    PreviewDefaults d;
    d.addShopLink = true;
    d.shopLink = BuildShopLink({"lamps", 0, "Lamp Corner"}, Settings());
    d.previewPictures = true;
    return d;
}

// Uses EXPECT rather than ASSERT, so a missing fixture yields empty bytes and the comparison that
// follows fails, naming the file.
QByteArray fixture(const char* name)
{
    QFile file(QStringLiteral(VENDELO_FIXTURES "/preview/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// Writes the page through the real writer and reads back its bytes.
QByteArray written(const PreviewInput& input)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("preview.htm");
    // An empty error string means the write succeeded. The temporary folder is deleted when this
    // function returns, which is why the bytes are read first.
    EXPECT_EQ(writePreviewFile(path, previewPageLines(input, kNow)), QString());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

PreviewInput ebayListing()
{
    PreviewInput in;
    in.site = 0;
    // The title holds non-ASCII characters, so the byte comparison with the fixture also covers
    // the page's encoding.
    in.title = QString::fromUtf8("Café lamp – brass");
    in.location = "Springfield, IL";
    in.category = "Antiques & Art: Antiques: General";
    in.startingPrice = "1250";
    in.picture = "www.example.com/lamp.jpg";
    in.quantity = "5";
    in.auctionType = 3;
    in.lengthDays = 10;
    in.description = "A <b>fine</b> lamp.";
    in.defaults = shopDefaults();
    in.defaults.ebayUserName = "lampseller";
    in.defaults.payment = 9;
    in.defaults.shipping = 1;
    in.defaults.shipInternational = true;
    return in;
}

// No length is set here, so the page uses the site's default length. The clock test below relies
// on this.
PreviewInput uAuctionListing()
{
    PreviewInput in;
    in.site = 1;
    in.title = "Oak chair";
    in.location = "Columbus, OH";
    in.category = "Antiques: Furniture";
    in.startingPrice = "40";
    in.picture = "pics.example.net/chair.jpg";
    in.description = "Solid oak.";
    in.templateNumber = kTemplate1;
    in.backColor = 0x00FFFF;
    in.foreColor = 0x800000;
    in.defaults = shopDefaults();
    in.defaults.uAuctionUserName = "chairs@example.net";
    return in;
}

PreviewInput amazonListing()
{
    PreviewInput in;
    in.site = 2;
    in.title = "Board game";
    in.location = "Austin, TX";
    in.category = "Toys & Games: Games";
    // The price is free text that no validation has touched, and the page is still built from it
    // as it stands.
    in.startingPrice = "twelve dollars";
    in.picture = "img.example.org/game.png";
    in.quantity = "3";
    in.auctionType = 3;
    in.lengthDays = 7;
    in.description = "Complete set.";
    in.defaults = shopDefaults();
    in.defaults.previewPictures = false;
    in.defaults.amazonUserName = "games@example.org";
    return in;
}

// Site 3 has no location, quantity or auction type, so the page is built without them.
PreviewInput shopItem()
{
    PreviewInput in;
    in.site = 3;
    in.title = "Silver spoon";
    in.category = "Antiques: Silver";
    in.startingPrice = "8.75";
    in.picture = "www.example.com/spoon.jpg";
    in.description = "Sterling.";
    in.defaults = shopDefaults();
    return in;
}

}  // namespace

// Each page goes through the real writer, so line endings and encoding are compared as well as
// content.
TEST(PreviewPage, EachSitesPageMatchesItsFixtureByteForByte)
{
    EXPECT_EQ(written(ebayListing()), fixture("ebay.htm"));
    EXPECT_EQ(written(uAuctionListing()), fixture("uauction.htm"));
    EXPECT_EQ(written(amazonListing()), fixture("amazon.htm"));
    EXPECT_EQ(written(shopItem()), fixture("shoporium.htm"));
}

// Payment is read as bit flags. 9 is 1 + 8, giving the first and fourth names of the full list
// below. The value 0, the value -1 and the lone value 128 all fall back to the generic text.
TEST(PreviewPage, PaymentAndShippingTexts)
{
    EXPECT_EQ(paymentText(9), "Money Order/Cashiers Checks, Visa/MasterCard");
    EXPECT_EQ(paymentText(0), "see item description");
    EXPECT_EQ(paymentText(-1), "see item description");
    // 255 sets the seven low bits, so all seven methods appear in order.
    EXPECT_EQ(paymentText(128), "see item description");
    EXPECT_EQ(paymentText(127 + 128),
              "Money Order/Cashiers Checks, COD (collect on delivery), Personal Checks, Visa/MasterCard, "
              "American Express, Discover, Online Escrow");
    // The flag adds the international clause after the shipping wording. Codes 2 and 7 show that
    // different codes choose different wording.
    EXPECT_EQ(shippingText(1, true), "Buyer Pays Actual Shipping Cost, Will Ship Internationally");
    EXPECT_EQ(shippingText(2, false), "Seller Pays Shipping");
    EXPECT_EQ(shippingText(7, false), "Buyer Pays Fixed Shipping Cost");
}

// Every combination runs on all four sites. Each site has its own markup for the picture section,
// so sectionOf rebuilds the exact line expected for each one.
TEST(PreviewPage, PictureSectionOnlyWithoutTemplateWithAPictureAndWhenWanted)
{
    const struct {
        int templateNumber;
        const char* picture;
        bool previewPictures;
        bool section;
    } cases[] = {
        {kNoTemplate, "x.com/a.jpg", true, true},
        {kNoTemplate, "x.com/a.jpg", false, false},
        {kNoTemplate, "   ", true, false},
        {kTemplate1, "x.com/a.jpg", true, false},
    };
    // Returns the single page line each site is expected to contain for the given picture.
    auto sectionOf = [](int site, const QString& picture) {
        switch (site) {
        case 0: return "<hr><img src=\"http://" + picture + "\">";
        case 1: return "<BLOCKQUOTE><PRE><B>Picture : </PRE></B><CENTER><IMG SRC=\"http://" + picture + "\"></CENTER></BLOCKQUOTE>";
        case 2: return "<center><img src=\"http://" + picture + "\" border=0></center>";
        default: return "<CENTER><IMG SRC=\"http://" + picture + "\"></CENTER>";
        }
    };
    for (const auto& c : cases) {
        for (PreviewInput in : {ebayListing(), uAuctionListing(), amazonListing(), shopItem()}) {
            in.templateNumber = c.templateNumber;
            in.picture = c.picture;
            in.defaults.previewPictures = c.previewPictures;
            const QStringList page = previewPageLines(in, kNow);
            // A picture of only spaces counts as no picture, and a template suppresses the
            // separate section.
            EXPECT_EQ(page.contains(sectionOf(in.site, in.picture)), c.section)
                << in.site << ' ' << c.templateNumber << " '" << c.picture << "' " << c.previewPictures;
            // Under the template the picture stays inside it, whatever the defaults say.
            EXPECT_EQ(page.join('\n').contains("<img src='http://" + in.picture + "'>"), c.templateNumber == kTemplate1)
                << in.site;
        }
    }
}

// The uAuction listing has no length set, so its end time is 14 days after the clock. For example,
// 12/31/24 1:00 PM ends on 1/14/25 1:00 PM.
TEST(PreviewPage, DaysDefaultBySiteAndTheClockFormats)
{
    PreviewInput ebay = ebayListing();
    ebay.lengthDays.reset();
    // With no length chosen, the eBay page falls back to 7 days.
    EXPECT_TRUE(previewPageLines(ebay, kNow).contains(R"(<td width="31%"><b>7 days</b></td>)"));

    PreviewInput uAuction = uAuctionListing();
    const QStringList afternoon = previewPageLines(uAuction, QDateTime(QDate(2024, 12, 31), QTime(13, 0, 0)));
    EXPECT_EQ(afternoon[9], "<BR><BR><BLOCKQUOTE><PRE><B>Current Time: </B>12/31/24 1:00:00 PM est</CENTER></BLOCKQUOTE></PRE>");
    EXPECT_EQ(afternoon[14], "<TD ALIGN=RIGHT>1/14/25 1:00:00 PM est</TD></TR>");
    const QStringList midnight = previewPageLines(uAuction, QDateTime(QDate(2024, 1, 2), QTime(0, 30, 0)));
    // 00:30 shows as 12:30:00 AM, which checks the midnight hour on the 12-hour clock.
    EXPECT_EQ(midnight[9], "<BR><BR><BLOCKQUOTE><PRE><B>Current Time: </B>01/02/24 12:30:00 AM est</CENTER></BLOCKQUOTE></PRE>");
}

// Null columns in the Defaults row read back as empty strings, not as errors.
TEST(PreviewDefaults, ReadsTheDefaultsRowWithNullsAsEmpty)
{
    vendelo::testing::TestFolder folder;
    auto database = vendelo::testing::openUpgraded(folder);
    ASSERT_FALSE(database->execute("UPDATE Defaults SET add_shoporium_link = Yes, shoporium_address = \"lamps\", "
                                   "shoporium_shop_name = Null, ebayUserName = Null, payment = 9")
                     .failed());
    const PreviewDefaults d = PreviewDefaults::fromDefaults(database->openTable("Defaults"), Settings());
    EXPECT_TRUE(d.addShopLink);
    // A Null shop name gives the same link as an empty name.
    EXPECT_EQ(d.shopLink, BuildShopLink({"lamps", 0, ""}, Settings()));
    EXPECT_EQ(d.ebayUserName, "");
    EXPECT_EQ(d.payment, 9);
    // previewPictures is not set by the UPDATE, so this checks the value the upgraded database
    // gives it.
    EXPECT_FALSE(d.previewPictures);
}

// The writer must truncate a longer existing file, encode the text as Windows-1252 and end every
// line with CR LF.
TEST(PreviewFile, WritesWindows1252WithCrLfForItsOwnerOnly)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("preview.htm");
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older and longer preview page");
    old.close();
    // Making the old file readable by others checks that the writer removes that permission rather
    // than keeping it.
    ASSERT_TRUE(old.setPermissions(old.permissions() | QFileDevice::ReadOther));

    // The second line holds characters that Windows-1252 cannot encode, one of them outside the
    // basic plane.
    ASSERT_EQ(writePreviewFile(path, {QString::fromUtf8("é€–"), QString::fromUtf8("日😀x")}), QString());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Each character that cannot be encoded becomes a single '?', and nothing of the older, longer
    // content remains.
    EXPECT_EQ(file.readAll(), QByteArray("\xE9\x80\x96\r\n??x\r\n"));
    // After the write, group and others lose read access and others lose write access.
    EXPECT_EQ(file.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther), 0);

    // A path in a folder that does not exist gives a non-empty error message instead of creating
    // the folder.
    EXPECT_NE(writePreviewFile(dir.filePath("no/such/folder/preview.htm"), {"x"}), QString());
}
