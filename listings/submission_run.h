#pragma once

#include "listings/session_credentials.h"
#include "sites/site_adapter.h"

#include <array>

namespace vendelo {

struct SubmissionServices {
    AppState& state;
    UserInterface& ui;
    PasswordPrompt& prompt;
    SubmissionProgress& progress;
    // By site code; a site without an adapter in this version is null.
    std::array<ListingSubmitter*, kSiteCount> submitters{};
};

// "Submit One Listing" and "Submit All Listings" over the new listings view. The caller
// disables the commands that could start another site exchange and refreshes the views after.
//
// While an adapter waits for a site, window events run, and something may refresh the view
// under the run. So the run works on its own copy of the view's rows, taken when it starts, and
// positions that copy on each listing right before it hands the listing to the adapter.
class SubmissionRun {
public:
    explicit SubmissionRun(SubmissionServices services) : s_(services) {}

    // The listing is the one the view's record set is positioned on.
    void submitOne(const db::Recordset& view);
    // Visits the view's rows in its order as it is when the run starts; a site whose check
    // fails, whose password stays empty or whose adapter returns zero is stopped for the rest of
    // the run.
    void submitAll(const db::Recordset& view);

    static QString notSupportedMessage(Site site);
    // Asked before a listing whose last final post got no answer is sent again; No skips it.
    static QString resendQuestion(Site site);

private:
    // The per-listing step; false when the listing's site is to be stopped.
    bool submitListing(db::Recordset& listing, const db::Recordset& defaults);
    // The listing's site; nothing for a Null or unknown code, whose listing is left alone.
    static std::optional<Site> siteOf(const db::Recordset& listing);
    bool checkDefaults(Site site, const db::Recordset& defaults);

    SubmissionServices s_;
};

}  // namespace vendelo
