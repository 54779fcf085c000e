#pragma once

#include "sandbox/sandbox.h"

#include <chrono>
#include <map>
#include <string>

namespace vendelo::sandbox {

// One listing at the imitation of uAuction, as its form sent it (values decoded, bytes as sent).
struct UAuctionListing {
    std::string seller;  // EMAIL
    std::string title;
    std::string price;
    int quantity = 1;  // QUANTITY with MULTIPLE=Yes, else 1
    std::string reservePrice;  // "" without RESERVE=Yes
    std::string pictureUrl;    // "" without PICTURE=Yes
    std::string description;
    std::string shipFrom;
    int length = 0;  // days
    std::string category;
    std::string subcategory;  // the value of SUB<category>
    std::string closes;       // the closing time as the pages show it, "8/15/99 9:30:00 PM EST"
    bool ended = false;
};

// The imitation of uAuction's listing and ending:
//   POST /cgi-bin/additem        the listing form; answers the preview with the hidden listing key
//                                (TEMP) and "Date Auction Ends", or an error page
//   POST /cgi-bin/acceptlisting  TEMP=key; places the listing: "<BLOCKQUOTE>Your Item # is N<BR>"
//   POST /cgi-bin/end            EMAIL, PASSWORD, ITEM; "Your Auction Has Been Ended"
// Any e-mail address is an account; its password is kPassword. The state is kept per item, for
// the item and bid pages to read.
class StatusPages;

class UAuctionPages : public SitePages {
public:
    static constexpr char kPassword[] = "rehearse";
    static constexpr int kFirstItemNumber = 1000001;

    void addRoutes(Sandbox& sandbox) override;
    void reset() override;

    // The moment closing times count from: the system clock unless a test sets one.
    void setNow(std::chrono::system_clock::time_point now) { now_ = now; }
    // Eastern standard time as uAuction shows it: "8/15/99 9:30:00 PM EST".
    static std::string easternTime(std::chrono::system_clock::time_point when);

    // Placed listings by item number, and previews waiting for acceptance by listing key.
    std::map<std::string, UAuctionListing> items;
    std::map<std::string, UAuctionListing> previews;

private:
    std::chrono::system_clock::time_point now() const;

    StatusPages* status_ = nullptr;  // told of each listing placed and ended

    std::chrono::system_clock::time_point now_{};
    int nextItem_ = kFirstItemNumber;
    int nextKey_ = 1;
};

}  // namespace vendelo::sandbox
