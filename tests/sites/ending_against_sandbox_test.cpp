// The ending and shop-item actions as the main window runs them, with the program's own adapters
// against the sandbox: each listing is first placed there by Submit All.
#include "editor/listing_editor_window.h"
#include "program_against_sandbox.h"
#include "sites/amazon/mod_amazon.h"
#include "sites/ebay/ebay_adapter.h"
#include "sites/shoporium/shoporium_adapter.h"
#include "sites/uauction/uauction_adapter.h"
#include "support/modal.h"

#include <QLineEdit>
#include <optional>

namespace vendelo {
namespace {

using namespace Qt::StringLiterals;
using testing::ProgramAgainstSandbox;
using views::View;

// Places one listing of the site through Submit All and returns its item number.
QString placeOne(ProgramAgainstSandbox& program, Site site, const QString& title)
{
    // Submit All is clicked with the New Listings tab current. Success means no messages, an empty
    // New Listings view and a stored item number.
    program.addNewListing(site, title);
    program.main.SSTab1->setCurrentIndex(int(View::NewListings));
    program.click("CMDsubmitAll");
    EXPECT_TRUE(program.ui.messages.isEmpty()) << program.messages().join(u" | "_s).toStdString();
    EXPECT_TRUE(program.titles(View::NewListings).isEmpty());
    // The item number is read back from the stored record, which the site's answer filled.
    const QString item = program.listing(title).value(u"ItemNumber"_s).toText();
    EXPECT_FALSE(item.isEmpty());
    // Clearing what placing produced means the checks after an action see only that action's
    // messages and questions.
    program.ui.messages.clear();
    program.ui.questions.clear();
    return item;
}

struct EndCase {
    Site site;
    const char* endPath;     // where the site's ending is posted
    const char* badPassword;  // one the site refuses
    const char* refusal;      // what the user is told then (a site error, or a message)
    bool refusalIsSiteError;
};

// One case per auction site. eBay and uAuction report a refused ending as a site error, and Amazon
// as a plain message.
const EndCase kEndCases[] = {
    {Site::EBay, "/aw-cgi/eBayISAPI.dll", sandbox::EbayPages::kRefusedPassword, MODeBay::kEndError, true},
    {Site::UAuction, "/cgi-bin/end", "mistyped", MODuAuction::kEndError, true},
    {Site::Amazon, "cancel-auction-notification", sandbox::AmazonPages::kRefusedPassword, MODamazon::kSignInFailed, false},
};

TEST(EndingAgainstSandbox, EndAuctionEndsTheListingOnItsSiteAndItLeavesTheRunningView)
{
    for (const EndCase& c : kEndCases) {
        SCOPED_TRACE(int(c.site));
        ProgramAgainstSandbox program;
        const QString item = placeOne(program, c.site, u"Lamp"_s);
        // Clears the request log, so requestsWith below sees only the requests the ending sent.
        program.sandbox.clearLog();

        program.clickRow(View::CurrentAuctions, u"Lamp"_s);
        // Answers yes to the one confirmation that End Auction asks.
        program.ui.yesNoAnswers = {true};
        program.click("CMDendAuction");

        // Exactly one question is asked, with this wording.
        EXPECT_EQ(program.ui.questions, QStringList{u"Are you sure you want to end this auction?"_s});
        EXPECT_TRUE(program.ui.messages.isEmpty()) << program.messages().join(u" | "_s).toStdString();
        EXPECT_TRUE(program.ui.siteErrors.isEmpty());
        EXPECT_TRUE(program.listing(u"Lamp"_s).value(u"closed"_s).toBool());
        EXPECT_TRUE(program.titles(View::CurrentAuctions).isEmpty());
        // No bid was placed: the listing shows as unsold.
        EXPECT_EQ(program.titles(View::Unsold), QStringList{u"Lamp"_s});
        EXPECT_FALSE(program.requestsWith(c.endPath).empty());
        // The site has the listing ended.
        auto& ebay = program.site<sandbox::EbayPages>();
        auto& uauction = program.site<sandbox::UAuctionPages>();
        auto& amazon = program.site<sandbox::AmazonPages>();
        const auto guard = program.sandbox.lock();
        const std::string number = item.toStdString();
        switch (c.site) {
        case Site::EBay: EXPECT_TRUE(ebay.listings.at(number).ended); break;
        case Site::UAuction: EXPECT_TRUE(uauction.items.at(number).ended); break;
        default:
            // ASSERT_NE stops the iteration before the dereference on the next line if the auction
            // is unknown.
            ASSERT_NE(amazon.auction(number), nullptr);
            EXPECT_EQ(amazon.auction(number)->state, sandbox::AmazonPages::State::Canceled);
        }
    }
}

TEST(EndingAgainstSandbox, ARefusedEndingLeavesTheListingRunningAndForgetsThePassword)
{
    for (const EndCase& c : kEndCases) {
        SCOPED_TRACE(int(c.site));
        ProgramAgainstSandbox program;
        placeOne(program, c.site, u"Lamp"_s);
        // Replaces the stored password with one the site refuses, after placing the listing
        // succeeded with the right one.
        program.state.credentialsOf(c.site).password = QString::fromLatin1(c.badPassword);

        program.clickRow(View::CurrentAuctions, u"Lamp"_s);
        program.ui.yesNoAnswers = {true};
        program.click("CMDendAuction");

        // The list checked depends on whether the site's refusal arrives as a site error or as a
        // message.
        const QStringList told = c.refusalIsSiteError ? program.ui.siteErrors : program.messages();
        EXPECT_EQ(told, QStringList{QString::fromLatin1(c.refusal)});
        // After a refusal the password is cleared, so it is asked for again on the next use.
        EXPECT_TRUE(program.state.credentialsOf(c.site).password.isEmpty());
        EXPECT_FALSE(program.listing(u"Lamp"_s).value(u"closed"_s).toBool());
        EXPECT_EQ(program.titles(View::CurrentAuctions), QStringList{u"Lamp"_s});
    }
}

// The four shop-item actions on a Shoporium item: each removes the item from the shop first.
TEST(EndingAgainstSandbox, ShopItemActionsRemoveTheItemFromTheShopAndFileTheRecord)
{
    struct Case {
        const char* button;
        const char* question;
        View landsIn;  // kViewCount: the record is deleted
    };
    // Closing and relisting both file the record as unsold, selling files it as sold, and removing
    // deletes it, which kViewCount stands for.
    const Case cases[] = {
        {"cmdMoveMallItem", "Are you sure you want to close this item?", View::Unsold},
        {"cmdMoveMallItemSold", "Are you sure you want to close this item?", View::Sold},
        {"cmdRelistMallItem", "Are you sure you want to move this item to a different site?", View::Unsold},
        {"cmdRemoveItem", "Are you sure you want to delete this item?", View(views::kViewCount)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ProgramAgainstSandbox program;
        const QString item = placeOne(program, Site::Shoporium, u"Vase"_s);
        // A placed Shoporium item shows in the mall items view.
        ASSERT_EQ(program.titles(View::MallItems), QStringList{u"Vase"_s});
        program.sandbox.clearLog();

        program.clickRow(View::MallItems, u"Vase"_s);
        program.ui.yesNoAnswers = {true};
        const bool sold = c.landsIn == View::Sold;
        // Armed only for the sold action, before the click. It answers the buyer prompt by typing
        // an email into txtEmail and pressing cmdEnter.
        std::optional<testing::ModalAnswer> buyer;
        if (sold)
            buyer.emplace([](QWidget* prompt) {
                QTest::keyClicks(prompt->findChild<QLineEdit*>(u"txtEmail"_s), u"buyer@example.com"_s);
                QTest::mouseClick(prompt->findChild<QPushButton*>(u"cmdEnter"_s), Qt::LeftButton);
            });
        program.click(c.button);

        EXPECT_EQ(program.ui.questions, QStringList{QString::fromLatin1(c.question)});
        EXPECT_TRUE(program.ui.messages.isEmpty()) << program.messages().join(u" | "_s).toStdString();
        // Exactly one removal request is sent whatever the button. Its body carries the encoded
        // email and password and, as iid, the placed item's number.
        const auto removed = program.requestsWith("/sellers/remove_item2.php3");
        ASSERT_EQ(removed.size(), 1u);
        EXPECT_EQ(removed[0].body, "email=me%40x%2Ecom&password=rehearse&iid=" + item.toStdString());
        {
            auto& shop = program.site<sandbox::ShoporiumPages>();
            const auto guard = program.sandbox.lock();
            EXPECT_FALSE(shop.items.at(item.toStdString()).inShop);
        }
        EXPECT_TRUE(program.titles(View::MallItems).isEmpty());
        // Apart from mall items and new listings, the item must show in landsIn and in no other
        // view. For the delete case, kViewCount matches none, so the item must show nowhere.
        for (int v = 0; v < views::kViewCount; ++v)
            if (View(v) != View::MallItems && View(v) != View::NewListings)
                EXPECT_EQ(program.titles(View(v)).contains(u"Vase"_s), View(v) == c.landsIn) << v;
        db::Recordset stored = program.listing(u"Vase"_s);
        EXPECT_EQ(stored.recordCount(), c.landsIn == View(views::kViewCount) ? 0 : 1);
        if (sold) {
            EXPECT_EQ(stored.value(u"highbidder"_s).toText(), u"buyer@example.com"_s);
            // A sold shop item keeps the email typed into the prompt as its high bidder and is
            // priced at 5.
            EXPECT_EQ(stored.value(u"currentprice"_s).toCurrency(), Currency::fromWhole(5));
        }
        // Relisting also opens the listing editor on the item, with its title filled in.
        if (c.landsIn == View::Unsold && QLatin1String(c.button) == QLatin1String("cmdRelistMallItem")) {
            FRMAddAuctions& editor = program.windows.editor(5);
            EXPECT_TRUE(editor.isVisible());
            EXPECT_EQ(editor.findChild<QLineEdit*>(u"TXTtitle"_s)->text(), u"Vase"_s);
        }
    }
}

TEST(EndingAgainstSandbox, ARefusedShopRemovalLeavesTheItemInTheShopAndForgetsThePassword)
{
    ProgramAgainstSandbox program;
    placeOne(program, Site::Shoporium, u"Vase"_s);
    // A password the sandbox refuses, set after placing succeeded.
    program.state.credentialsOf(Site::Shoporium).password = u"mistyped"_s;

    program.clickRow(View::MallItems, u"Vase"_s);
    program.ui.yesNoAnswers = {true};
    program.click("cmdMoveMallItemSold");

    // The refusal reaches the user as Shoporium's removal error, and the sold prompt is never
    // answered.
    EXPECT_EQ(program.ui.siteErrors, QStringList{QString::fromLatin1(MODshoporium::kRemoveError)});
    EXPECT_TRUE(program.state.credentialsOf(Site::Shoporium).password.isEmpty());
    EXPECT_EQ(program.titles(View::MallItems), QStringList{u"Vase"_s});
    db::Recordset stored = program.listing(u"Vase"_s);
    EXPECT_FALSE(stored.value(u"closed"_s).toBool());
    // The record is unchanged: still a fixed-price shop item, not closed, and with no buyer
    // recorded.
    EXPECT_TRUE(stored.value(u"fixed"_s).toBool());
    EXPECT_TRUE(stored.value(u"highbidder"_s).toText().isEmpty());
}

}  // namespace
}  // namespace vendelo
