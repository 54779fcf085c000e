#pragma once

#include "sandbox/sandbox.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace vendelo::sandbox {

// The pages that show a running listing's state: eBay's item page and Dutch bid page, and
// uAuction's item page and bid page, drawn from listings a test (or a person rehearsing) sets up.
//   GET /aw-cgi/eBayISAPI.dll?MfcISAPICommand=ViewItem&item=N   eBay item page
//   GET /aw-cgi/eBayISAPI.dll?ViewBidsDutchHighBidder&item=N    eBay Dutch bid page
//   GET /cgi-bin/showitem?id=N                                  uAuction item page
//   GET /cgi-bin/showbids?id=N                                  uAuction bid page
// A request for an item that was never set up is left to the other routes (or "Not Found").
//
// Control API: POST /control/status?site=ebay|uauction&item=N with any of
//   quantity=Q  bids=B  price=$P  bidder=NAME  link=usermail|mailto|both
//   winners=alice:2,bob:1  ended=1  deleted=1  fault=empty|500|database  bidfault=...
// sets that listing up from scratch (unnamed values take the defaults of Listing).
class StatusPages : public SitePages {
public:
    enum class Fault { None, Empty, ServerError, DatabaseError };
    // How eBay links the high bidder: to the user-mail service, to a mailto address, or both
    // (the high bid shown twice, the mailto row first).
    enum class HighBidLink { UserMail, Mailto, Both };

    struct Listing {
        int quantity = 1;
        int bids = 0;
        std::string price = "$10.00";  // current bid; for a Dutch auction the lowest successful bid
        std::string highBidder;
        HighBidLink link = HighBidLink::UserMail;
        std::vector<std::pair<std::string, int>> winners;  // a Dutch auction's winning bidders
        bool ended = false;
        bool deleted = false;
        Fault itemFault = Fault::None;  // how the item page answers
        Fault bidFault = Fault::None;   // how the bid page answers
        std::string endsAt = "05/01/03 10:00:00";
    };

    void addRoutes(Sandbox& sandbox) override;
    void reset() override;

    // Set up by a test; each takes the sandbox's lock.
    void setEbay(const std::string& item, Listing listing);
    void setUAuction(const std::string& item, Listing listing);

    // The listing pages of eBay and uAuction tell these pages of each listing they place and
    // end, so that a whole rehearsal can follow them. A placed listing shows as running at its
    // starting price with no bids until a test sets it otherwise; a listing a test set up
    // already is left as it is. Call under the sandbox's lock (from a page handler).
    void placedOnEbay(const std::string& item, const std::string& price, int quantity, const std::string& endsAt);
    void placedOnUAuction(const std::string& item, const std::string& price, int quantity);
    void endedOnEbay(const std::string& item);
    void endedOnUAuction(const std::string& item);
    // The status pages installed in a sandbox, or null when it has none.
    static StatusPages* of(Sandbox& sandbox);

private:
    Sandbox* sandbox_ = nullptr;
    std::map<std::string, Listing> ebay_;
    std::map<std::string, Listing> uauction_;
};

}  // namespace vendelo::sandbox
