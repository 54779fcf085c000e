/*
 * Draws eBay and uAuction status pages from listings kept in two maps keyed by item number.
 * Listings arrive three ways: a test calls setEbay or setUAuction, the control route rebuilds one
 * from request parameters, or the listing pages report placing and ending through the placedOn and
 * endedOn calls. Each page route carries a predicate, so only item numbers already in a map are
 * answered here and other requests fall through to later routes. Before a page is drawn, the
 * listing's fault for that page can replace the whole answer with an empty, server-error or
 * database-error page.
 */
#include "sandbox/status_pages.h"

#include <sstream>
#include <stdexcept>

namespace vendelo::sandbox {

namespace {

using Listing = StatusPages::Listing;
using Fault = StatusPages::Fault;

// Answers the way a failing site does; false when the page is to be drawn as usual.
bool answerFault(Fault fault, httplib::Response& response)
{
    // Empty keeps the default status with no body, ServerError sets 500, and DatabaseError keeps
    // the default status with an error text, so only ServerError shows in the HTTP status.
    switch (fault) {
    case Fault::None:
        return false;
    case Fault::Empty:
        response.set_content("", "text/html");
        return true;
    case Fault::ServerError:
        response.status = 500;
        response.set_content("<HTML><HEAD><TITLE>500 Internal Server Error</TITLE></HEAD><BODY><H1>Internal Server "
                             "Error</H1></BODY></HTML>",
                             "text/html");
        return true;
    case Fault::DatabaseError:
        response.set_content("<HTML><BODY><P>Unable to connect to the database server. Please try again later.</P>"
                             "</BODY></HTML>",
                             "text/html");
        return true;
    }
    // Reached only for a value outside the four enumerators, and the page is then drawn as usual.
    return false;
}

// eBay names its services host in its links; the sandbox is every host at once.
std::string servicesUrl(const httplib::Request& request) { return "http://" + request.get_header_value("Host"); }

// A bidder linked to eBay's user-mail service, or (mailto) to his e-mail address.
std::string ebayBidderLink(const std::string& services, bool mailto, const std::string& name)
{
    if (mailto)
        return "<a href=\"mailto:" + name + "@example.com\">" + name + "</a>";
    // The user-mail link points back to whichever host the request named, since the sandbox
    // answers for every host.
    return "<a href=\"" + services + "/aw-cgi/eBayISAPI.dll?ReturnUserEmail&requested=" + name + "\">" + name + "</a>";
}

std::string ebayHighBidRow(const std::string& link)
{
    return "<tr><td><font size=2>High bid</font></td>\n<td width=\"31%\" valign=\"top\" colspan=4><b>" + link +
           "</b></td></tr>\n";
}

std::string ebayItemPage(const std::string& item, const Listing& l, const std::string& services)
{
    std::ostringstream page;
    page << "<html><head><title>eBay item " << item << "</title></head><body>\n";
    if (l.deleted) {
        page << "<p>The item you requested (" << item << ") is invalid or no longer in our database.</p>\n</body></html>";
        return page.str();
    }
    // A single item labels its price "Currently", and a multi-quantity listing labels it "Lowest".
    page << "<table>\n<tr><td width=\"15%\"><font size=2>" << (l.quantity == 1 ? "Currently" : "Lowest") << "</font></td>\n"
         << "<td width=\"31%\"><b>" << l.price << "</b></td>\n"
         << "<td width=\"15%\"><font size=2>Quantity</font></td>\n<td width=\"9%\"><b>" << l.quantity << "</b></td>\n"
         << "<td width=\"15%\"><font size=2># of bids</font></td>\n"
         << "<td width=\"45%\"><b>" << l.bids << "</b></td></tr>\n"
         << "<tr><td><font size=2>Ends</font></td>\n<td width=\"31%\"><font size=2>" << l.endsAt << " PDT</font></td></tr>\n";
    if (l.ended)
        page << "<tr><td width=\"31%\"><b><font color=\"red\">Auction has ended.</font></b></td></tr>\n";
    using Link = StatusPages::HighBidLink;
    // A multi-quantity listing, or one without bids, shows "--" as its high bidder. Otherwise the
    // link style picks one row, or two rows for Both.
    if (l.quantity != 1 || l.bids == 0)
        page << ebayHighBidRow("--");
    else if (l.link == Link::Both)  // the high bid shown twice, the mailto row first
        page << ebayHighBidRow(ebayBidderLink(services, true, l.highBidder))
             << ebayHighBidRow(ebayBidderLink(services, false, l.highBidder));
    else
        page << ebayHighBidRow(ebayBidderLink(services, l.link == Link::Mailto, l.highBidder));
    page << "</table>\n</body></html>";
    return page.str();
}

std::string ebayBidPage(const std::string& item, const Listing& l, const std::string& services)
{
    std::ostringstream page;
    page << "<html><head><title>Bids on item " << item << "</title></head><body>\n"
         << "<pre><a name=\"dutch\">Current high bidders in this Dutch Auction: </a>\n";
    // Draws one row per winner, each at the listing's single price. Only Mailto gives mailto links
    // here, so Both draws user-mail links. The bid date is fixed.
    for (const auto& [name, quantity] : l.winners)
        page << ebayBidderLink(services, l.link == StatusPages::HighBidLink::Mailto, name) << "\n    Bid amount: " << l.price
             << "  Quantity bid for: " << quantity << "  Date of bid: 05/01/03 09:00:00 PDT\n";
    page << "</pre></pre>\n</body></html>";
    return page.str();
}

std::string uauctionHead(const std::string& item, const Listing& l)
{
    std::ostringstream page;
    page << "<HTML><HEAD><TITLE>uAuction item " << item << "</TITLE></HEAD><BODY>\n";
    // An ended auction gets the closed notice and a link to its bid page, on both uAuction pages.
    if (l.ended)
        page << "<P>Bidding is Closed | <A HREF=\"/cgi-bin/showbids?id=" << item << "\">View Bids</A></P>\n";
    page << "<TABLE>\n";
    return page.str();
}

std::string uauctionItemPage(const std::string& item, const Listing& l)
{
    // Only the item page checks deleted; the bid page still draws a deleted listing.
    if (l.deleted)
        return "<HTML><BODY><P>That item number does not exist.</P></BODY></HTML>";
    std::ostringstream page;
    page << uauctionHead(item, l);
    if (l.bids == 0)
        page << "<TR><TD>Minimum Starting Bid</TD><TD ALIGN=RIGHT>" << l.price << "</TD></TR>\n";
    else
        page << "<TR><TD>Current Bid / High Bidder</TD><TD ALIGN=RIGHT>" << l.price << " / <A HREF=\"/cgi-bin/email?user="
             << l.highBidder << "\">" << l.highBidder << "</A></TD></TR>\n";
    page << "<TR><TD>Number of Bids</TD><TD ALIGN=RIGHT>" << l.bids << "</TD></TR>\n</TABLE>\n</BODY></HTML>";
    return page.str();
}

std::string uauctionBidPage(const std::string& item, const Listing& l)
{
    std::ostringstream page;
    page << uauctionHead(item, l);
    // With no bids the price is shown as the starting bid; with bids it is labelled the lowest
    // successful bid.
    if (l.bids == 0)
        page << "<TR><TD>Minimum Starting Bid</TD><TD ALIGN=RIGHT>" << l.price << "</TD></TR>\n";
    else
        page << "<TR><TD>Lowest Successful Bid</TD><TD ALIGN=RIGHT>" << l.price << "</TD></TR>\n";
    page << "<TR><TD>Number of Bids</TD><TD ALIGN=RIGHT>" << l.bids << "</TD></TR>\n</TABLE>\n"
         << "<PRE><B>Current Bids: </B></PRE><BLOCKQUOTE>\n";
    for (const auto& [name, quantity] : l.winners)
        page << "<A HREF=\"/cgi-bin/email?user=" << name << "\">" << name << "</A> <font color=\"green\">" << l.price
             << "</font> has a bid on " << quantity << " items<BR>\n";
    page << "</BLOCKQUOTE>\n<A HREF=\"/cgi-win/history.exe/rw52\">Bidding History</A>\n</BODY></HTML>";
    return page.str();
}

Fault faultNamed(const std::string& name)
{
    // An empty or "none" value means no fault, so a control request without fault draws the page
    // normally. Any unknown name throws, which the control route turns into a 400.
    if (name.empty() || name == "none")
        return Fault::None;
    if (name == "empty")
        return Fault::Empty;
    if (name == "500")
        return Fault::ServerError;
    if (name == "database")
        return Fault::DatabaseError;
    throw std::invalid_argument("fault");
}

// A listing from the control API's parameters.
Listing listingFrom(const httplib::Request& request)
{
    Listing l;
    auto param = [&](const char* name) { return request.get_param_value(name); };
    // Quantity, bids and price keep Listing's defaults unless they are named; std::stoi throws on
    // a value that does not start with a number.
    if (request.has_param("quantity"))
        l.quantity = std::stoi(param("quantity"));
    if (request.has_param("bids"))
        l.bids = std::stoi(param("bids"));
    if (request.has_param("price"))
        l.price = param("price");
    l.highBidder = param("bidder");
    const std::string link = param("link");
    // Any link value other than "mailto" or "both", including none at all, gives UserMail.
    l.link = link == "mailto" ? StatusPages::HighBidLink::Mailto
           : link == "both"   ? StatusPages::HighBidLink::Both
                              : StatusPages::HighBidLink::UserMail;
    std::istringstream winners(param("winners"));
    std::string winner;
    // Splits "alice:2,bob:1" at the commas into ("alice",2) and ("bob",1). An empty parameter adds
    // no winners. An entry without a colon, or with a count that is not a number, throws.
    while (std::getline(winners, winner, ',')) {
        const auto colon = winner.find(':');
        if (colon == std::string::npos)
            throw std::invalid_argument("winners");
        l.winners.emplace_back(winner.substr(0, colon), std::stoi(winner.substr(colon + 1)));
    }
    // Only the exact value "1" sets ended or deleted.
    l.ended = param("ended") == "1";
    l.deleted = param("deleted") == "1";
    l.itemFault = faultNamed(param("fault"));
    l.bidFault = faultNamed(param("bidfault"));
    return l;
}

}  // namespace

void StatusPages::reset()
{
    ebay_.clear();
    uauction_.clear();
}

void StatusPages::setEbay(const std::string& item, Listing listing)
{
    // Needs addRoutes to have run first, since the lock comes from the sandbox it stored.
    const auto guard = sandbox_->lock();
    ebay_[item] = std::move(listing);
}

void StatusPages::setUAuction(const std::string& item, Listing listing)
{
    const auto guard = sandbox_->lock();
    uauction_[item] = std::move(listing);
}

void StatusPages::placedOnEbay(const std::string& item, const std::string& price, int quantity, const std::string& endsAt)
{
    Listing listing;
    listing.price = "$" + price;
    listing.quantity = quantity;
    listing.endsAt = endsAt;
    // try_emplace leaves a listing already stored for this item untouched, so a test's set-up wins
    // over these placed defaults. The price gains a "$", so "12.50" shows as "$12.50".
    ebay_.try_emplace(item, std::move(listing));
}

void StatusPages::placedOnUAuction(const std::string& item, const std::string& price, int quantity)
{
    Listing listing;
    listing.price = "$" + price;
    listing.quantity = quantity;
    uauction_.try_emplace(item, std::move(listing));
}

void StatusPages::endedOnEbay(const std::string& item)
{
    // An item with no stored listing is ignored.
    if (const auto found = ebay_.find(item); found != ebay_.end())
        found->second.ended = true;
}

void StatusPages::endedOnUAuction(const std::string& item)
{
    if (const auto found = uauction_.find(item); found != uauction_.end())
        found->second.ended = true;
}

StatusPages* StatusPages::of(Sandbox& sandbox)
{
    // The std::logic_error that site<StatusPages>() throws is taken to mean none is installed, and
    // becomes null.
    try {
        return &sandbox.site<StatusPages>();
    } catch (const std::logic_error&) {
        return nullptr;
    }
}

void StatusPages::addRoutes(Sandbox& sandbox)
{
    // Stored so that setEbay and setUAuction can take the sandbox's lock.
    sandbox_ = &sandbox;
    // eBay's item-view and services hosts share the one program path; its commands tell them
    // apart, and commands of other pages are left to their own routes.
    const auto ebayCommand = [this](const httplib::Request& request) {
        // Both conditions are needed: an unknown item, or another eBay command, leaves the request
        // to other routes.
        const bool known = ebay_.count(request.get_param_value("item")) != 0;
        return known && (request.get_param_value("MfcISAPICommand") == "ViewItem" ||
                         request.has_param("ViewBidsDutchHighBidder"));
    };
    sandbox.addRoute("GET", "/aw-cgi/eBayISAPI.dll", ebayCommand, [this](const httplib::Request& request, httplib::Response& response) {
        const std::string item = request.get_param_value("item");
        // at() cannot throw here, because the route's predicate already found the item.
        const Listing& l = ebay_.at(item);
        // When a request carries both the Dutch bid parameter and ViewItem, the bid page wins.
        // Each page consults its own fault.
        if (request.has_param("ViewBidsDutchHighBidder")) {
            if (!answerFault(l.bidFault, response))
                response.set_content(ebayBidPage(item, l, servicesUrl(request)), "text/html");
        } else if (!answerFault(l.itemFault, response)) {
            response.set_content(ebayItemPage(item, l, servicesUrl(request)), "text/html");
        }
    });

    const auto knownUAuctionItem = [this](const httplib::Request& request) {
        return uauction_.count(request.get_param_value("id")) != 0;
    };
    sandbox.addRoute("GET", "/cgi-bin/showitem", knownUAuctionItem, [this](const httplib::Request& request, httplib::Response& response) {
        const std::string item = request.get_param_value("id");
        const Listing& l = uauction_.at(item);
        if (!answerFault(l.itemFault, response))
            response.set_content(uauctionItemPage(item, l), "text/html");
    });
    sandbox.addRoute("GET", "/cgi-bin/showbids", knownUAuctionItem, [this](const httplib::Request& request, httplib::Response& response) {
        const std::string item = request.get_param_value("id");
        const Listing& l = uauction_.at(item);
        if (!answerFault(l.bidFault, response))
            response.set_content(uauctionBidPage(item, l), "text/html");
    });

    sandbox.addRoute("POST", "/control/status", [this](const httplib::Request& request, httplib::Response& response) {
        const std::string site = request.get_param_value("site");
        const std::string item = request.get_param_value("item");
        // A missing or unknown site, or an empty item, gets a 400 before anything is stored.
        if ((site != "ebay" && site != "uauction") || item.empty()) {
            response.status = 400;
            response.set_content("site (ebay or uauction) and item needed", "text/plain");
            return;
        }
        // The whole listing is replaced, not merged, so values left out go back to Listing's
        // defaults. A malformed number, winners entry or fault name answers 400.
        try {
            (site == "ebay" ? ebay_ : uauction_)[item] = listingFrom(request);
        } catch (const std::exception&) {
            response.status = 400;
            response.set_content("a value is not understood", "text/plain");
            return;
        }
        response.set_content("OK", "text/plain");
    });
}

}  // namespace vendelo::sandbox
