#pragma once

#include "sandbox/sandbox.h"

#include <ctime>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace vendelo::sandbox {

// Amazon auctions: a signed-in state kept in a session cookie, the auction-new form, the submit
// post, the three-page cancel and the glance and bid-history pages, with each auction's state
// kept so that a whole rehearsal works. The session path segments (the last path segment) may
// be anything. Pages that change something require the session cookie; without it they answer
// with kSignedOutPage. The glance and bid-history pages are public.
//
// Sign-in host:
//   GET  /exec/varzea/account-existing/login/SEG?sign-out=1     ends the session, expires the cookie
//   POST /exec/varzea/account-existing/credit-card/SEG         email=&password= (any password but
//                                                              kRefusedPassword) sets the cookie
//   GET  /exec/varzea/auction-new/ref=a_h_tn_syi/SEG           the form with a fresh pair of exchange IDs
//   POST /exec/varzea/new-auction-submit/SEG                   places the auction
// Auctions host:
//   GET  /exec/varzea/edit-auction/LINK/SEG                    the seller's edit page with the user token
//   POST /exec/varzea/cancel-auction/SEG                       asks for a reason
//   POST /exec/varzea/cancel-auction-notification/SEG          cancels the auction
//   GET  /exec/varzea/ts/auction-glance/LINK/SEG               a single-item auction's page
//   GET  /exec/varzea/ts/auction-bid-history/LINK/SEG          a multiple-item auction's bids
// Control API, for a person rehearsing:
//   POST /control/amazon/bid?auction=ID&bidder=NAME&amount=12.50[&quantity=N]
//   POST /control/amazon/close?auction=ID
class AmazonPages : public SitePages {
public:
    static constexpr char kCookieName[] = "session-id";
    static constexpr char kRefusedPassword[] = "wrong";
    static constexpr char kSignedOutPage[] =
        "<html><head><title>Sign In</title></head><body>Please sign in to continue.</body></html>";

    struct Bid {
        std::string bidder;
        long long cents = 0;
        long long quantity = 1;
    };
    enum class State { Running, Closed, Canceled };
    struct Auction {
        std::string auctionId;  // the ID the seller sees
        std::string link;       // the exchange number in Amazon's page paths
        std::string seller;     // the e-mail address that placed it
        std::string userToken;  // the edit page's token
        std::map<std::string, std::string> form;  // the submit post's fields, decoded
        long long quantity = 1;
        long long minBidCents = 0;
        long long reserveCents = 0;
        std::string endTime;  // as the submit answer states it
        State state = State::Running;
        std::vector<Bid> bids;
    };

    void addRoutes(Sandbox& sandbox) override;
    void reset() override;

    // For tests, under the sandbox's lock.
    const std::vector<Auction>& auctions() const { return auctions_; }
    Auction* auction(const std::string& auctionId);
    bool placeBid(const std::string& auctionId, const Bid& bid);
    bool close(const std::string& auctionId);
    // The session cookies handed out by sign-in, oldest first.
    const std::vector<std::string>& issuedSessions() const { return issuedSessions_; }
    // "Now", from which closing times are counted; the system clock unless a test sets one.
    std::function<std::time_t()> clock = [] { return std::time(nullptr); };

private:
    std::string userOf(const httplib::Request& request) const;
    Auction* auctionByLink(const std::string& link);
    void submit(const httplib::Request& request, httplib::Response& response);
    std::string glancePage(const Auction& auction) const;
    std::string bidHistoryPage(const Auction& auction) const;

    std::map<std::string, std::string> sessions_;  // session id -> e-mail address
    std::vector<std::string> issuedSessions_;
    std::set<std::pair<std::string, std::string>> issuedForms_;  // exchange ID, exchange item ID
    std::vector<Auction> auctions_;
    int counter_ = 0;
};

}  // namespace vendelo::sandbox
