/*
 * Imitates uAuction's two-step listing and its ending form. additem checks the form, works out the
 * closing time from now() and the chosen length, and stores the listing as a preview under a "UA"
 * key that the reply carries. acceptlisting moves that preview into items under the next item
 * number, and end marks a seller's item ended. Placing and ending are also reported to the
 * sandbox's status pages when they are installed, so their item and bid pages follow the same
 * listings.
 */
#include "sandbox/uauction_pages.h"

#include "sandbox/status_pages.h"

#include <cstdio>
#include <ctime>

namespace vendelo::sandbox {

namespace {

// Escapes the four HTML-special characters; single quotes pass through unchanged.
std::string escaped(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

void answer(httplib::Response& response, const std::string& body)
{
    response.set_content("<HTML><HEAD><TITLE>uAuction</TITLE></HEAD><BODY>\n" + body + "\n</BODY></HTML>\n", "text/html");
}

void errorPage(httplib::Response& response, const std::string& reason)
{
    answer(response, "<H2>There was a problem with your request</H2>\n<P>" + escaped(reason) + "</P>");
}

// A whole number, or -1.
int wholeNumber(const std::string& text)
{
    // Allowing at most nine digits keeps std::stoi within int's range (at most 999999999). Signs,
    // spaces and points are refused, so "14" gives 14 while "", "-3" and "2.5" give -1.
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
        return -1;
    return std::stoi(text);
}

bool isAmount(const std::string& text)
{
    const auto point = text.find('.');
    const std::string whole = text.substr(0, point);
    // Without a point only the whole part is checked, with "1" standing in for the fraction. "10"
    // and "10.50" pass; "10." and ".50" fail on an empty side.
    const std::string fraction = point == std::string::npos ? "1" : text.substr(point + 1);
    return wholeNumber(whole) >= 0 && wholeNumber(fraction) >= 0;
}

}  // namespace

std::string UAuctionPages::easternTime(std::chrono::system_clock::time_point when)
{
    // Shifts by a fixed five hours and reads the result as UTC, so the text is always standard
    // time. For example, 02:30 UTC becomes 9:30:00 PM of the day before.
    const std::time_t eastern = std::chrono::system_clock::to_time_t(when - std::chrono::hours(5));
    std::tm t{};
    gmtime_r(&eastern, &t);
    // Hour 0 shows as 12 AM and hour 12 as 12 PM. The year keeps two digits, so 2003 prints as
    // "03".
    const int hour12 = t.tm_hour % 12 == 0 ? 12 : t.tm_hour % 12;
    char text[64];
    std::snprintf(text, sizeof text, "%d/%d/%02d %d:%02d:%02d %s EST", t.tm_mon + 1, t.tm_mday, t.tm_year % 100, hour12,
                  t.tm_min, t.tm_sec, t.tm_hour < 12 ? "AM" : "PM");
    return text;
}

std::chrono::system_clock::time_point UAuctionPages::now() const
{
    // A zero time_point means no test time was set, so setNow with the clock's epoch behaves as if
    // unset.
    return now_ == std::chrono::system_clock::time_point{} ? std::chrono::system_clock::now() : now_;
}

void UAuctionPages::reset()
{
    items.clear();
    previews.clear();
    nextItem_ = kFirstItemNumber;
    nextKey_ = 1;
    now_ = {};
}

void UAuctionPages::addRoutes(Sandbox& sandbox)
{
    status_ = StatusPages::of(sandbox);
    sandbox.addRoute("POST", "/cgi-bin/additem", [this](const httplib::Request& request, httplib::Response& response) {
        const auto value = [&](const char* name) { return request.get_param_value(name); };
        if (value("EMAIL").empty() || value("PASSWORD") != kPassword)
            return errorPage(response, "The e-mail address or password you entered is not valid.");
        UAuctionListing listing;
        listing.seller = value("EMAIL");
        listing.title = value("TITLE");
        listing.price = value("PRICE");
        listing.description = value("DESCRIPTION");
        listing.shipFrom = value("SHIPFROM");
        // A missing or non-numeric LENGTH becomes -1 and fails the 2-to-14-day check below.
        listing.length = wholeNumber(value("LENGTH"));
        listing.category = value("CATEGORY");
        if (listing.title.empty())
            return errorPage(response, "Please enter a title for your auction.");
        if (!isAmount(listing.price))
            return errorPage(response, "Please enter a valid starting price.");
        if (listing.length < 2 || listing.length > 14)
            return errorPage(response, "Auctions run from 2 to 14 days.");
        if (value("MULTIPLE") == "Yes") {
            listing.quantity = wholeNumber(value("QUANTITY"));
            if (listing.quantity < 2)
                return errorPage(response, "A multiple-item auction needs a quantity of 2 or more.");
        }
        if (value("RESERVE") == "Yes") {
            listing.reservePrice = value("RESERVEPRICE");
            if (!isAmount(listing.reservePrice))
                return errorPage(response, "Please enter a valid reserve price.");
        }
        if (value("PICTURE") == "Yes")
            listing.pictureUrl = value("PICURL");
        // The subcategory comes from a field named after the category value, so CATEGORY=5 reads
        // SUB5. Without that field the form is refused.
        const std::string subPair = "SUB" + listing.category;
        if (listing.category.empty() || !request.has_param(subPair.c_str()))
            return errorPage(response, "Please choose a category for your auction.");
        listing.subcategory = value(subPair.c_str());
        // A 7-day auction closes 168 hours after now().
        listing.closes = easternTime(now() + std::chrono::hours(24) * listing.length);

        const std::string key = "UA" + std::to_string(nextKey_++);
        answer(response, "<H2>Please review your auction</H2>\n"
                         "<FORM METHOD=POST ACTION=\"/cgi-bin/acceptlisting\">\n"
                         "<INPUT TYPE=HIDDEN NAME=TEMP VALUE=" + key + ">\n"
                         "<TABLE>\n<TR><TD>Title</TD><TD ALIGN=RIGHT>" + escaped(listing.title) + "</TD></TR>\n"
                         "<TR><TD>Starting Price</TD><TD ALIGN=RIGHT>$" + escaped(listing.price) + "</TD></TR>\n"
                         "<TR><TD>Date Auction Ends</TD><TD ALIGN=RIGHT>" + listing.closes + "</TD></TR>\n"
                         "</TABLE>\n<INPUT TYPE=SUBMIT VALUE=\"Accept\"></FORM>");
        // The preview is kept only for a form that passed every check, and nothing reaches items
        // until it is accepted.
        previews[key] = std::move(listing);
    });

    sandbox.addRoute("POST", "/cgi-bin/acceptlisting", [this](const httplib::Request& request, httplib::Response& response) {
        const auto preview = previews.find(request.get_param_value("TEMP"));
        if (preview == previews.end())
            return errorPage(response, "This listing has expired or was already accepted.");
        const std::string number = std::to_string(nextItem_++);
        // The preview is moved out and then erased, so a second accept of the same key fails as
        // expired.
        items[number] = std::move(preview->second);
        previews.erase(preview);
        if (status_)
            status_->placedOnUAuction(number, items[number].price, items[number].quantity);
        answer(response, "<H2>Thank you for listing with uAuction</H2>\n<BLOCKQUOTE>Your Item # is " + number +
                             "<BR>Your auction ends " + items[number].closes + "</BLOCKQUOTE>");
    });

    sandbox.addRoute("POST", "/cgi-bin/end", [this](const httplib::Request& request, httplib::Response& response) {
        const auto item = items.find(request.get_param_value("ITEM"));
        if (request.get_param_value("PASSWORD") != kPassword || item == items.end()
            || item->second.seller != request.get_param_value("EMAIL"))
            return errorPage(response, "No auction of yours has that item number.");
        // Ending twice is refused, so the status pages hear of each ending once.
        if (item->second.ended)
            return errorPage(response, "This auction has already ended.");
        item->second.ended = true;
        if (status_)
            status_->endedOnUAuction(item->first);
        answer(response, "<H2>Your Auction Has Been Ended</H2>");
    });
}

}  // namespace vendelo::sandbox
