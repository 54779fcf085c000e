/*
 * Imitates an auction site's seller pages in memory for tests. Signing in sets a session cookie.
 * The new-auction page issues an exchange and item id pair that the submit page must get back.
 * Submitted auctions can then be viewed, edited and cancelled through their link. Two control
 * routes let a test place bids and close auctions. Sessions, issued forms, auctions and the single
 * counter that numbers them all live in the object until reset. The site routes report refusals as
 * ordinary pages; only the control routes answer with a status code.
 */
#include "sandbox/amazon_pages.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vendelo::sandbox {

namespace {

constexpr char kHtml[] = "text/html";

// Replaces the four characters HTML treats specially; every other byte, non-ASCII included, passes
// through unchanged.
std::string escaped(const std::string& text)
{
    std::string out;
    for (const char c : text) {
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

// "12.5" or "1234" in cents; -1 when the text is not a plain amount.
long long centsOf(const std::string& text)
{
    // Only digits and dots are allowed, so signs, spaces, commas and currency symbols give -1, as
    // does an empty text.
    if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos)
        return -1;
    // Rounds to the nearest cent: "12.5" gives 12.5 * 100 = 1250, and "1234" gives 123400.
    return std::llround(std::strtod(text.c_str(), nullptr) * 100);
}

// "$1,234.50", as Amazon writes prices.
std::string dollars(long long cents)
{
    std::string whole = std::to_string(cents / 100);
    // Commas go in every three digits from the right: for 123450 cents, whole is "1234", at starts
    // at 1, and the insert gives "1,234".
    for (int at = int(whole.size()) - 3; at > 0; at -= 3)
        whole.insert(size_t(at), ",");
    const long long rest = cents % 100;
    // Cents are padded to two digits: 123450 gives "$1,234.50", and 1205 gives "$12.05".
    return "$" + whole + "." + (rest < 10 ? "0" : "") + std::to_string(rest);
}

std::string page(const std::string& title, const std::string& body)
{
    // The title and body are inserted as given; callers that show user text escape it first.
    return "<html><head><title>" + title + "</title></head><body>\n" + body + "\n</body></html>";
}

std::string errorPage(const std::string& reason)
{
    return page("Amazon.com Auctions", "<h2>There was a problem with your request</h2>\n<p>" + escaped(reason) + "</p>");
}

// The winning bidders of a multiple-item auction, highest bids first, with the quantity each wins.
std::vector<AmazonPages::Bid> winners(const AmazonPages::Auction& auction)
{
    // Works on a copy so the auction's own bids keep the order they were placed in.
    std::vector<AmazonPages::Bid> bids = auction.bids;
    // The stable sort keeps earlier bids ahead of later bids of the same amount, so at equal
    // amounts the first bidder is served first.
    std::stable_sort(bids.begin(), bids.end(), [](const auto& a, const auto& b) { return a.cents > b.cents; });
    std::vector<AmazonPages::Bid> won;
    long long left = auction.quantity;
    for (const auto& bid : bids) {
        if (left <= 0)
            break;
        // Each winner gets at most the quantity bid for and at most what is left. For quantity 5,
        // with bids of 3 items at $10 and 4 items at $8, the first wins 3 and the second 2, and
        // the loop then stops.
        won.push_back({bid.bidder, bid.cents, std::min(bid.quantity, left)});
        left -= won.back().quantity;
    }
    return won;
}

std::string customerLink(const std::string& bidder)
{
    // The customer number is the hash of the bidder's name reduced below one million, so one
    // bidder gets the same link every time within a run.
    return "<a href=\"/exec/varzea/ts/customer-glance/" + std::to_string(std::hash<std::string>{}(bidder) % 1000000)
        + "/000-0000000-0000000\">" + escaped(bidder) + "</a>";
}

std::string closingCell(const AmazonPages::Auction& auction)
{
    switch (auction.state) {
    case AmazonPages::State::Closed: return "Closed";
    case AmazonPages::State::Canceled: return "Canceled";
    // A running auction shows its end-time text instead of a state word.
    default: return auction.endTime;
    }
}

// The path's segments after the last "/" and the one before it: a route's session segment and
// an auction's exchange number. (The sandbox matches routes itself, so the request carries no
// captured groups.)
std::string lastSegment(const std::string& path) { return path.substr(path.rfind('/') + 1); }

std::string segmentBeforeLast(const std::string& path)
{
    const auto last = path.rfind('/');
    // For "/a/E500000001/s3", last is the final slash and before is the slash ahead of it, giving
    // "E500000001". A path with only one slash gives an empty text.
    const auto before = last == 0 ? std::string::npos : path.rfind('/', last - 1);
    return before == std::string::npos ? std::string() : path.substr(before + 1, last - before - 1);
}

}  // namespace

void AmazonPages::reset()
{
    sessions_.clear();
    issuedSessions_.clear();
    issuedForms_.clear();
    auctions_.clear();
    // The counter is cleared too, so after reset the session, form and auction numbers start again
    // as in a fresh object.
    counter_ = 0;
}

std::string AmazonPages::userOf(const httplib::Request& request) const
{
    const auto cookies = parseCookies(request.get_header_value("Cookie"));
    const auto cookie = cookies.find(kCookieName);
    // An empty user means signed out: either no cookie, or a cookie whose session was erased by
    // sign-out or reset.
    if (cookie == cookies.end())
        return std::string();
    const auto session = sessions_.find(cookie->second);
    return session == sessions_.end() ? std::string() : session->second;
}

AmazonPages::Auction* AmazonPages::auction(const std::string& auctionId)
{
    // Linear search by the numeric auction id; auctionByLink below searches by the "E" link used
    // in page paths.
    for (Auction& a : auctions_)
        if (a.auctionId == auctionId)
            return &a;
    return nullptr;
}

AmazonPages::Auction* AmazonPages::auctionByLink(const std::string& link)
{
    for (Auction& a : auctions_)
        if (a.link == link)
            return &a;
    return nullptr;
}

bool AmazonPages::placeBid(const std::string& auctionId, const Bid& bid)
{
    Auction* a = auction(auctionId);
    // Refused when the auction is unknown or not running, when the bid is below the minimum, or
    // when it asks for no items or more items than are offered. A bid lower than earlier bids is
    // still accepted.
    if (!a || a->state != State::Running || bid.cents < a->minBidCents || bid.quantity < 1 || bid.quantity > a->quantity)
        return false;
    a->bids.push_back(bid);
    return true;
}

bool AmazonPages::close(const std::string& auctionId)
{
    Auction* a = auction(auctionId);
    // Only a running auction can close, so closing a cancelled or already closed auction returns
    // false.
    if (!a || a->state != State::Running)
        return false;
    a->state = State::Closed;
    return true;
}

void AmazonPages::submit(const httplib::Request& request, httplib::Response& response)
{
    const std::string user = userOf(request);
    // Without a session the site shows its signed-out page, not an error page.
    if (user.empty()) {
        response.set_content(kSignedOutPage, kHtml);
        return;
    }
    const auto field = [&](const char* name) { return request.get_param_value(name); };
    const auto refuse = [&](const std::string& reason) { response.set_content(errorPage(reason), kHtml); };
    // The submission repeats the sign-in. The form name must match, the e-mail must be the
    // session's user, and a password must be present, though its value is never compared.
    if (field("form_name") != "selling-login" || field("email") != user || field("password").empty())
        return refuse("Please sign in with your e-mail address and password.");
    // The exchange and item ids must be a pair handed out by the new-auction page; a pair never
    // issued, or issued before reset, is refused. The pair stays issued after use, so the same
    // form can be submitted again.
    if (!issuedForms_.count({field("selling-exchange-id"), field("selling-exchange-item-id")}))
        return refuse("This form has expired. Please start again.");
    if (field("selling-title").empty())
        return refuse("Please enter a title.");
    // centsOf gives -1 for a malformed amount, so both a bad minimum bid and a zero one are
    // refused here.
    const long long minBid = centsOf(field("selling-min-bid"));
    if (minBid <= 0)
        return refuse("Please enter a minimum bid.");
    const std::string duration = field("selling-duration");
    // Only the exact texts "3", "5", "7" and "14" are accepted.
    if (duration != "3" && duration != "5" && duration != "7" && duration != "14")
        return refuse("Please choose a duration.");
    if (field("new-category").empty() || field("selling-jurisdiction-id").empty()
        || field("selling-location-postal-code").empty() || field("selling-payment").empty())
        return refuse("Please complete the category, location and payment sections.");
    const bool dutch = field("selling-auction-type") == "dutch";
    // A non-dutch auction is always one item. For dutch, atoll gives 0 for non-numeric text, and
    // that is refused next.
    const long long quantity = dutch ? std::atoll(field("selling-quantity").c_str()) : 1;
    if (quantity < 1)
        return refuse("Please enter a quantity.");

    Auction a;
    ++counter_;
    // One counter numbers everything: with counter_ at 4 after the increment, the id is 20000004,
    // the link E500000004 and the token tok9004. Sessions and forms take numbers from the same
    // counter, so successive auctions need not get consecutive numbers.
    a.auctionId = std::to_string(20000000 + counter_);
    a.link = "E" + std::to_string(500000000 + counter_);
    a.seller = user;
    a.userToken = "tok" + std::to_string(9000 + counter_);
    // Every posted field is kept; glancePage reads the title back from here.
    for (const auto& [name, value] : request.params)
        a.form[name] = value;
    a.quantity = quantity;
    a.minBidCents = minBid;
    // The reserve counts only when the flag is "Y". A malformed price gives -1, which is clamped
    // to 0, meaning no reserve.
    a.reserveCents = field("selling-reserve") == "Y" ? std::max(0LL, centsOf(field("selling-reserve-price"))) : 0;
    // Amazon states closing times in Pacific time.
    const std::time_t end = clock() + std::atoi(duration.c_str()) * 86400 - 8 * 3600;
    std::tm parts{};
    gmtime_r(&end, &parts);
    char text[64];
    // Full month name, two-digit day, year and 24-hour time, followed by the fixed PST suffix; the
    // 64-byte buffer holds that.
    std::strftime(text, sizeof text, "%B %d, %Y %H:%M:%S PST", &parts);
    a.endTime = text;
    auctions_.push_back(a);

    // The confirmation echoes the escaped title, and its link reuses this request's last path
    // segment, the session segment, after the auction's link.
    response.set_content(
        page("Your auction is listed",
             "<h2>Thank you, your auction has been listed</h2>\n<table>\n"
             "<tr><td align=\"right\"><b>Title:</b></td><td align=\"left\"> "
                 + escaped(field("selling-title")) + " </td></tr>\n"
                 "<tr><td align=\"right\"><b>Auction ID:</b></td><td align=\"left\"> "
                 + a.auctionId + " </td></tr>\n"
                 "<tr><td align=\"right\"><b>End time:</b></td><td align=\"left\"> "
                 + a.endTime + "</td></tr>\n</table>\n<p><a href=\"/exec/varzea/ts/exchange-glance/" + a.link
                 + "/" + lastSegment(request.path) + "\">See your auction</a></p>"),
        kHtml);
}

std::string AmazonPages::glancePage(const Auction& a) const
{
    long long price = a.minBidCents;
    std::string highBidder = "-";
    // With no bids, the price is the minimum bid and the bidder shows as "-". Otherwise the
    // highest bid sets the price; among equal top bids, max_element picks the first placed.
    if (!a.bids.empty()) {
        const auto top = std::max_element(a.bids.begin(), a.bids.end(),
                                          [](const Bid& x, const Bid& y) { return x.cents < y.cents; });
        price = top->cents;
        // While a reserve is set and not yet met, the high bidder's name is replaced by a notice.
        highBidder = a.reserveCents > 0 && price < a.reserveCents ? "Bidders' names hidden until reserve is met"
                                                                   : customerLink(top->bidder);
    }
    // Auctions are only created by submit, which refuses an empty title and copies every posted
    // field, so the title entry is there.
    return page("Amazon.com Auctions: " + escaped(a.form.at("selling-title")),
                "<table>\n<tr><td><b>Current Bid:</b></td><td><font size=-1><b>" + dollars(price)
                    + "</b></font></td></tr>\n<tr><td><b>Closes In:</b></td><td><font size=-1>" + closingCell(a)
                    + "</font></td></tr>\n<tr><td><b>Number of Bids:</b></td><td><font size=-1>"
                    + std::to_string(a.bids.size()) + "</font></td></tr>\n<tr><td><b>High Bidder:</b></td><td>"
                    + highBidder + "</td></tr>\n</table>");
}

std::string AmazonPages::bidHistoryPage(const Auction& a) const
{
    const auto won = winners(a);
    // The current bid shown is the lowest winning bid. For winners at $10 and $8 it is $8, and
    // with no bids it is the minimum bid.
    const long long price = won.empty() ? a.minBidCents : won.back().cents;
    std::string rows;
    for (const Bid& bid : won)
        rows += "<tr><td>" + customerLink(bid.bidder) + " (0)</td><td>" + dollars(bid.cents) + "</td><td>"
            + std::to_string(bid.quantity) + "</td></tr>\n";
    return page("Amazon.com Auctions: Bid History",
                "<table>\n<tr><td><b>Current Bid:</b></td><td>" + dollars(price)
                    + "</td></tr>\n<tr><td><b>Closes Within:</b></td><td>" + closingCell(a)
                    + "</td></tr>\n<tr><td><b># of Bids:</b></td><td><font size=-1>" + std::to_string(a.bids.size())
                    + " bids</font></td></tr>\n</table>\n<table>\n<tr><td align=left><b>Bidder's Name & Rating</b></td>"
                      "<td align=left><b>Bid</b></td><td align=left><b>Quantity</b></td></tr>\n"
                    + rows + "</table>\n<table>\n<tr><td align=left><b>Starting Bid</b></td><td>" + dollars(a.minBidCents)
                    + "</td></tr>\n</table>");
}

void AmazonPages::addRoutes(Sandbox& sandbox)
{
    // Signing out erases the session named by the cookie and tells the client to drop the cookie.
    // A request without the cookie still gets the signed-out page.
    sandbox.addRoute("GET", "/exec/varzea/account-existing/login/[^/]+",
                     [this](const httplib::Request& request, httplib::Response& response) {
                         const auto cookies = parseCookies(request.get_header_value("Cookie"));
                         if (const auto cookie = cookies.find(kCookieName); cookie != cookies.end())
                             sessions_.erase(cookie->second);
                         response.set_header("Set-Cookie", std::string(kCookieName) + "=; Path=/; Max-Age=0");
                         response.set_content(page("Signed out", "You have signed out."), kHtml);
                     });
    sandbox.addRoute("POST", "/exec/varzea/account-existing/credit-card/[^/]+",
                     [this](const httplib::Request& request, httplib::Response& response) {
                         const std::string email = request.get_param_value("email");
                         const std::string password = request.get_param_value("password");
                         // Any non-empty e-mail and password sign in, except the one refused
                         // password.
                         if (request.get_param_value("form-data-type") != "login" || email.empty() || password.empty()
                             || password == kRefusedPassword) {
                             response.set_content(errorPage("The e-mail address or password is not correct."), kHtml);
                             return;
                         }
                         // Session ids take their numbers from counter_ along with forms and
                         // auctions. issuedSessions_ records every session created and is not
                         // pruned at sign-out.
                         const std::string id = "s" + std::to_string(++counter_);
                         sessions_[id] = email;
                         issuedSessions_.push_back(id);
                         response.set_header("Set-Cookie", std::string(kCookieName) + "=" + id + "; Path=/");
                         response.set_content(page("Signed in", "Thank You for Signing In, " + escaped(email) + "."), kHtml);
                     });
    sandbox.addRoute("GET", "/exec/varzea/auction-new/ref=a_h_tn_syi/[^/]+",
                     [this](const httplib::Request& request, httplib::Response& response) {
                         ++counter_;
                         const std::string item = "I" + std::to_string(300000 + counter_);
                         const std::string exchange = "X" + std::to_string(700000 + counter_);
                         // The pair is recorded so submit can demand it back. The form posts to
                         // the submit route with this request's last segment.
                         issuedForms_.insert({exchange, item});
                         response.set_content(
                             page("Sell an item",
                                  "<form method=\"post\" action=\"/exec/varzea/new-auction-submit/" + lastSegment(request.path)
                                      + "\">\n<input type=\"hidden\" name=\"selling-exchange-item-id\" value=\"" + item
                                      + "\">\n<input type=\"hidden\" name=\"selling-exchange-id\" value=\"" + exchange
                                      + "\">\n<input type=\"text\" name=\"selling-title\">\n</form>"),
                             kHtml);
                     });
    sandbox.addRoute("POST", "/exec/varzea/new-auction-submit/[^/]+",
                     [this](const httplib::Request& request, httplib::Response& response) { submit(request, response); });

    sandbox.addRoute("GET", "/exec/varzea/edit-auction/[^/]+/[^/]+",
                     [this](const httplib::Request& request, httplib::Response& response) {
                         const std::string user = userOf(request);
                         // The segment before the last is the auction link; the last one is the
                         // session segment, carried into the form's action.
                         const Auction* a = auctionByLink(segmentBeforeLast(request.path));
                         if (user.empty())
                             response.set_content(kSignedOutPage, kHtml);
                         else if (!a || a->seller != user)
                             response.set_content(errorPage("You can only edit your own auctions."), kHtml);
                         else
                             response.set_content(
                                 page("Edit your auction",
                                      "<form method=\"post\" action=\"/exec/varzea/cancel-auction/" + lastSegment(request.path)
                                          + "\">\n<input type=\"hidden\" name=\"selling-exchange-id\" value=\"" + a->link
                                          + "\">\n<input type=\"hidden\" name=\"user-token\" value=\"" + a->userToken
                                          + "\">\n<input type=\"submit\" value=\"Cancel this auction\">\n</form>"),
                                 kHtml);
                     });
    // Both cancel pages check the session, the seller and the token; the second also wants a reason.
    const auto cancelTarget = [this](const httplib::Request& request, httplib::Response& response) -> Auction* {
        const std::string user = userOf(request);
        Auction* a = auctionByLink(request.get_param_value("selling-exchange-id"));
        // The session is checked first, so a signed-out user always gets the signed-out page,
        // whatever auction is named.
        if (user.empty()) {
            response.set_content(kSignedOutPage, kHtml);
            return nullptr;
        }
        // The token must match the auction's, and only a running auction passes, so a second
        // cancel of the same auction is refused.
        if (!a || a->seller != user || a->userToken != request.get_param_value("user-token") || a->state != State::Running) {
            response.set_content(errorPage("This auction cannot be cancelled."), kHtml);
            return nullptr;
        }
        return a;
    };
    sandbox.addRoute("POST", "/exec/varzea/cancel-auction/[^/]+",
                     [cancelTarget](const httplib::Request& request, httplib::Response& response) {
                         // This step changes no state; it only returns the form that asks for a
                         // reason and posts to the notification route.
                         if (const Auction* a = cancelTarget(request, response))
                             response.set_content(
                                 page("Cancel your auction",
                                      "<form method=\"post\" action=\"/exec/varzea/cancel-auction-notification/"
                                          + lastSegment(request.path)
                                          + "\">\n<input type=\"hidden\" name=\"selling-exchange-id\" value=\"" + a->link
                                          + "\">\nWhy are you cancelling? <input type=\"text\" name=\"cancel-reason\">\n</form>"),
                                 kHtml);
                     });
    sandbox.addRoute("POST", "/exec/varzea/cancel-auction-notification/[^/]+",
                     [cancelTarget](const httplib::Request& request, httplib::Response& response) {
                         Auction* a = cancelTarget(request, response);
                         if (!a)
                             return;
                         // Only this second step, with a non-empty reason, marks the auction
                         // cancelled.
                         if (request.get_param_value("cancel-reason").empty()) {
                             response.set_content(errorPage("Please tell the bidders why you cancel."), kHtml);
                             return;
                         }
                         a->state = State::Canceled;
                         response.set_content(page("Auction cancelled", "You have now cancelled your auction."), kHtml);
                     });

    sandbox.addRoute("GET", "/exec/varzea/ts/auction-glance/[^/]+/[^/]+",
                     [this](const httplib::Request& request, httplib::Response& response) {
                         // Auctions are found by link alone, so glance and bid history pages are
                         // served whether or not the request is signed in.
                         const Auction* a = auctionByLink(segmentBeforeLast(request.path));
                         response.set_content(a ? glancePage(*a) : errorPage("No such auction."), kHtml);
                     });
    sandbox.addRoute("GET", "/exec/varzea/ts/auction-bid-history/[^/]+/[^/]+",
                     [this](const httplib::Request& request, httplib::Response& response) {
                         const Auction* a = auctionByLink(segmentBeforeLast(request.path));
                         response.set_content(a ? bidHistoryPage(*a) : errorPage("No such auction."), kHtml);
                     });

    sandbox.addRoute("POST", "/control/amazon/bid", [this](const httplib::Request& request, httplib::Response& response) {
        const std::string quantity = request.get_param_value("quantity");
        // An amount centsOf cannot read gives -1, which placeBid refuses because every stored
        // minimum bid is above zero. An omitted quantity means one item.
        const Bid bid{request.get_param_value("bidder"), centsOf(request.get_param_value("amount")),
                      quantity.empty() ? 1 : std::atoll(quantity.c_str())};
        // A bid without a bidder is refused before the auction is looked up.
        const bool placed = !bid.bidder.empty() && placeBid(request.get_param_value("auction"), bid);
        // The control routes answer 200 or 400, so a test can check the outcome without reading a
        // page.
        response.status = placed ? 200 : 400;
        response.set_content(placed ? "OK" : "bid refused", "text/plain");
    });
    sandbox.addRoute("POST", "/control/amazon/close", [this](const httplib::Request& request, httplib::Response& response) {
        // Closing checks only that the auction is running, not the session or the seller.
        const bool closed = close(request.get_param_value("auction"));
        response.status = closed ? 200 : 400;
        response.set_content(closed ? "OK" : "no running auction", "text/plain");
    });
}

}  // namespace vendelo::sandbox
