#pragma once

#include "editor/listing_views_access.h"
#include "listings/listing_commands.h"
#include "listings/session_credentials.h"
#include "sites/site_adapter.h"

#include <QStringList>
#include <array>

namespace vendelo {

// What the ending and moving actions need of the main window besides its views: its buttons,
// disabled by their system names while a site exchange waits, and the listing editor in
// mode 5 ("Relist"), opened on a shop item taken out of the shop.
class ListingActionWindow : public ListingViewsAccess {
public:
    virtual void setButtonsEnabled(const QStringList& names, bool enabled) = 0;
    // Opens the editor on the shop items view's row with this bookmark, shown modeless.
    virtual void showRelistEditor(db::Bookmark item) = 0;
};

// FRMenterBidderInformation as the actions see it: shows the buyer prompt modally for the
// listing and returns when it has closed; "Enter" records the sale through recordSale.
class BuyerPrompt {
public:
    virtual ~BuyerPrompt() = default;
    virtual void getBuyerInformation(db::Recordset& listing) = 0;
};

struct ListingActionServices {
    AppState& state;
    UserInterface& ui;
    PasswordPrompt& prompt;
    BuyerPrompt& buyerPrompt;
    ListingActionWindow& window;
    // By site code; a site without an adapter in this version is null.
    std::array<ListingEnder*, kSiteCount> enders{};
};

// "End Auction" and "Move Auction" on the running auctions view, and the four shop-item actions
// ("Move To Unsold", "Move To Sold", "Move To Auction Site", "Delete Item"). Each takes the
// selected listing by its bookmark on a record set of its own, so a view refreshed while a site
// exchange waits cannot move the action onto another listing.
class ListingActions {
public:
    using Action = ListingCommands::ListingAction;

    explicit ListingActions(ListingActionServices services) : s_(services) {}

    void run(Action action);

    // The sale "Enter" records on the buyer prompt: the starting price becomes the price of
    // record and the e-mail address, as typed, the high bidder. A failed write has been
    // reported to the user.
    static bool recordSale(db::Recordset& listing, const QString& email, UserInterface& ui);
    // The message of a listing write the database refused.
    static void reportSaveError(const db::Error& error, UserInterface& ui);
    static QString noEnderMessage(Site site);

private:
    struct Selected;
    std::optional<Selected> select(views::View view, const char* missing);
    // Takes the session user name from the defaults when it has none, then asks for the password
    // when the session holds none; false when either is missing.
    bool credentialsReady(Site site);
    // Makes the site exchange; true when the site confirmed the ending.
    bool endOnSite(Site site, Selected& selected);
    void refresh(const QList<views::View>& views);

    void endAuction();
    void moveAuction();
    void shopItemAction(Action action);

    ListingActionServices s_;
};

}  // namespace vendelo
