#pragma once

#include "sites/ebay/ebay_requests.h"
#include "sites/site_adapter.h"

#include <optional>

namespace vendelo {

// MODeBay: places a listing on eBay (as a new listing, or as a relist of an earlier unsold one)
// and ends a running one early. It keeps nothing between calls: what it needs comes from the
// listing, the Defaults row and the session credentials, and what it learns goes into the listing.
class MODeBay : public ListingSubmitter, public ListingEnder {
public:
    static constexpr char kSubmitError[] = "An error has occured while submitting your auction to eBay.";
    static constexpr char kEndError[] = "An error has occured while ending your auction on eBay.";
    static constexpr char kNoConnection[] = "Unable to connect to eBay";
    static constexpr char kRelisting[] = "Relisting Auction on eBay";
    static constexpr char kRelistFailed[] = "Relist Failed Submitting Auction to eBay";

    MODeBay(SiteServices& services, SubmissionProgress& progress) : s_(services), progress_(progress) {}

    // The listing is a record set positioned on a new eBay listing. True when the run may go on
    // with further eBay listings (the listing was placed, the site refused it, or its category is
    // gone); false when eBay could not be reached or the user pressed Stop during the verify post.
    bool SubmitListing(db::Recordset& listing);
    // The listing is a record set positioned on a running eBay listing whose ItemNumber is
    // itemNumber. True when eBay confirmed the ending and the record was saved.
    bool EndListing(const QString& itemNumber, db::Recordset& listing);

    int submit(db::Recordset& listing) override { return SubmitListing(listing) ? 1 : 0; }
    bool end(const QString& itemNumber, db::Recordset& listing) override { return EndListing(itemNumber, listing); }

private:
    std::optional<ebay::CategoryChoice> categoryOf(const db::Recordset& listing);
    qint64 regionNumber(const db::Recordset& defaults);
    std::optional<ebay::Relist> requestRelist(const QString& oldItem);
    // Stores what a placed listing starts with; false when the record could not be saved.
    bool storePlaced(db::Recordset& listing, const QString& itemNumber, const QString& itemPage, bool relist);
    bool saveOrSay(db::Recordset& listing, const QString& itemNumber);
    Credentials& session() { return s_.state.credentialsOf(Site::EBay); }
    QString host(const char* setting) const { return s_.state.settings.value(QString::fromLatin1(setting)); }

    SiteServices& s_;
    SubmissionProgress& progress_;
};

}  // namespace vendelo
