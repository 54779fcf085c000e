#pragma once

#include "core/app_state.h"
#include "core/record_source.h"
#include "core/user_interface.h"
#include "listings/listing_commands.h"
#include "listings/listing_views.h"

#include <array>
#include <optional>

namespace vendelo {

// The commands of the views' buttons that work on a listing of their own view, with the
// message for a missing selection and what they do.
enum class ViewCommand {
    CreateNewListing, EditListing, DeleteListing,  // new listings
    ViewAuction,                                   // running auctions
    ViewItem,                                      // shop items
    ViewSold, RelistSold, RemoveSold,              // sold
    ViewUnsold, RelistUnsold, RemoveUnsold,        // unsold
};

struct ViewCommandRule {
    enum class Action { ShowEditor, ShowDetails, Delete };
    views::View view;
    Action action;
    int formType;             // of the editor or details instance; 0 for a delete
    const char* missing;      // the message when no row is selected; null when none is needed
    const char* question;     // the delete's question
};

const ViewCommandRule& ruleOf(ViewCommand command);

// The command a double click on a grid row runs; nothing for the new listings view.
std::optional<ViewCommand> doubleClickCommand(views::View view);

// The caption of the closing-date column in a time zone.
QString closingDateCaption(const ClosingTime& zone);

// The main window's five views and the defaults row, without widgets: the record sources
// (`DATcurrentAuctions`, `DATmallItems`, `DATnewAuctions`, `DATclosedAuctions`,
// `DATUnSoldAuctions`, `DATdefaults`), each tab's sort order, the time zone and the view commands.
class MainViews : public QObject {
    Q_OBJECT
public:
    explicit MainViews(AppState& state, QObject* parent = nullptr);

    RecordSource& source(views::View view) { return *sources_[size_t(view)]; }
    RecordSource& defaults() { return *defaults_; }

    // Gives every view its SQL, ordered by closing time descending, and reads the defaults row.
    void load();

    // tabSortOrder: the order chosen on each tab, closing time descending at start.
    views::SortOrder sortOrder(views::View tab) const { return tabSortOrder_[size_t(tab)]; }
    // Remembers the order for the current tab and rebuilds its view when the order applies to
    // it; true when the view was rebuilt.
    bool chooseOrder(views::View currentTab, views::SortOrder order);
    // Switches the closing-time expressions and rebuilds the running auctions, sold and unsold
    // views in their own orders; the other two views show no closing time.
    void setTimeZone(const ClosingTime& zone);

    enum class Outcome { NothingToDo, MissingSelection, Declined, Done };
    // Runs a view command on the selected listing (nothing selected: no bookmark). An empty view
    // does nothing at all; a missing selection shows the command's message.
    Outcome run(ViewCommand command, std::optional<db::Bookmark> selected, UserInterface& ui, ListingCommands& commands);

    // Positions a view's record set on the selected listing, or says why it could not: an empty
    // view (nothing shown) or no selection (the message shown). For commands of other windows
    // that work on a listing.
    Outcome positionOn(views::View view, std::optional<db::Bookmark> selected, const QString& missing, UserInterface& ui);

private:
    void rebuild(views::View view, views::SortOrder order);

    AppState& state_;
    std::array<RecordSource*, views::kViewCount> sources_{};
    RecordSource* defaults_ = nullptr;
    std::array<views::SortOrder, views::kViewCount> tabSortOrder_;
};

}  // namespace vendelo
