/*
 * Keeps the five listing views apart from any widget: one record source per view, plus the
 * defaults row, all owned by this object. load gives every view its SQL, and chooseOrder and
 * setTimeZone rebuild a view's SQL and refresh it. run looks up a command's rule in a table,
 * positions the view's record set on the selected bookmark and then shows an editor or a details
 * form, or deletes the current record.
 */
#include "listings/main_views.h"

namespace vendelo {

using views::SortOrder;
using views::View;
using Action = ViewCommandRule::Action;

namespace {

constexpr char kToView[] = "You must select an auction to view";
constexpr char kToRelist[] = "You must select an auction to relist";
constexpr char kToDelete[] = "You must select an auction to delete";
constexpr char kRemoveQuestion[] = "Are you sure you want to remove this auction from your records?";

// Indexed by ViewCommand.
constexpr ViewCommandRule kRules[] = {
    {View::NewListings, Action::ShowEditor, 1, nullptr, nullptr},
    {View::NewListings, Action::ShowEditor, 2, "You must select an auction to edit", nullptr},
    {View::NewListings, Action::Delete, 0, kToDelete, "Are you sure you want to delete this auction?"},
    {View::CurrentAuctions, Action::ShowDetails, 1, kToView, nullptr},
    {View::MallItems, Action::ShowDetails, 4, "You must select an item to view", nullptr},
    {View::Sold, Action::ShowDetails, 2, kToView, nullptr},
    {View::Sold, Action::ShowEditor, 4, kToRelist, nullptr},
    {View::Sold, Action::Delete, 0, kToDelete, kRemoveQuestion},
    {View::Unsold, Action::ShowDetails, 3, kToView, nullptr},
    {View::Unsold, Action::ShowEditor, 3, kToRelist, nullptr},
    {View::Unsold, Action::Delete, 0, kToDelete, kRemoveQuestion},
};

// Indexed by the View value, so the order must match the enum: 0 is the running auctions and 4 is
// the unsold view.
constexpr const char* kSourceNames[views::kViewCount] = {"DATcurrentAuctions", "DATmallItems", "DATnewAuctions",
                                                         "DATclosedAuctions", "DATUnSoldAuctions"};

}  // namespace

const ViewCommandRule& ruleOf(ViewCommand command) { return kRules[size_t(command)]; }

std::optional<ViewCommand> doubleClickCommand(View view)
{
    switch (view) {
    case View::CurrentAuctions: return ViewCommand::ViewAuction;
    case View::MallItems: return ViewCommand::ViewItem;
    case View::Sold: return ViewCommand::ViewSold;
    case View::Unsold: return ViewCommand::ViewUnsold;
    case View::NewListings: break;
    }
    return std::nullopt;
}

QString closingDateCaption(const ClosingTime& zone)
{
    // Any zone that does not equal the Pacific one gets the Eastern caption.
    return zone == ClosingTime::pacific() ? QStringLiteral("Closing Date (Pacific)") : QStringLiteral("Closing Date (Eastern)");
}

MainViews::MainViews(AppState& state, QObject* parent) : QObject(parent), state_(state)
{
    for (int v = 0; v < views::kViewCount; ++v)
        sources_[size_t(v)] = new RecordSource(*state.database, QString::fromLatin1(kSourceNames[v]), this);
    defaults_ = new RecordSource(*state.database, QStringLiteral("DATdefaults"), this);
    defaults_->setRecordSource(QStringLiteral("Defaults"));
    // Filled at construction as well as in load, so sortOrder gives a defined value before load is
    // called.
    tabSortOrder_.fill(SortOrder::ClosingDescending);
}

void MainViews::load()
{
    // Resets every tab's remembered order, so a second load forgets earlier menu choices.
    tabSortOrder_.fill(SortOrder::ClosingDescending);
    for (int v = 0; v < views::kViewCount; ++v)
        rebuild(View(v), SortOrder::ClosingDescending);
    defaults_->refresh();
}

void MainViews::rebuild(View view, SortOrder order)
{
    RecordSource& s = source(view);
    s.setRecordSource(views::selectSql(view, order, state_.closingTime));
    s.refresh();
}

bool MainViews::chooseOrder(View currentTab, SortOrder order)
{
    // The choice is stored even when it does not apply, so the tab remembers it. In that case the
    // view keeps its current SQL.
    tabSortOrder_[size_t(currentTab)] = order;
    if (!views::orderApplies(order, currentTab))
        return false;
    rebuild(currentTab, order);
    return true;
}

void MainViews::setTimeZone(const ClosingTime& zone)
{
    state_.closingTime = zone;
    // Each view is rebuilt with its remembered order; selectSql substitutes closing descending
    // where that order does not apply.
    for (View v : {View::CurrentAuctions, View::Sold, View::Unsold})
        rebuild(v, sortOrder(v));
}

MainViews::Outcome MainViews::positionOn(View view, std::optional<db::Bookmark> selected, const QString& missing,
                                         UserInterface& ui)
{
    db::Recordset& rows = source(view).recordset();
    // An empty view returns before any message, so clicking a command on an empty grid does
    // nothing.
    if (rows.recordCount() == 0)
        return Outcome::NothingToDo;
    // A bookmark that no longer seeks, for example after a refresh removed that row, is treated
    // like no selection and shows the same message.
    if (!selected || !rows.seek(*selected)) {
        ui.showMessage(missing);
        return Outcome::MissingSelection;
    }
    return Outcome::Done;
}

MainViews::Outcome MainViews::run(ViewCommand command, std::optional<db::Bookmark> selected, UserInterface& ui,
                                  ListingCommands& commands)
{
    const ViewCommandRule& rule = ruleOf(command);
    // Only commands with a missing message are positioned, and every delete rule has one. That
    // makes the delete below act on the selected row that seek made current.
    if (rule.missing) {
        const Outcome positioned = positionOn(rule.view, selected, QString::fromLatin1(rule.missing), ui);
        if (positioned != Outcome::Done)
            return positioned;
    }
    switch (rule.action) {
    case Action::ShowEditor: commands.showEditor(rule.formType); break;
    case Action::ShowDetails: commands.showDetails(rule.formType); break;
    case Action::Delete:
        if (!ui.askYesNo(QString::fromLatin1(rule.question)))
            return Outcome::Declined;
        source(rule.view).recordset().deleteCurrent();
        // The refresh makes the attached table model reset and drop the deleted row.
        source(rule.view).refresh();
        break;
    }
    return Outcome::Done;
}

}  // namespace vendelo
