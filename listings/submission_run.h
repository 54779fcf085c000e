#pragma once

#include "listings/session_credentials.h"

#include <array>

namespace vendelo {

// A site adapter's submit procedure: takes the record set positioned on the listing, posts it,
// and writes the site's answer into the listing through that record set. Returns non-zero when
// the run goes on with this site, zero when the site is stopped for the rest of the run.
class ListingSubmitter {
public:
    virtual ~ListingSubmitter() = default;
    virtual int submit(db::Recordset& listing) = 0;
};

// The progress window as a run sees it.
class SubmissionProgress {
public:
    virtual ~SubmissionProgress() = default;
    // Clears the stop flag and shows the window.
    virtual void start() = 0;
    virtual void setAction(const QString& text) = 0;  // lblCaption1
    virtual void setTitle(const QString& title) = 0;  // lblCaption2
    // stopSubmitting: the user pressed Stop or closed the window.
    virtual bool stopRequested() const = 0;
    virtual void finish() = 0;
};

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
