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
class SubmissionRun {
public:
    explicit SubmissionRun(SubmissionServices services) : s_(services) {}

    // The listing is the view's record set positioned on the selected row.
    void submitOne(db::Recordset& listing);
    // Visits the view's rows in its order; a site whose check fails, whose password stays
    // empty or whose adapter returns zero is stopped for the rest of the run.
    void submitAll(db::Recordset& view);

    static QString notSupportedMessage(Site site);

private:
    // The per-listing step; false when the listing's site is to be stopped.
    bool submitListing(db::Recordset& listing, const db::Recordset& defaults);
    bool checkDefaults(Site site, const db::Recordset& defaults);

    SubmissionServices s_;
};

}  // namespace vendelo
