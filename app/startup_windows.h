#pragma once

#include "core/browser.h"
#include "core/user_interface.h"
#include "editor/listing_views_access.h"
#include "listings/listing_commands.h"
#include "listings/password_prompt.h"
#include "listings/status_window.h"
#include "sites/site_adapter.h"

#include <array>
#include <memory>

namespace vendelo {

class FRMAddAuctions;
class FRMmain;
class MODeBay;
class MODshoporium;
class MODuAuction;
class MODamazon;
class FRMViewAuctions;
class frmCategoryUpdate;

// The window instances and runs that start-up creates for the main window's commands: the five
// listing editor instances, the submission run with its progress window and password prompt,
// the site adapters, the listing details instances, the ending and moving actions, the status
// update, the category refreshes and the defaults editor.
class StartupWindows : public ListingCommands {
public:
    // Creates the five listing editor instances with their FormType 1 to 5.
    StartupWindows(AppState& state, UserInterface& ui, Browser& browser);
    ~StartupWindows() override;

    // Creates the four listing details instances with their FormType 1 to 4.
    void createDetailsWindows();
    FRMViewAuctions* details(int formType) { return details_[size_t(formType - 1)].get(); }
    // Amazon's status reading for "Update Auctions"; null leaves Amazon listings alone.
    void setStatusReader(ListingStatusReader* amazon) { amazonStatus_ = amazon; }

    // The main window whose views the editors and runs work on; set once it exists.
    void attach(FRMmain& mainWindow);
    // Closes every window the instances have open, without their questions: the program ends.
    void closeAll();

    FRMAddAuctions& editor(int formType) { return *editors_[size_t(formType - 1)]; }
    FRMstatus& progressWindow() { return status_; }
    FRMpassword& passwordPrompt() { return prompt_; }

    // The site adapters by site code, created when the main window (with the transport) is
    // attached. A test puts a scripted adapter in a site's place; null means the site has none.
    void setSubmitter(Site site, ListingSubmitter* submitter) { submitters_[size_t(site)] = submitter; }
    void setEnder(Site site, ListingEnder* ender) { enders_[size_t(site)] = ender; }

    void showEditor(int formType) override;
    void showDetails(int formType) override;
    void submitOneListing() override;
    void submitAllListings() override;
    void runListingAction(ListingAction action) override;
    void updateAuctions() override;
    void updateCategories(Site site) override;
    void editDefaults() override;
    bool hasUnsavedWork() const override;

private:
    class MainWindowViews;
    class PreviewBrowser;

    // Runs a submission with the commands that could start another site exchange disabled,
    // then refreshes the views whose rows it moved.
    template <typename Run>
    void runSubmission(Run&& run, std::initializer_list<views::View> refreshAfter);

    AppState& state_;
    UserInterface& ui_;
    Browser& browser_;
    FRMmain* main_ = nullptr;
    std::unique_ptr<MainWindowViews> views_;
    std::unique_ptr<PreviewBrowser> previewBrowser_;
    std::array<std::unique_ptr<FRMAddAuctions>, 5> editors_;
    FRMpassword prompt_;
    FRMstatus status_;
    std::unique_ptr<SiteServices> siteServices_;
    std::unique_ptr<MODuAuction> uAuction_;
    std::unique_ptr<MODshoporium> shoporium_;
    std::unique_ptr<MODeBay> ebay_;
    std::array<ListingSubmitter*, kSiteCount> submitters_{};
    std::array<ListingEnder*, kSiteCount> enders_{};
    std::unique_ptr<MODamazon> amazon_;
    std::array<std::unique_ptr<FRMViewAuctions>, 4> details_;
    ListingStatusReader* amazonStatus_ = nullptr;
    // frmCategoryUpdate, created on the first category refresh and reused.
    std::unique_ptr<frmCategoryUpdate> categoryUpdate_;
};

}  // namespace vendelo
