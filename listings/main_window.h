#pragma once

#include "core/app_state.h"
#include "core/browser.h"
#include "core/user_interface.h"
#include "core/web_transport.h"
#include "listings/listing_commands.h"
#include "listings/listing_table_model.h"
#include "listings/main_views.h"

#include <QMainWindow>
#include <array>
#include <functional>

class QAction;
class QActionGroup;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableView;

namespace vendelo {

// The program's one top-level window: the five listing views, one per tab, with their buttons,
// and every command of the program in its menus. Closing it ends the program.
class FRMmain : public QMainWindow {
    Q_OBJECT
public:
    FRMmain(AppState& state, UserInterface& ui, ListingCommands& commands, Browser& browser, QWidget* parent = nullptr);

    // The views' record sources (`DATcurrentAuctions` ... `DATUnSoldAuctions`) and `DATdefaults`.
    MainViews& views() { return *views_; }
    QTableView* grid(views::View view) const { return grids_[size_t(view)]; }

    // The bookmark of the grid's first selected row; nothing when no row is selected.
    std::optional<db::Bookmark> selectedBookmark(views::View view) const;
    // Positions the view's record set on the selected listing for a command of another window:
    // false, having done nothing, for an empty view; false after showing `missing` when no row
    // is selected.
    bool selectListing(views::View view, const QString& missing);

    // The transport serves one request at a time. While a run waits for a site, window events
    // flow; this disables (and enables again) every command that starts a site exchange or a
    // run: the five commands of New Listings, the actions on running auctions and shop items,
    // the status update and the category refreshes.
    void setSiteExchangeCommandsEnabled(bool enabled);

    // Asked when the program is to end while a listing editor holds unsaved changes.
    // Ahead of the title of a new listing whose last final post got no answer.
    static constexpr char kUnansweredMarker[] = "(!) ";
    static constexpr char kUnsavedWorkQuestion[] =
        "You have made changes to a listing that have not been saved.\nExit Vendelo without saving them?";

    // Inet: the one web transport of the program, through which every site exchange goes.
    WebTransport Inet;

    QTabWidget* SSTab1;
    QTableView* DBGcurrentAuctions;
    QTableView* DBGmallItems;
    QTableView* DBGnewAuctions;
    QTableView* DBGclosedAuctions;
    QTableView* DBGUnSoldAuctions;

Q_SIGNALS:
    // Exit was chosen or the window closed: start-up ends the program.
    void programEnding();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildTabs();
    void buildMenus();
    QTableView* addTab(views::View view, const QString& caption, const char* gridName,
                       QList<ListingTableModel::Column> columns, const QList<QPushButton*>& buttons);
    QPushButton* button(const char* name, const QString& caption, std::function<void()> action);
    QAction* menuItem(QMenu* menu, const char* name, const QString& caption, std::function<void()> action);
    void runViewCommand(ViewCommand command);
    void tabChanged(int index);
    void chooseOrder(views::SortOrder order);
    void chooseTimeZone(bool pacific);
    // Writes the sold or unsold view's rows to a CSV file the user chooses.
    void exportListings(views::View view);
    views::View currentView() const;

    AppState& state_;
    UserInterface& ui_;
    ListingCommands& commands_;
    Browser& browser_;
    MainViews* views_;
    std::array<QTableView*, views::kViewCount> grids_{};
    std::array<ListingTableModel*, views::kViewCount> models_{};
    std::array<QAction*, 6> orderItems_{};  // indexed by sort-order code 1..5
    QAction* easternItem_ = nullptr;
    QAction* pacificItem_ = nullptr;
};

}  // namespace vendelo
