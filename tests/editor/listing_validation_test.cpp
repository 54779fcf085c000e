/*
 * Checks the listing editor's validation, which walks its rules in a fixed order and stops at the
 * first one that fails, reporting a message and the field to focus. It also checks how
 * readQuantity turns text into a count. Other tests check how checkListing fills the stored record
 * for each site and auction type, how it blanks a shop item's location before any later rule can
 * fail, and how it reads prices written in the user's locale.
 */
#include "editor/listing_validation.h"
#include "support/default_locale.h"

#include <gtest/gtest.h>

using namespace vendelo;

namespace {

// A listing that passes every check: an eBay standard auction.
ListingInput validEbay()
{
    ListingInput in;
    in.site = 0;
    in.auctionType = 1;
    in.auctionTypeText = "Standard";
    in.lengthDays = 7;
    in.title = "Brass lamp";
    in.pictureUrl = "www.example.com/lamp.jpg";
    in.startingPrice = "10";
    in.itemLocation = "Springfield";
    in.description = "A lamp";
    in.category = 3;
    return in;
}

// The gallery message carries no focus field, so its cases expect Unchanged.
const QString kGallery = "You can not add to the eBay gallery unless the picture you are using\r\nis a JPEG, Bitmap, or TIFF file";

}  // namespace

// Each case changes one thing in a valid eBay listing. Where one case breaks two rules, such as
// site and title, the message shows which rule is checked first.
TEST(CheckListing, StopsAtTheFirstFailingRuleWithItsMessageAndFocus)
{
    using F = ListingField;
    const struct {
        const char* name;
        std::function<void(ListingInput&)> change;
        QString message;  // empty: passes
        F focus;
    } cases[] = {
        {"valid", [](ListingInput&) {}, "", F::Unchanged},
        {"typed site text", [](ListingInput& in) { in.site.reset(); in.title.clear(); }, "You must select an auction site", F::Unchanged},
        {"blank title", [](ListingInput& in) { in.title = "   "; }, "You must enter a title for your auction item.", F::Title},
        {"blank price", [](ListingInput& in) { in.startingPrice = "  "; },
         "You must enter a starting price for your auction item.", F::StartingPrice},
        {"letters as price", [](ListingInput& in) { in.startingPrice = "ten"; }, "You have entered an invalid starting price", F::StartingPrice},
        {"zero price", [](ListingInput& in) { in.startingPrice = "0"; },
         "The starting price of an auction item must be greater than zero.", F::StartingPrice},
        {"price with sign and grouping", [](ListingInput& in) { in.startingPrice = "$1,000.50"; }, "", F::Unchanged},
        {"reserve equal to start", [](ListingInput& in) { in.auctionType = 2; in.reservePrice = "10"; },
         "The reserve price must be greater than the starting price", F::ReservePrice},
        {"reserve a cent above", [](ListingInput& in) { in.auctionType = 2; in.reservePrice = "10.01"; }, "", F::Unchanged},
        {"reserve of letters", [](ListingInput& in) { in.auctionType = 2; in.reservePrice = "x"; },
         "You have entered an invalid reserve price", F::ReservePrice},
        {"hidden reserve is not read", [](ListingInput& in) { in.reservePrice = "x"; in.quantity = "x"; }, "", F::Unchanged},
        {"quantity 1", [](ListingInput& in) { in.auctionType = 3; in.auctionTypeText = "Dutch"; in.quantity = "1"; },
         "Your quantity must be greater than one to run a Dutch auction.", F::Quantity},
        {"quantity 0.5", [](ListingInput& in) { in.auctionType = 3; in.auctionTypeText = "Multiples"; in.quantity = "0.5"; },
         "Your quantity must be greater than one to run a Multiples auction.", F::Quantity},
        {"quantity 1.5", [](ListingInput& in) { in.auctionType = 3; in.quantity = "1.5"; }, "", F::Unchanged},
        {"quantity 2.5", [](ListingInput& in) { in.auctionType = 3; in.quantity = "2.5"; }, "", F::Unchanged},
        {"quantity 3 boxes", [](ListingInput& in) { in.auctionType = 3; in.quantity = "3 boxes"; }, "", F::Unchanged},
        {"quantity beyond a 32-bit count", [](ListingInput& in) { in.auctionType = 3; in.auctionTypeText = "Dutch"; in.quantity = "2147483648"; },
         "Your quantity must be greater than one to run a Dutch auction.", F::Quantity},
        {"blank location", [](ListingInput& in) { in.itemLocation = " "; }, "You must enter the location of your item", F::ItemLocation},
        {"typed length", [](ListingInput& in) { in.lengthDays.reset(); }, "You must select an Auction Length", F::AuctionLength},
        {"gallery .JPG", [](ListingInput& in) { in.galleryTicked = true; in.pictureUrl = "x.com/a.JPG "; }, "", F::Unchanged},
        {"gallery .bmp", [](ListingInput& in) { in.galleryTicked = true; in.pictureUrl = "x.com/a.bmp"; }, "", F::Unchanged},
        {"gallery .gif", [](ListingInput& in) { in.galleryTicked = true; in.pictureUrl = "x.com/a.gif"; }, kGallery, F::Unchanged},
        {"gallery .jpeg", [](ListingInput& in) { in.galleryTicked = true; in.pictureUrl = "x.com/a.jpeg"; }, kGallery, F::Unchanged},
        {"gallery ignored off eBay", [](ListingInput& in) { in.site = 1; in.galleryTicked = true; in.pictureUrl = "a.gif"; }, "", F::Unchanged},
        {"blank description", [](ListingInput& in) { in.description = " \r\n"; }, "You must enter a description", F::Description},
        {"no category", [](ListingInput& in) { in.category = 0; }, "You must select a category", F::Categories},
        {"shop item skips the auction rules",
         [](ListingInput& in) { in.site = 3; in.lengthDays.reset(); in.itemLocation.clear(); in.auctionType = 3; in.quantity = "1"; },
         "", F::Unchanged},
    };
    // Each case starts again from a fresh valid listing, so changes never leak from one case to
    // the next.
    for (const auto& c : cases) {
        ListingInput in = validEbay();
        c.change(in);
        const CheckResult result = checkListing(in);
        if (c.message.isEmpty()) {
            // The message is streamed only when the assertion fails, and that only happens when
            // failure is set, so the dereference is reached only with a value present.
            EXPECT_FALSE(result.failure) << c.name << ": " << result.failure->message.toStdString();
        } else {
            ASSERT_TRUE(result.failure) << c.name;
            EXPECT_EQ(result.failure->message, c.message) << c.name;
            EXPECT_EQ(result.failure->focus, c.focus) << c.name;
        }
    }
}

// Fractions round half to even, so 0.5 gives 0 and fails the Dutch check, while 1.5 gives 2 and
// passes. Text after the leading number is ignored, exponents are accepted, and anything that
// rounds outside the signed 32-bit range gives no value. For example, 2147483647.5 rounds to
// 2147483648.
TEST(ReadQuantity, TakesTheLeadingNumberAndRoundsHalvesToEven)
{
    const struct {
        const char* text;
        std::optional<qint32> quantity;  // none: beyond a 32-bit count, refused rather than cut
    } cases[] = {{"0.5", 0},          {"1.5", 2},          {"2.5", 2},   {"3.5", 4},   {"3 boxes", 3},
                 {"", 0},             {"boxes", 0},        {" 4", 4},    {"2e1", 20},  {"-3", -3},
                 {"2147483647", 2147483647}, {"2147483647.5", std::nullopt}, {"9999999999", std::nullopt},
                 {"-9999999999", std::nullopt}, {"1e300", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(readQuantity(c.text), c.quantity) << c.text;
}

TEST(CheckListing, FillsTheRecordBySiteAndAuctionType)
{
    // A Dutch auction keeps its rounded quantity (2.5 becomes 2) but stores no reserve, even when
    // one is typed.
    ListingInput dutch = validEbay();
    dutch.auctionType = 3;
    dutch.quantity = "2.5";
    dutch.reservePrice = "50";
    dutch.galleryTicked = true;
    CheckResult r = checkListing(dutch);
    ASSERT_FALSE(r.failure);
    EXPECT_EQ(r.record.quantity, 2);
    EXPECT_EQ(r.record.reservePrice, Currency());
    EXPECT_EQ(r.record.length, 7);
    EXPECT_TRUE(r.record.eBayGallery);

    ListingInput reserve = validEbay();
    reserve.auctionType = 2;
    // Currency has four decimal places, so 12.5 is stored as 125000 units. For a reserve auction
    // the quantity is forced to 1, whatever text was typed.
    reserve.reservePrice = "$12.5";
    reserve.quantity = "9";
    r = checkListing(reserve);
    ASSERT_FALSE(r.failure);
    EXPECT_EQ(r.record.reservePrice, Currency::fromUnits(125000));
    EXPECT_EQ(r.record.quantity, 1);

    // A gallery tick left over from an eBay choice is not stored for uAuction.
    ListingInput uAuction = validEbay();
    uAuction.site = 1;
    uAuction.galleryTicked = true;
    r = checkListing(uAuction);
    ASSERT_FALSE(r.failure);
    EXPECT_FALSE(r.record.eBayGallery);

    // Typed text in the type box with no entry selected counts as a standard auction.
    ListingInput typedType = validEbay();
    // Reserve and quantity are not read for a standard auction, so their bad text does not fail
    // the check.
    typedType.auctionType.reset();
    typedType.quantity = "1";
    typedType.reservePrice = "x";
    EXPECT_FALSE(checkListing(typedType).failure);
}

// A shop item ignores the auction type, reserve and gallery. It is stored as one item lasting one
// day, with a single space as its location.
TEST(CheckListing, AShopItemGetsOneItemOneDayAndABlankLocation)
{
    ListingInput in = validEbay();
    in.site = 3;
    in.itemLocation.clear();
    in.galleryTicked = true;
    in.auctionType = 2;
    in.reservePrice = "500";
    const CheckResult r = checkListing(in);
    ASSERT_FALSE(r.failure);
    EXPECT_TRUE(r.locationBlanked);
    EXPECT_EQ(r.record.itemLocation, " ");
    EXPECT_EQ(r.record.quantity, 1);
    EXPECT_EQ(r.record.length, 1);
    EXPECT_EQ(r.record.reservePrice, Currency());
    EXPECT_FALSE(r.record.eBayGallery);
}

// The location is blanked before the category rule runs, so locationBlanked is reported even when
// that later rule fails.
TEST(CheckListing, BlanksAnEmptyLocationEvenWhenALaterRuleFails)
{
    ListingInput in = validEbay();
    in.site = 3;
    in.itemLocation.clear();
    in.category = 0;
    const CheckResult r = checkListing(in);
    ASSERT_TRUE(r.failure);
    EXPECT_EQ(r.failure->message, "You must select a category");
    EXPECT_TRUE(r.locationBlanked);
}

TEST(CheckListing, ReadsPricesAsTheEditorShowsThemInTheUsersLocale)
{
    // Prices are formatted by money::editable under each user locale and must read back exactly.
    // 105000 units is 10.5, and the reserve is one cent above it, so the reserve rule passes only
    // if both prices are read back correctly.
    for (const QLocale& locale : vendelo::testing::userLocales()) {
        vendelo::testing::DefaultLocale guard(locale);
        SCOPED_TRACE(locale.name().toStdString());
        ListingInput in = validEbay();
        in.auctionType = 2;
        in.startingPrice = money::editable(Currency::fromUnits(105000));
        in.reservePrice = money::editable(Currency::fromUnits(105100));
        const CheckResult r = checkListing(in);
        // As above, the failure message is dereferenced only when the assertion fails, which is
        // when failure holds a value.
        ASSERT_FALSE(r.failure) << r.failure->message.toStdString();
        EXPECT_EQ(r.record.startingPrice, Currency::fromUnits(105000));
        EXPECT_EQ(r.record.reservePrice, Currency::fromUnits(105100));
    }
}
