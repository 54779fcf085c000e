/*
 * Carries out the listing actions the main window dispatches through run. Each action finds the
 * selected listing by its bookmark on a cloned record set and asks the user to confirm. The
 * site-ending actions then disable the view's buttons through a BusyState, end the listing through
 * its site's ListingEnder once credentials are ready, and refresh the views they touch. The four
 * shop-item actions share one path, driven by a rule table of messages, buttons and views. Move
 * Auction reaches no site and only writes the local closed flag.
 */
#include "listings/listing_actions.h"

namespace vendelo {

using views::View;
using Action = ListingActions::Action;

namespace {

// The running auctions view's buttons, disabled while End Auction waits on a site.
const QStringList kRunningAuctionButtons = {QStringLiteral("CMDviewAuction"), QStringLiteral("CMDendAuction"),
                                            QStringLiteral("CMDupdateStatus"), QStringLiteral("CMDmoveAuction")};
// "Move To Auction Site" and "Delete Item" leave "Move To Sold" enabled while they run.
const QStringList kFourShopButtons = {QStringLiteral("cmdViewItem"), QStringLiteral("cmdRemoveItem"),
                                      QStringLiteral("cmdRelistMallItem"), QStringLiteral("cmdMoveMallItem")};
// Move To Unsold and Move To Sold also disable Move To Sold itself.
const QStringList kFiveShopButtons = kFourShopButtons + QStringList{QStringLiteral("cmdMoveMallItemSold")};

// One row for each shop-item action: the message when nothing is selected, the confirming
// question, the buttons to disable and the views to refresh. buttons is a reference, so it must
// name a list that outlives every rule, as the file-scope lists do.
struct ShopItemRule {
    Action action;
    const char* missing;
    const char* question;
    const QStringList& buttons;
    QList<View> refreshed;
};

const ShopItemRule kShopItemRules[] = {
    {Action::MoveToUnsold, "You must select an item to move", "Are you sure you want to close this item?", kFiveShopButtons,
     {View::MallItems, View::NewListings, View::Sold, View::Unsold}},
    {Action::MoveToSold, "You must select an item to move", "Are you sure you want to close this item?", kFiveShopButtons,
     {View::MallItems, View::NewListings, View::Sold, View::Unsold}},
    {Action::MoveToAuctionSite, "You must select an item to move",
     "Are you sure you want to move this item to a different site?", kFourShopButtons,
     {View::MallItems, View::NewListings, View::Sold, View::Unsold}},
    {Action::DeleteItem, "You must select an item to delete", "Are you sure you want to delete this item?", kFourShopButtons,
     {View::MallItems, View::Sold, View::Unsold}},
};

const ShopItemRule& shopItemRule(Action action)
{
    for (const ShopItemRule& rule : kShopItemRules)
        if (rule.action == action)
            return rule;
    // Every action that run sends to shopItemAction has a row in the table, so the loop returns
    // before this point.
    Q_UNREACHABLE();
}

// The view's buttons disabled and the hourglass shown for as long as it lives, so every way
// out of an action gives them back.
class BusyState {
public:
    // The button list is held by reference and must outlive this object. The pointer_ member is
    // built before the body runs, so the hourglass appears together with the disabling.
    BusyState(ListingActionWindow& window, UserInterface& ui, const QStringList& buttons)
        : window_(window), buttons_(buttons), pointer_(ui)
    {
        window_.setButtonsEnabled(buttons_, false);
    }
    // The body runs before the members are destroyed, so the buttons are enabled again before
    // pointer_ goes.
    ~BusyState() { window_.setButtonsEnabled(buttons_, true); }
    BusyState(const BusyState&) = delete;
    BusyState& operator=(const BusyState&) = delete;

private:
    ListingActionWindow& window_;
    const QStringList& buttons_;
    BusyPointer pointer_;
};

std::optional<Site> siteOf(const db::Recordset& listing)
{
    // A code outside 0 to kSiteCount - 1, such as -1 or kSiteCount itself, gives no site rather
    // than an out-of-range Site.
    const qint64 code = listing.value(QStringLiteral("site")).toLong();
    if (code < 0 || code >= kSiteCount)
        return std::nullopt;
    return Site(code);
}

}  // namespace

// The selected listing on a record set of the action's own, and its bookmark to find it again.
struct ListingActions::Selected {
    db::Recordset listing;
    db::Bookmark bookmark;
};

void ListingActions::reportSaveError(const db::Error& error, UserInterface& ui)
{
    // The database's own description follows the fixed sentence on a new line.
    ui.showMessage(QStringLiteral("The listing could not be saved.\r\n") + error.description);
}

QString ListingActions::noEnderMessage(Site site)
{
    return QStringLiteral("Listings cannot be ended on %1 yet: this version of Vendelo does not support that site.")
        .arg(credentials::siteName(site));
}

bool ListingActions::recordSale(db::Recordset& listing, const QString& email, UserInterface& ui)
{
    listing.edit();
    // The price of record becomes the starting price, whatever currentprice held before.
    listing.setValue(QStringLiteral("currentprice"), listing.value(QStringLiteral("startingprice")).toCurrency());
    listing.setValue(QStringLiteral("highbidder"), email);
    if (const db::Error error = listing.update(); error.failed()) {
        // Dropping the pending edit keeps a failed write from leaving the record set in edit mode
        // for the next one.
        listing.cancelUpdate();
        reportSaveError(error, ui);
        return false;
    }
    return true;
}

void ListingActions::run(Action action)
{
    switch (action) {
    case Action::EndAuction: endAuction(); break;
    case Action::MoveAuction: moveAuction(); break;
    case Action::MoveToUnsold:
    case Action::MoveToSold:
    case Action::MoveToAuctionSite:
    case Action::DeleteItem: shopItemAction(action); break;
    }
}

// Returns nothing when the view is empty, without a message. When no row is selected, or the
// bookmark no longer finds a row on the clone, it shows the missing message and returns nothing.
// On success the view's own record set is also moved to the chosen row.
std::optional<ListingActions::Selected> ListingActions::select(View view, const char* missing)
{
    db::Recordset& rows = s_.window.viewRecordset(view);
    if (rows.recordCount() == 0)
        return std::nullopt;
    const std::optional<db::Bookmark> bookmark = s_.window.selectedBookmark(view);
    Selected selected{rows.clone(), bookmark.value_or(0)};
    if (!bookmark || !selected.listing.seek(*bookmark)) {
        s_.ui.showMessage(QString::fromLatin1(missing));
        return std::nullopt;
    }
    rows.seek(*bookmark);
    return selected;
}

bool ListingActions::credentialsReady(Site site)
{
    if (!credentials::checkUserName(s_.state, site, s_.window.defaults(), s_.ui))
        return false;
    credentials::getPassword(s_.state, site, s_.ui, s_.prompt);
    // The session state is read after the prompt, whatever it returned; a password of only spaces
    // counts as none.
    return !s_.state.credentialsOf(site).password.trimmed().isEmpty();
}

bool ListingActions::endOnSite(Site site, Selected& selected)
{
    // The enders array is indexed by site code, which siteOf has kept in range; a null entry means
    // the site cannot end listings, and that is reported instead.
    ListingEnder* ender = s_.enders[size_t(site)];
    if (!ender) {
        s_.ui.showMessage(noEnderMessage(site));
        return false;
    }
    if (!credentialsReady(site))
        return false;
    // The password prompt let window events run: find the listing again right before the call.
    if (!selected.listing.seek(selected.bookmark))
        return false;
    const QString itemNumber = selected.listing.value(QStringLiteral("ItemNumber")).toText();
    // The ender's answer is passed back as is; callers use it to decide whether the follow-up step
    // runs.
    return ender->end(itemNumber, selected.listing);
}

void ListingActions::refresh(const QList<View>& views)
{
    for (View view : views)
        s_.window.refreshView(view);
}

void ListingActions::endAuction()
{
    std::optional<Selected> selected = select(View::CurrentAuctions, "You must select an auction to end");
    if (!selected || !s_.ui.askYesNo(QStringLiteral("Are you sure you want to end this auction?")))
        return;
    // Made only after the user confirms, so the buttons stay enabled through the selection
    // messages and the question. It lives to the end of the method, so the refresh also runs with
    // them disabled.
    BusyState busy(s_.window, s_.ui, kRunningAuctionButtons);
    // A listing of no known site is ended nowhere; the views are refreshed all the same.
    if (const std::optional<Site> site = siteOf(selected->listing))
        endOnSite(*site, *selected);
    refresh({View::CurrentAuctions, View::Sold, View::Unsold});
}

void ListingActions::moveAuction()
{
    std::optional<Selected> selected = select(View::CurrentAuctions, "You must select an auction to move");
    if (!selected || !s_.ui.askYesNo(QStringLiteral("Are you sure you want to move this auction to the closed screen?")))
        return;
    db::Recordset& listing = selected->listing;
    // No site exchange and no BusyState: only the local closed flag is written.
    listing.edit();
    listing.setValue(QStringLiteral("closed"), true);
    if (const db::Error error = listing.update(); error.failed()) {
        listing.cancelUpdate();
        reportSaveError(error, s_.ui);
    }
    // The views are refreshed whether or not the write succeeded.
    refresh({View::CurrentAuctions, View::Sold, View::Unsold});
}

void ListingActions::shopItemAction(Action action)
{
    const ShopItemRule& rule = shopItemRule(action);
    std::optional<Selected> selected = select(View::MallItems, rule.missing);
    if (!selected || !s_.ui.askYesNo(QString::fromLatin1(rule.question)))
        return;
    BusyState busy(s_.window, s_.ui, rule.buttons);
    // Only a Shoporium item is in a shop; any other item is left as it is.
    if (siteOf(selected->listing) == Site::Shoporium && endOnSite(Site::Shoporium, *selected)) {
        db::Recordset& listing = selected->listing;
        switch (action) {
        // Blocks until the prompt closes; the sale is recorded inside it when the user presses
        // Enter.
        case Action::MoveToSold: s_.buyerPrompt.getBuyerInformation(listing); break;
        case Action::MoveToAuctionSite:
            // Before the refresh: the editor takes the item from the shop items view.
            s_.window.showRelistEditor(selected->bookmark);
            break;
        case Action::DeleteItem:
            // Found again by bookmark in case the ender moved the clone's position; a row that
            // cannot be found is neither deleted nor reported.
            if (listing.seek(selected->bookmark))
                if (const db::Error error = listing.deleteCurrent(); error.failed())
                    reportSaveError(error, s_.ui);
            break;
        default: break;
        }
    }
    // Move To Unsold reaches this point with nothing more done than the site ending.
    refresh(rule.refreshed);
}

}  // namespace vendelo
