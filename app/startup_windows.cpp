#include "app/startup_windows.h"

#include "categories/category_update_window.h"
#include "defaults/defaults_editor_window.h"
#include "editor/listing_editor_window.h"
#include "listings/enter_bidder_information_prompt.h"
#include "listings/listing_actions.h"
#include "listings/main_window.h"
#include "listings/submission_run.h"
#include "sites/amazon/mod_amazon.h"
#include "sites/ebay/ebay_adapter.h"
#include "sites/shoporium/shoporium_adapter.h"
#include "sites/listing_details_window.h"
#include "sites/status_update_run.h"
#include "sites/uauction/uauction_adapter.h"

#include <QPushButton>

#include <algorithm>

#include <QPushButton>
#include <QTableView>

namespace vendelo {

using views::View;

// The editors' window on the main window's views, which exist only once the main window does.
class StartupWindows::MainWindowViews : public ListingViewsAccess {
public:
    FRMmain* main = nullptr;
    db::Recordset& viewRecordset(View view) override { return main->views().source(view).recordset(); }
    std::optional<db::Bookmark> selectedBookmark(View view) override { return main->selectedBookmark(view); }
    void refreshView(View view) override { main->views().source(view).refresh(); }
    const db::Recordset& defaults() override { return main->views().defaults().recordset(); }
};

// The listing preview opens preview.htm in the browser, looked up through the same file.
class StartupWindows::PreviewBrowser : public FileBrowser {
public:
    explicit PreviewBrowser(Browser& browser) : browser_(browser) {}
    void openFileInBrowser(const QString& path) override { browser_.open(QLatin1String(Browser::kPreviewPage), path); }

private:
    Browser& browser_;
};

StartupWindows::StartupWindows(AppState& state, UserInterface& ui, Browser& browser)
    : state_(state), ui_(ui), browser_(browser), views_(std::make_unique<MainWindowViews>()),
      previewBrowser_(std::make_unique<PreviewBrowser>(browser))
{
    for (int formType = 1; formType <= int(editors_.size()); ++formType) {
        editors_[size_t(formType - 1)] = std::make_unique<FRMAddAuctions>(state, ui, *views_, *previewBrowser_);
        editors_[size_t(formType - 1)]->FormType = formType;
    }
}

StartupWindows::~StartupWindows() = default;

void StartupWindows::attach(FRMmain& mainWindow)
{
    main_ = &mainWindow;
    views_->main = &mainWindow;
    siteServices_ = std::make_unique<SiteServices>(SiteServices{state_, mainWindow.Inet, ui_, browser_});
    // The site adapters, each registered by its site code.
    ebay_ = std::make_unique<MODeBay>(*siteServices_, status_);
    setSubmitter(Site::EBay, ebay_.get());
    setEnder(Site::EBay, ebay_.get());
    uAuction_ = std::make_unique<MODuAuction>(*siteServices_, status_);
    setSubmitter(Site::UAuction, uAuction_.get());
    setEnder(Site::UAuction, uAuction_.get());
    amazon_ = std::make_unique<MODamazon>(*siteServices_, status_);
    setSubmitter(Site::Amazon, amazon_.get());
    setEnder(Site::Amazon, amazon_.get());
    setStatusReader(amazon_.get());
    shoporium_ = std::make_unique<MODshoporium>(*siteServices_);
    setSubmitter(Site::Shoporium, shoporium_.get());
    setEnder(Site::Shoporium, shoporium_.get());
}

void StartupWindows::createDetailsWindows()
{
    for (int formType = 1; formType <= int(details_.size()); ++formType) {
        details_[size_t(formType - 1)] = std::make_unique<FRMViewAuctions>(state_);
        details_[size_t(formType - 1)]->FormType = formType;
    }
}

void StartupWindows::closeAll()
{
    for (auto& editor : editors_)
        editor->closeWithoutAsking();
    for (auto& details : details_)
        if (details)
            details->close();
    status_.finish();
}

bool StartupWindows::hasUnsavedWork() const
{
    return std::any_of(editors_.begin(), editors_.end(),
                       [](const auto& editor) { return editor->isVisible() && editor->changed(); });
}

void StartupWindows::showEditor(int formType)
{
    if (formType >= 1 && formType <= int(editors_.size()))
        editor(formType).showEditor();
}

// The details instance shows the current record of its view, which the main window has
// positioned on the selected listing.
void StartupWindows::showDetails(int formType)
{
    static constexpr View kViewOf[] = {View::CurrentAuctions, View::Sold, View::Unsold, View::MallItems};
    if (formType < 1 || formType > int(details_.size()) || !details_[size_t(formType - 1)])
        return;
    details_[size_t(formType - 1)]->showListing(main_->views().source(kViewOf[formType - 1]).recordset());
}

template <typename Run>
void StartupWindows::runSubmission(Run&& run, std::initializer_list<View> refreshAfter)
{
    // While the run waits for a site, window events flow: nothing else may start an exchange,
    // and New Listings (sorted on its tab, or refreshed by an editor's Add, Save or Relist) keeps
    // its rows until the run has ended.
    main_->setSiteExchangeCommandsEnabled(false);
    RecordSource& newListings = main_->views().source(View::NewListings);
    newListings.holdRefreshes();
    SubmissionRun submission({state_, ui_, prompt_, status_, submitters_});
    run(submission);
    newListings.releaseRefreshes();
    for (View view : refreshAfter)
        main_->views().source(view).refresh();
    main_->setSiteExchangeCommandsEnabled(true);
}

void StartupWindows::submitOneListing()
{
    if (!main_->selectListing(View::NewListings, QStringLiteral("You must select an auction to start")))
        return;
    const db::Recordset& selected = main_->views().source(View::NewListings).recordset();
    runSubmission([&selected](SubmissionRun& run) { run.submitOne(selected); },
                  {View::NewListings, View::CurrentAuctions, View::MallItems});
}

void StartupWindows::submitAllListings()
{
    const db::Recordset& newListings = main_->views().source(View::NewListings).recordset();
    if (newListings.recordCount() == 0)
        return;
    runSubmission([&newListings](SubmissionRun& run) { run.submitAll(newListings); },
                  {View::NewListings, View::MallItems, View::CurrentAuctions});
}

namespace {

// The ending and moving actions' window on the main window: its views, its buttons by their
// system names, and the relisting editor (FormType 5).
class ListingActionMainWindow : public ListingActionWindow {
public:
    ListingActionMainWindow(FRMmain& main, FRMAddAuctions& relistEditor) : main_(main), relistEditor_(relistEditor) {}

    db::Recordset& viewRecordset(View view) override { return main_.views().source(view).recordset(); }
    std::optional<db::Bookmark> selectedBookmark(View view) override { return main_.selectedBookmark(view); }
    void refreshView(View view) override { main_.views().source(view).refresh(); }
    const db::Recordset& defaults() override { return main_.views().defaults().recordset(); }

    void setButtonsEnabled(const QStringList& names, bool enabled) override
    {
        for (const QString& name : names)
            if (auto* button = main_.findChild<QPushButton*>(name))
                button->setEnabled(enabled);
    }

    void showRelistEditor(db::Bookmark item) override
    {
        // The editor takes the grid's selected row; the user may have chosen another row while
        // the site was asked, so the item is selected again first.
        QTableView* grid = main_.grid(View::MallItems);
        const auto* model = qobject_cast<const ListingTableModel*>(grid->model());
        for (int row = 0; model && row < model->rowCount(); ++row)
            if (model->bookmarkAt(row) == item) {
                grid->selectRow(row);
                break;
            }
        relistEditor_.showEditor();
    }

private:
    FRMmain& main_;
    FRMAddAuctions& relistEditor_;
};

}  // namespace

// Ending, moving and relisting actions with the buyer prompt.
void StartupWindows::runListingAction(ListingAction action)
{
    ListingActionMainWindow window(*main_, editor(5));
    FRMenterBidderInformation buyerPrompt(ui_, main_);
    ListingActions actions({state_, ui_, prompt_, buyerPrompt, window, enders_});
    actions.run(action);
}

// The status update run. While it waits for a site nothing else may start an exchange, and the
// running listings it reads are not to be viewed, ended or moved.
void StartupWindows::updateAuctions()
{
    auto setEnabled = [this](bool enabled) {
        main_->setSiteExchangeCommandsEnabled(enabled);
        if (auto* view = main_->findChild<QPushButton*>(QStringLiteral("CMDviewAuction")))
            view->setEnabled(enabled);
    };
    auto refresh = [this] {
        for (View view : {View::CurrentAuctions, View::Sold, View::Unsold})
            main_->views().source(view).refresh();
    };
    StatusUpdateRun run({state_, main_->Inet, ui_, amazonStatus_, setEnabled, refresh});
    run.run(main_->views().source(View::CurrentAuctions).recordset());
}

// The category refresh of one site with the changes window. The main window stays hidden for
// the whole run, so no other command can start meanwhile; it comes back when the user closes
// the changes window.
void StartupWindows::updateCategories(Site site)
{
    if (!categoryUpdate_)
        categoryUpdate_ = std::make_unique<frmCategoryUpdate>(main_);
    categories::refreshCategories(site, state_, main_->Inet, ui_, *categoryUpdate_);
}

// The defaults editor, shown modally; it refreshes the main window's defaults row after a save.
void StartupWindows::editDefaults()
{
    FRMeditDefaults editor(state_, ui_, main_->views().defaults(), main_);
    editor.editDefaults();
}

}  // namespace vendelo
