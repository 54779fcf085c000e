#include "app/startup_windows.h"

#include "categories/category_update_window.h"
#include "defaults/defaults_editor_window.h"
#include "editor/listing_editor_window.h"
#include "listings/main_window.h"
#include "listings/submission_run.h"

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
}

void StartupWindows::closeAll()
{
    for (auto& editor : editors_)
        editor->closeWithoutAsking();
    status_.finish();
}

void StartupWindows::notAvailable() { ui_.showMessage(QString::fromLatin1(kNotAvailable)); }

void StartupWindows::showEditor(int formType)
{
    if (formType >= 1 && formType <= int(editors_.size()))
        editor(formType).showEditor();
}

// The listing details instances (FormType 1 to 4) take this over.
void StartupWindows::showDetails(int) { notAvailable(); }

template <typename Run>
void StartupWindows::runSubmission(Run&& run, std::initializer_list<View> refreshAfter)
{
    // While the run waits for a site, window events flow: nothing else may start an exchange.
    main_->setSiteExchangeCommandsEnabled(false);
    SubmissionRun submission({state_, ui_, prompt_, status_, submitters_});
    run(submission);
    for (View view : refreshAfter)
        main_->views().source(view).refresh();
    main_->setSiteExchangeCommandsEnabled(true);
}

void StartupWindows::submitOneListing()
{
    if (!main_->selectListing(View::NewListings, QStringLiteral("You must select an auction to start")))
        return;
    runSubmission([this](SubmissionRun& run) { run.submitOne(main_->views().source(View::NewListings).recordset()); },
                  {View::NewListings, View::CurrentAuctions, View::MallItems});
}

void StartupWindows::submitAllListings()
{
    db::Recordset& newListings = main_->views().source(View::NewListings).recordset();
    if (newListings.recordCount() == 0)
        return;
    runSubmission([&newListings](SubmissionRun& run) { run.submitAll(newListings); },
                  {View::NewListings, View::MallItems, View::CurrentAuctions});
}

// Ending, moving and relisting actions with the buyer prompt.
void StartupWindows::runListingAction(ListingAction) { notAvailable(); }

// The status update run.
void StartupWindows::updateAuctions() { notAvailable(); }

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
