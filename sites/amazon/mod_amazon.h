#pragma once

#include "sites/amazon/amazon_requests.h"
#include "sites/category_lookup.h"
#include "sites/site_adapter.h"

#include <optional>

namespace vendelo {

// The protocol module for Amazon auctions (site code 2). Amazon keeps the signed-in state in the
// cookies that the transport holds for the run, so every operation signs out first to start
// from a known state, and a successful submit or cancel signs out again at its end. Amazon's
// pages name an auction by an exchange number that differs from the auction ID the seller sees;
// the AmazonHack table maps the one to the other while the auction runs.
class MODamazon : public ListingSubmitter, public ListingEnder, public ListingStatusReader {
public:
    static constexpr char kCommunicationError[] = "Error communicating with Amazon";
    static constexpr char kSignInFailed[] = "Error Logging into Amazon";
    static constexpr const char* kCategoryGone = kCategoryNoLongerValid;
    static constexpr char kUnableToConnect[] = "Unable to connect to Amazon";
    static constexpr char kSubmitFailed[] = "An error has occured while submitting your auction to Amazon.";
    static constexpr char kEndFailed[] = "An error has occured while ending your auction.";
    static constexpr char kExchangeUnknown[] = "Vendelo cannot end this auction: its Amazon exchange number is not known.";

    MODamazon(SiteServices& services, SubmissionProgress& progress);

    // Signs out of Amazon; the answer is not looked at.
    void SignOut();
    // Signs in with the Amazon session credentials; true when Amazon thanks for signing in.
    bool SignIn();
    // Places the listing of the new listings view's record set on Amazon and stores its auction
    // ID, closing time and exchange number. False when it was not placed; the submission run
    // then sends no further Amazon listing.
    bool SubmitListing(db::Recordset& listing);
    // Cancels the running auction through Amazon's three-page cancel dialogue and closes the listing.
    bool EndListing(const QString& itemNumber, db::Recordset& listing);
    // Reads the running auction's glance or bid-history page into the listing. False when Amazon
    // gave no answer or its page lacked a marker: the status run then reads no further Amazon
    // listing. A listing whose exchange number is not known is left as it was, and true lets the
    // run go on.
    bool ReadStatus(db::Recordset& listing);

    int submit(db::Recordset& listing) override { return SubmitListing(listing) ? 1 : 0; }
    bool end(const QString& itemNumber, db::Recordset& listing) override { return EndListing(itemNumber, listing); }
    bool readStatus(db::Recordset& listing) override { return ReadStatus(listing); }

private:
    QString signInHost() const;
    QString auctionsHost() const;
    amazon::PathSegments segments() const;
    Credentials& session();
    void message(const char* text);
    // The exchange number of a running auction, by its auction ID; nothing without an AmazonHack row.
    std::optional<QString> exchangeLink(const QString& auctionId);
    // Deletes the AmazonHack row of an auction that has ended; tells the user when no row went.
    void forgetExchangeLink(const QString& auctionId);
    // The fields of the submit post that come from the listing, the defaults and the credentials.
    amazon::SubmitFields submitFields(const db::Recordset& listing, const db::Recordset& defaults);
    // Tells the user that a listing's record could not be written; false for the caller to return.
    bool storeFailed(const QString& what, const db::Error& error);

    SiteServices& s_;
    SubmissionProgress& progress_;
};

}  // namespace vendelo
