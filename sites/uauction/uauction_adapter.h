#pragma once

#include "sites/site_adapter.h"

namespace vendelo {

// MODuAuction: places a listing on uAuction in two steps (the listing form, then the acceptance
// of the preview uAuction answers with) and ends a running uAuction listing early.
class MODuAuction : public ListingSubmitter, public ListingEnder {
public:
    MODuAuction(SiteServices& services, SubmissionProgress& progress);

    static constexpr char kUnableToConnect[] = "Unable to connect to uAuction";
    static constexpr char kAddError[] = "An error has occured while adding your auction to uAuction.";
    static constexpr char kEndError[] = "An error has occured while ending your auction on uAuction.";

    // The listing is the record set of the new listings view, positioned on it. True when it was
    // placed, and also after a site error or a category that is gone (the run goes on with the
    // next uAuction listing); false after no answer or Stop during the listing post.
    bool SubmitListing(db::Recordset& listing);
    // Ends the running listing; true when uAuction confirmed it and `closed` was stored.
    bool EndListing(const QString& itemNumber, db::Recordset& listing);

    int submit(db::Recordset& listing) override { return SubmitListing(listing) ? 1 : 0; }
    bool end(const QString& itemNumber, db::Recordset& listing) override { return EndListing(itemNumber, listing); }

private:
    Credentials& account();
    QString host() const;
    void reportError(const QString& message, const QString& answer);

    SiteServices& s_;
    SubmissionProgress& progress_;
};

}  // namespace vendelo
