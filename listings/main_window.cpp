/*
 * Builds the main window: one tab per listing view, each a grid over a MainViews record source
 * with its command buttons, plus the menus for export, sort order, time zone, categories, site
 * links and help. Buttons and menu items send their work to MainViews, which positions and
 * deletes, or to ListingCommands, which opens forms and talks to sites, with the selected grid row
 * passed as a bookmark. Tab index and View value are the same number throughout, so the tabs must
 * be inserted in View order. Closing the window asks once about unsaved editors, then emits
 * programEnding.
 */
#include "listings/main_window.h"

#include "core/schema_upgrade.h"
#include "core/ui/named.h"
#include "listings/about_dialog.h"
#include "listings/listing_export.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace vendelo {

using views::SortOrder;
using views::View;
using Format = ListingTableModel::Format;
using ListingAction = ListingCommands::ListingAction;

namespace {

// The closing-date column of the running auctions, sold and unsold grids.
constexpr int kClosingDateColumn = 2;

// Column factories shared by several tabs; the field names must match fields the views' SQL
// returns, or the model shows those columns empty.
ListingTableModel::Column itemNumber() { return {QStringLiteral("Item #"), QStringLiteral("ItemNumber"), Format::Text}; }
ListingTableModel::Column title() { return {QStringLiteral("Title"), QStringLiteral("title"), Format::Text}; }
ListingTableModel::Column site() { return {QStringLiteral("Site"), QStringLiteral("Sitename"), Format::Text}; }
ListingTableModel::Column closingDate()
{
    // The caption starts as Eastern to match the time zone item that buildMenus checks at start;
    // chooseTimeZone replaces it.
    return {QStringLiteral("Closing Date (Eastern)"), QStringLiteral("AdjustedDate"), Format::GeneralDate};
}
ListingTableModel::Column moneyColumn(const char* caption, const char* field)
{
    return {QString::fromLatin1(caption), QString::fromLatin1(field), Format::Currency};
}

}  // namespace

FRMmain::FRMmain(AppState& state, UserInterface& ui, ListingCommands& commands, Browser& browser, QWidget* parent)
    : QMainWindow(parent), state_(state), ui_(ui), commands_(commands), browser_(browser), views_(new MainViews(state, this))
{
    setObjectName(QStringLiteral("FRMmain"));
    setWindowTitle(QStringLiteral("Vendelo"));
    resize(800, 600);
    // Centers on the primary screen when one exists; otherwise the window stays at the default
    // position.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // Loading first gives each source its SQL and rows before the models built in buildTabs read
    // their layout.
    views_->load();
    buildTabs();
    buildMenus();
    // Connected only after buildTabs, so the tab inserts made there do not call tabChanged before
    // buildMenus has created the order items it checks.
    connect(SSTab1, &QTabWidget::currentChanged, this, &FRMmain::tabChanged);
    SSTab1->setCurrentIndex(int(View::CurrentAuctions));
    // Called by hand because setCurrentIndex does not emit currentChanged when the index is
    // already 0, yet the order items still need their checked and enabled state.
    tabChanged(SSTab1->currentIndex());
}

QTableView* FRMmain::addTab(View view, const QString& caption, const char* gridName,
                            QList<ListingTableModel::Column> columns, const QList<QPushButton*>& buttons)
{
    auto* page = new QWidget;
    auto* grid = new QTableView(page);
    // Tab leaves the grid for its buttons; the arrow keys move between rows.
    grid->setTabKeyNavigation(false);
    grid->setObjectName(QString::fromLatin1(gridName));
    grid->setAccessibleName(caption);
    // The title takes the room the other columns leave; each of those is as wide as its caption
    // or its widest likely value (a closing time, a price), so no caption is cut.
    const QFontMetrics metrics = grid->fontMetrics();
    QList<int> widths;
    int titleColumn = -1;
    // Each width is computed before the columns are moved into the model.
    for (const ListingTableModel::Column& c : columns) {
        // The title column is found by field name, ignoring case, not by position.
        if (c.field.compare(QLatin1String("title"), Qt::CaseInsensitive) == 0)
            titleColumn = int(widths.size());
        // A sample of the widest expected text per format; plain text columns use a site name as
        // their sample.
        const QString widest = c.format == ListingTableModel::Format::GeneralDate ? QStringLiteral("12/31/26 12:59:59 PM")
                             : c.format == ListingTableModel::Format::Currency  ? QStringLiteral("$99,999.99")
                                                                                : QStringLiteral("Shoporium");
        // The wider of caption and sample plus 24 pixels; for example, "Current Price" wins over
        // "$99,999.99" if its advance is larger.
        widths << std::max(metrics.horizontalAdvance(c.caption), metrics.horizontalAdvance(widest)) + 24;
    }
    // The model is parented to the grid, so it is deleted with the tab page.
    auto* model = new ListingTableModel(views_->source(view), std::move(columns), grid);
    grid->setModel(model);
    for (int c = 0; c < widths.size(); ++c)
        grid->setColumnWidth(c, widths[c]);
    if (titleColumn >= 0)
        grid->horizontalHeader()->setSectionResizeMode(titleColumn, QHeaderView::Stretch);
    // Single row selection means selectedBookmark only ever has one row to read.
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tabbing into a grid makes its first row current without selecting it; the row the keyboard
    // stands on is the selected one, so the commands act on it as on a clicked row.
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, grid, [grid](const QModelIndex& current) {
        if (current.isValid() && !grid->selectionModel()->hasSelection())
            grid->selectRow(current.row());
    });
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Fixed row height of one text line plus 6 pixels, so rows do not resize to content.
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    // Only views with a double-click command get the handler; the new listings grid ignores double
    // clicks.
    if (const auto command = doubleClickCommand(view))
        connect(grid, &QTableView::doubleClicked, this, [this, view, command = *command] {
            // A double click with no selected row does nothing, not even the missing-selection message.
            if (selectedBookmark(view))
                runViewCommand(command);
        });

    auto* row = new QHBoxLayout;
    for (QPushButton* b : buttons)
        row->addWidget(b);
    row->addStretch();
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(grid, 1);
    layout->addLayout(row);
    // The page takes ownership of the buttons, which were created without a parent in button().
    for (QPushButton* b : buttons)
        b->setParent(page);
    // Inserting at the View value keeps tab index equal to View, which currentView and tabChanged
    // rely on; buildTabs must therefore add the tabs in View order.
    SSTab1->insertTab(int(view), page, caption);
    grids_[size_t(view)] = grid;
    models_[size_t(view)] = model;
    return grid;
}

// Creates a parentless button named for setSiteExchangeCommandsEnabled, which finds it again by
// that object name.
QPushButton* FRMmain::button(const char* name, const QString& caption, std::function<void()> action)
{
    auto* b = new QPushButton(caption);
    b->setObjectName(QString::fromLatin1(name));
    // Using this as the context object disconnects the action when the window is destroyed.
    connect(b, &QPushButton::clicked, this, std::move(action));
    return b;
}

void FRMmain::buildTabs()
{
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    spokenAs(SSTab1, QStringLiteral("Listings"));
    spokenAs(SSTab1->tabBar(), QStringLiteral("Listing views"));
    setCentralWidget(SSTab1);

    // Factories that bind a command into a click handler, so each button below needs only its
    // command value.
    auto viewCommand = [this](ViewCommand c) { return [this, c] { runViewCommand(c); }; };
    auto action = [this](ListingAction a) { return [this, a] { commands_.runListingAction(a); }; };

    // Running auctions: column 2 is the closing date, the column that kClosingDateColumn and
    // chooseTimeZone rely on.
    DBGcurrentAuctions = addTab(View::CurrentAuctions, QStringLiteral("Current Auctions"), "DBGcurrentAuctions",
                                {itemNumber(), title(), closingDate(), moneyColumn("Current Price", "currentprice"), site()},
                                {button("CMDviewAuction", QStringLiteral("View Auction"), viewCommand(ViewCommand::ViewAuction)),
                                 button("CMDendAuction", QStringLiteral("End Auction"), action(ListingAction::EndAuction)),
                                 button("CMDmoveAuction", QStringLiteral("Move Auction"), action(ListingAction::MoveAuction)),
                                 button("CMDupdateStatus", QStringLiteral("Update Auctions"), [this] { commands_.updateAuctions(); })});
    // Shop items show no closing date; the price shown is the starting price.
    DBGmallItems = addTab(View::MallItems, QStringLiteral("Current Shop Items"), "DBGmallItems",
                          {itemNumber(), title(), site(), moneyColumn("Price", "startingprice")},
                          {button("cmdViewItem", QStringLiteral("View Item"), viewCommand(ViewCommand::ViewItem)),
                           button("cmdRelistMallItem", QStringLiteral("Move To Auction Site"), action(ListingAction::MoveToAuctionSite)),
                           button("cmdMoveMallItem", QStringLiteral("Move To Unsold"), action(ListingAction::MoveToUnsold)),
                           button("cmdMoveMallItemSold", QStringLiteral("Move To Sold"), action(ListingAction::MoveToSold)),
                           button("cmdRemoveItem", QStringLiteral("Delete Item"), action(ListingAction::DeleteItem))});
    // New listings have no item number or closing date yet; the title is the first column, which
    // is the one that carries the row marker.
    DBGnewAuctions = addTab(View::NewListings, QStringLiteral("New Listings"), "DBGnewAuctions",
                            {title(), site(), moneyColumn("Start Price", "startingprice")},
                            {button("CMDaddItem", QStringLiteral("Create New Listing"), viewCommand(ViewCommand::CreateNewListing)),
                             button("CMDeditItem", QStringLiteral("Edit Listing"), viewCommand(ViewCommand::EditListing)),
                             button("CMDdeleteListing", QStringLiteral("Delete Listing"), viewCommand(ViewCommand::DeleteListing)),
                             button("CMDsubmitOne", QStringLiteral("Submit One Listing"), [this] { commands_.submitOneListing(); }),
                             button("CMDsubmitAll", QStringLiteral("Submit All Listings"), [this] { commands_.submitAllListings(); })});
    // A listing whose last final post got no answer may be on its site already.
    models_[size_t(View::NewListings)]->setRowMark(
        {QString::fromLatin1(kUnansweredPostField), QString::fromLatin1(kUnansweredMarker),
         QStringLiteral("The site did not answer the last time this listing was sent, so it may already be listed.")});
    // Sold and unsold keep the closing date at column 2 as well, which the time zone captions
    // depend on.
    DBGclosedAuctions = addTab(View::Sold, QStringLiteral("Sold"), "DBGclosedAuctions",
                               {itemNumber(), title(), closingDate(), moneyColumn("Final Price", "currentprice"), site()},
                               {button("CMDviewClosedAuction", QStringLiteral("View Listing"), viewCommand(ViewCommand::ViewSold)),
                                button("CMDrelistSold", QStringLiteral("Relist"), viewCommand(ViewCommand::RelistSold)),
                                button("CMDremoveSold", QStringLiteral("Remove Listing"), viewCommand(ViewCommand::RemoveSold))});
    DBGUnSoldAuctions = addTab(View::Unsold, QStringLiteral("Unsold"), "DBGUnSoldAuctions",
                               {itemNumber(), title(), closingDate(), site()},
                               {button("CMDviewUnsoldAuction", QStringLiteral("View Listing"), viewCommand(ViewCommand::ViewUnsold)),
                                button("CMDrelistUnsold", QStringLiteral("Relist"), viewCommand(ViewCommand::RelistUnsold)),
                                button("CMDremoveUnsold", QStringLiteral("Remove Listing"), viewCommand(ViewCommand::RemoveUnsold))});
}

// Adds a named menu action wired to the given function, with the window as the connection context.
QAction* FRMmain::menuItem(QMenu* menu, const char* name, const QString& caption, std::function<void()> action)
{
    QAction* item = menu->addAction(caption);
    item->setObjectName(QString::fromLatin1(name));
    connect(item, &QAction::triggered, this, std::move(action));
    return item;
}

void FRMmain::buildMenus()
{
    QMenuBar* bar = menuBar();
    auto menu = [](QMenu* parent, const char* name, const QString& caption) {
        QMenu* m = parent->addMenu(caption);
        m->setObjectName(QString::fromLatin1(name));
        return m;
    };
    auto topMenu = [bar](const char* name, const QString& caption) {
        QMenu* m = bar->addMenu(caption);
        m->setObjectName(QString::fromLatin1(name));
        return m;
    };

    QMenu* file = topMenu("mnuFile", QStringLiteral("&File"));
    menuItem(file, "mnuExportSold", QStringLiteral("Export Sold Listings..."), [this] { exportListings(View::Sold); });
    menuItem(file, "mnuExportUnsold", QStringLiteral("Export Unsold Listings..."), [this] { exportListings(View::Unsold); });
    file->addSeparator();
    menuItem(file, "mnuExit", QStringLiteral("E&xit"), [this] { close(); });

    QMenu* options = topMenu("mnuOptions", QStringLiteral("&Options"));
    menuItem(options, "mnuDefaults", QStringLiteral("Edit &Defaults"), [this] { commands_.editDefaults(); });
    QMenu* orderBy = menu(options, "mnuOrderBy", QStringLiteral("Order By"));
    // QActionGroup is exclusive by default, so checking one order item unchecks the rest.
    auto* orders = new QActionGroup(this);
    // The menu lists the orders in this sequence, which differs from their codes.
    const std::pair<SortOrder, const char*> orderItems[] = {{SortOrder::Site, "mnuOrderSite"},
                                                            {SortOrder::Title, "mnuOrderTitle"},
                                                            {SortOrder::ClosingAscending, "mnuOrderClosingAscending"},
                                                            {SortOrder::ClosingDescending, "mnuOrderClosingDescending"},
                                                            {SortOrder::ItemNumber, "mnuOrderItemNumber"}};
    // Indexed by the order's code, which starts at 1, so slot 0 stays empty; for example, code 2
    // (Site) gives "Site".
    const QString orderCaptions[] = {QString(), QStringLiteral("Title"), QStringLiteral("Site"),
                                     QStringLiteral("Closing Time - Ascending"), QStringLiteral("Item Number"),
                                     QStringLiteral("Closing Time - Descending")};
    for (const auto& [order, name] : orderItems) {
        QAction* item = menuItem(orderBy, name, orderCaptions[int(order)], [this, order = order] { chooseOrder(order); });
        item->setCheckable(true);
        orders->addAction(item);
        // orderItems_ is indexed by code as well, so tabChanged can reach an item straight from a
        // SortOrder.
        orderItems_[size_t(order)] = item;
    }
    QMenu* zone = menu(options, "mnuTimeZone", QStringLiteral("&Time Zone"));
    auto* zones = new QActionGroup(this);
    easternItem_ = menuItem(zone, "mnuEastern", QStringLiteral("Eastern Time"), [this] { chooseTimeZone(false); });
    pacificItem_ = menuItem(zone, "mnuPacific", QStringLiteral("Pacific Time"), [this] { chooseTimeZone(true); });
    for (QAction* item : {easternItem_, pacificItem_}) {
        item->setCheckable(true);
        zones->addAction(item);
    }
    // Eastern starts checked, matching the initial closing-date caption.
    easternItem_->setChecked(true);

    QMenu* categories = topMenu("mnuCategories", QStringLiteral("&Categories"));
    const std::tuple<const char*, const char*, Site> categoryItems[] = {
        {"mnuAmazonCategories", "Update Amazon Categories", Site::Amazon},
        {"mnuEbayCategories", "Update eBay Categories", Site::EBay},
        {"mnuUauctionCategories", "Update uAuction Categories", Site::UAuction},
        {"mnuShoporiumCategories", "Update Shoporium Categories", Site::Shoporium}};
    for (const auto& [name, caption, s] : categoryItems)
        menuItem(categories, name, QString::fromLatin1(caption), [this, s = s] { commands_.updateCategories(s); });

    QMenu* goTo = topMenu("mnuGoToSite", QStringLiteral("&Go to Site"));
    // Each entry names a settings host key and a path; the address opened is the host's URL from
    // settings followed by that path.
    const std::tuple<const char*, const char*, const char*, const char*> siteItems[] = {
        {"mnuGoAmazon", "Amazon", Settings::kAmazonAuctionsHost, "/"},
        {"mnuGoEbay", "eBay", Settings::kEbayHomeHost, "/"},
        {"mnuGoShoporium", "Shoporium", Settings::kShoporiumHost, "/join/"},
        {"mnuGoUAuction", "uAuction", Settings::kUAuctionHost, "/"}};
    for (const auto& [name, caption, host, path] : siteItems)
        menuItem(goTo, name, QString::fromLatin1(caption), [this, host = host, path = path] {
            browser_.OpenUrl(state_.settings.hostUrl(QString::fromLatin1(host)) + QLatin1String(path));
        });

    QMenu* help = topMenu("mnuHelp", QStringLiteral("&Help"));
    menuItem(help, "mnuUserManual", QStringLiteral("User Manual"), [this] { browser_.openUserManual(); });
    menuItem(help, "mnuAbout", QStringLiteral("About Vendelo"), [this] {
        // The About dialog is modal and lives on the stack for the length of exec.
        FRMabout about(state_.settings.value(QString::fromLatin1(Settings::kProductWebSite)), this);
        about.exec();
    });
}

// Valid only because tab indexes equal View values.
View FRMmain::currentView() const { return View(SSTab1->currentIndex()); }

void FRMmain::tabChanged(int index)
{
    const View view = View(index);
    // Checks the tab's remembered order even when that order is one the tab disables, since
    // chooseOrder stores every choice.
    orderItems_[size_t(views_->sortOrder(view))]->setChecked(true);
    // The items enabled on a tab are exactly the orders that re-sort its view.
    for (int code = 1; code <= 5; ++code)
        orderItems_[size_t(code)]->setEnabled(views::orderApplies(SortOrder(code), view));
}

void FRMmain::chooseOrder(SortOrder order)
{
    // Checked here too, because chooseOrder can also be reached from code and not only through a
    // click.
    orderItems_[size_t(order)]->setChecked(true);
    views_->chooseOrder(currentView(), order);
}

void FRMmain::chooseTimeZone(bool pacific)
{
    (pacific ? pacificItem_ : easternItem_)->setChecked(true);
    const ClosingTime zone = pacific ? ClosingTime::pacific() : ClosingTime::eastern();
    // Captions change before the rebuild; setCaption only signals a header change and does not
    // touch rows.
    for (View v : {View::CurrentAuctions, View::Sold, View::Unsold})
        models_[size_t(v)]->setCaption(kClosingDateColumn, closingDateCaption(zone));
    views_->setTimeZone(zone);
    // Runs the tab logic again to reapply the current tab's order items.
    tabChanged(SSTab1->currentIndex());
}

std::optional<db::Bookmark> FRMmain::selectedBookmark(View view) const
{
    const QModelIndexList rows = grid(view)->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return std::nullopt;
    // The grid row goes through the model to the held row's bookmark, so deleted rows hidden from
    // the grid do not shift it.
    return models_[size_t(view)]->bookmarkAt(rows.first().row());
}

bool FRMmain::selectListing(View view, const QString& missing)
{
    // True only when the view's record set is now positioned on the selected row; an empty view or
    // a missing selection gives false.
    return views_->positionOn(view, selectedBookmark(view), missing, ui_) == MainViews::Outcome::Done;
}

void FRMmain::setSiteExchangeCommandsEnabled(bool enabled)
{
    // Found by the object names set in buildTabs and buildMenus; the View buttons and the sold and
    // unsold Relist and Remove buttons are not listed and keep their state.
    static const char* const kButtons[] = {"CMDsubmitAll",   "CMDsubmitOne",       "CMDdeleteListing", "CMDaddItem",
                                           "CMDeditItem",    "CMDendAuction",      "CMDmoveAuction",   "CMDupdateStatus",
                                           "cmdRelistMallItem", "cmdMoveMallItem", "cmdMoveMallItemSold", "cmdRemoveItem"};
    static const char* const kMenuItems[] = {"mnuAmazonCategories", "mnuEbayCategories",
                                             "mnuUauctionCategories", "mnuShoporiumCategories"};
    // A name not found is skipped quietly.
    for (const char* name : kButtons)
        if (auto* b = findChild<QPushButton*>(QString::fromLatin1(name)))
            b->setEnabled(enabled);
    for (const char* name : kMenuItems)
        if (auto* item = findChild<QAction*>(QString::fromLatin1(name)))
            item->setEnabled(enabled);
}

void FRMmain::runViewCommand(ViewCommand command)
{
    // The selection is read from the rule's own view grid, which may not be the current tab.
    views_->run(command, selectedBookmark(ruleOf(command).view), ui_, commands_);
}

void FRMmain::exportListings(View view)
{
    const bool sold = view == View::Sold;
    const QString path = QFileDialog::getSaveFileName(
        this, sold ? QStringLiteral("Export Sold Listings") : QStringLiteral("Export Unsold Listings"),
        QDir::home().filePath(sold ? QStringLiteral("sold-listings.csv") : QStringLiteral("unsold-listings.csv")),
        QStringLiteral("CSV files (*.csv);;All files (*)"));
    // An empty path means the dialog was cancelled.
    if (path.isEmpty())
        return;
    // The header caption follows the current zone, so the exported column matches the grid's
    // caption.
    const QString error =
        listing_export::exportToFile(view, views_->source(view).recordset(), closingDateCaption(state_.closingTime), path);
    if (!error.isEmpty())
        ui_.showMessage(QStringLiteral("The listings could not be exported.\r\n") + error);
}

void FRMmain::closeEvent(QCloseEvent* event)
{
    // Ending the program closes every editor without its own question: ask once for them all.
    if (commands_.hasUnsavedWork() && !ui_.askYesNo(QString::fromLatin1(kUnsavedWorkQuestion))) {
        event->ignore();
        return;
    }
    event->accept();
    // Emitted only after the close is accepted, so listeners can close the editors without asking
    // about each one.
    Q_EMIT programEnding();
}

}  // namespace vendelo
