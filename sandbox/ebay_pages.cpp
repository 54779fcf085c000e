/*
 * Plays eBay's single listing program: every command arrives on one path, is named in the query
 * string, and is dispatched through commands_ to a page method. A listing takes two steps:
 * VerifyNewItem checks the form, gives it the next item number and keeps it in verified_;
 * AddNewItem then moves it into listings with its closing time. ViewItem and stop work on the
 * placed listings, and ListItemForSale offers a relist form only for an ended listing. When a
 * StatusPages is present, placed and ended listings are also reported to it.
 */
#include "sandbox/ebay_pages.h"

#include "sandbox/status_pages.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace vendelo::sandbox {

namespace {

// The first item number handed out, and the one reset starts from again; numbers travel as decimal
// strings.
constexpr long long kFirstItem = 1000000001;
constexpr char kHtml[] = "text/html";

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Form decoding: '+' becomes a space and "%" plus two hex digits becomes that byte, so "a+b%3Dc"
// gives "a b=c".
std::string percentDecoded(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 && hexDigit(text[i + 2]) >= 0) {
            out += char(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// A missing field and an empty one both give an empty string.
std::string field(const EbayPages::Form& form, const std::string& name)
{
    const auto found = form.find(name);
    return found == form.end() ? std::string() : found->second;
}

// The listing's category on the form: the one group of twelve with a number other than "0".
std::string chosenCategory(const EbayPages::Form& form)
{
    // E.g. CATEGORY5="160" with the other eleven "0" gives "160"; a second nonzero group, or none
    // at all, gives an empty result.
    std::string chosen;
    for (int group = 1; group <= 12; ++group) {
        const std::string number = field(form, "CATEGORY" + std::to_string(group));
        if (number.empty())
            return std::string();  // the form lacks a group
        if (number != "0") {
            if (!chosen.empty())
                return std::string();
            chosen = number;
        }
    }
    return chosen;
}

// The order in which the verify page repeats the form; the description is the last field that
// the program decodes nothing in, so what follows it comes back as the page wrote it.
const char* const kFormOrder[] = {"userid", "pass", "title", "desc", "startprice", "quant", "reserve", "picurl",
                                  "zip", "countryid", "location", "duration", "gallery", "galleryurl"};

}  // namespace

// now is the clock that closing times count from; the five default commands are keyed by HTTP
// method plus command name.
EbayPages::EbayPages()
    : now([] { return std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()); }), nextItem_(kFirstItem)
{
    setCommand("POST", "ListItemForSale", [this](const httplib::Request&, const Form& form, httplib::Response& response) {
        relistPage(form, response);
    });
    setCommand("POST", "VerifyNewItem", [this](const httplib::Request& request, const Form& form, httplib::Response& response) {
        verifyPage(request, form, response);
    });
    setCommand("POST", "AddNewItem", [this](const httplib::Request&, const Form& form, httplib::Response& response) {
        confirmPage(form, response);
    });
    setCommand("GET", "ViewItem", [this](const httplib::Request&, const Form& form, httplib::Response& response) {
        viewItemPage(form, response);
    });
    setCommand("POST", "stop", [this](const httplib::Request&, const Form& form, httplib::Response& response) {
        stopPage(form, response);
    });
}

void EbayPages::setCommand(const std::string& method, const std::string& command, Command page)
{
    // A test that puts its own item page in place shows that page for every item, placed ones too.
    if (status_ && command == "ViewItem")
        followPlaced_ = false;
    // The key looks like "POST VerifyNewItem"; a later call with the same key replaces the earlier
    // handler. status_ is set only in addRoutes, so replacing ViewItem before that leaves
    // followPlaced_ unchanged.
    commands_[method + ' ' + command] = std::move(page);
}

void EbayPages::reset()
{
    // Only the listings, the verified forms and the numbering are cleared; replaced commands and
    // followPlaced_ stay as they are.
    listings.clear();
    verified_.clear();
    nextItem_ = kFirstItem;
}

void EbayPages::addRoutes(Sandbox& sandbox)
{
    // Every later use of status_ checks it for null first.
    status_ = StatusPages::of(sandbox);
    for (const char* method : {"GET", "POST"}) {
        // One route per method covers the whole program path, and the handler dispatches on the
        // command it names.
        sandbox.addRoute(method, "/aw-cgi/eBayISAPI\\.dll", [this](const httplib::Request& request, httplib::Response& response) {
            const auto command = commands_.find(request.method + ' ' + commandOf(request.target));
            if (command == commands_.end()) {
                response.status = 404;
                response.set_content(errorPage("Unknown command."), kHtml);
                return;
            }
            const auto query = request.target.find('?');
            // A GET's fields come from the query string and a POST's from its body; a POST's query
            // only names the command.
            const Form form = parseForm(request.method == "GET" ? (query == std::string::npos ? std::string()
                                                                                              : request.target.substr(query + 1))
                                                                : request.body);
            command->second(request, form, response);
        });
    }
}

// E.g. "?MfcISAPICommand=ViewItem&item=5" gives "ViewItem" and "?ViewItem&item=5" gives
// "ViewItem"; a target with no '?' gives an empty command, which no handler is registered under.
std::string EbayPages::commandOf(const std::string& target)
{
    const auto query = target.find('?');
    if (query == std::string::npos)
        return std::string();
    const Form form = parseForm(target.substr(query + 1));
    if (const auto named = form.find("MfcISAPICommand"); named != form.end())
        return named->second;
    const std::string first = target.substr(query + 1, target.find_first_of("&=", query + 1) - query - 1);
    return percentDecoded(first);
}

EbayPages::Form EbayPages::parseForm(const std::string& text)
{
    Form form;
    size_t start = 0;
    // Using <= makes the loop handle the last pair and an empty text: with "" one empty pair is
    // read and skipped.
    while (start <= text.size()) {
        size_t end = text.find('&', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string pair = text.substr(start, end - start);
        const size_t equals = pair.find('=');
        // Empty pairs, as in "a=1&&b", are skipped, a name without '=' gets an empty value, and
        // emplace keeps the first of any repeated name.
        if (!pair.empty())
            form.emplace(percentDecoded(pair.substr(0, equals)),
                         equals == std::string::npos ? std::string() : percentDecoded(pair.substr(equals + 1)));
        start = end + 1;
    }
    return form;
}

std::string EbayPages::htmlEscaped(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '"': out += "&quot;"; break;
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string EbayPages::pacificTime(std::time_t when)
{
    // A fixed eight-hour shift is applied and the result is formatted as UTC fields in MM/DD/YY
    // order: a time of 0 gives "12/31/69 16:00:00".
    const std::time_t pacific = when - 8 * 3600;
    std::tm parts{};
    gmtime_r(&pacific, &parts);
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02d/%02d %02d:%02d:%02d", parts.tm_mon + 1, parts.tm_mday, parts.tm_year % 100,
                  parts.tm_hour, parts.tm_min, parts.tm_sec);
    return text;
}

std::string EbayPages::errorPage(const std::string& reason)
{
    return "<html><head><title>eBay - Error</title></head><body><h2>" + std::string(kErrorHeading) + "</h2><p>"
        + htmlEscaped(reason) + "</p><p>Please go back and try again.</p></body></html>";
}

std::string EbayPages::itemPage(const Listing& listing) const
{
    // Title, price and seller are escaped, but the description below is placed into the page as
    // written.
    const std::string title = htmlEscaped(field(listing.form, "title"));
    return "<html><head><title>eBay item " + listing.itemNumber + " - " + title + "</title></head><body>\n<h2>" + title
        + "</h2>\n<p>Item #" + listing.itemNumber + "</p>\n<table>\n"
        + "<tr><td><font size=2>Currently</font></td>\n<td><font size=2><b>$" + htmlEscaped(field(listing.form, "startprice"))
        + "</b></font></td></tr>\n"
        + "<tr><td><font size=2>Ends</font></td>\n<td width=\"31%\"><font size=2>" + listing.ends
        + " PST</font></td></tr>\n"
        + "<tr><td><font size=2>Seller</font></td>\n<td><font size=2>" + htmlEscaped(field(listing.form, "userid"))
        + "</font></td></tr>\n</table>\n" + (listing.ended ? "<p>Bidding has ended for this item.</p>\n" : "")
        + "<hr>\n" + field(listing.form, "desc") + "\n</body></html>";
}

void EbayPages::relistPage(const Form& form, httplib::Response& response)
{
    // Only an ended listing can be relisted; the hidden olditem and oldkey ("K" plus the item
    // number) are what verifyPage checks when the relisted form comes back.
    const auto old = listings.find(field(form, "item"));
    if (old == listings.end() || !old->second.ended) {
        response.set_content(errorPage("Item " + field(form, "item") + " cannot be relisted."), kHtml);
        return;
    }
    response.set_content("<html><body><h2>Relist your item</h2>\n<form method=post action=\"eBayISAPI.dll?VerifyNewItem\">\n"
                         "<input type=hidden name=olditem value=\"" + old->first + "\">\n"
                         "<input type=hidden name=oldkey value=\"K" + old->first + "\">\n</form></body></html>",
                         kHtml);
}

void EbayPages::verifyPage(const httplib::Request& request, const Form& form, httplib::Response& response)
{
    const std::string password = field(form, "pass");
    // The checks run in this order: sign-in, title, one category, then the relist key; the first
    // failure answers with an error page.
    if (field(form, "userid").empty() || password.empty() || password == kRefusedPassword) {
        response.set_content(errorPage("Your User ID or password is incorrect."), kHtml);
        return;
    }
    if (field(form, "title").empty()) {
        response.set_content(errorPage("Your listing needs a title."), kHtml);
        return;
    }
    if (chosenCategory(form).empty()) {
        response.set_content(errorPage("Please choose one category for your listing."), kHtml);
        return;
    }
    const std::string oldItem = field(form, "olditem");
    if (!oldItem.empty()) {
        const auto old = listings.find(oldItem);
        // The relist key must be "K" plus the old item number, as relistPage wrote it, and the old
        // listing must still exist and be ended.
        if (old == listings.end() || !old->second.ended || field(form, "oldkey") != "K" + oldItem) {
            response.set_content(errorPage("Item " + oldItem + " cannot be relisted."), kHtml);
            return;
        }
    }

    // The number is taken at verification, so a form verified but never submitted leaves a gap in
    // the numbering.
    const std::string itemNumber = std::to_string(nextItem_++);
    verified_[itemNumber] = form;
    std::string page = "<html><head><title>eBay - Verify your listing</title></head><body>\n<h2>Verifying &quot;"
        + htmlEscaped(field(form, "title")) + "&quot;</h2>\n<p>Seller&#39;s User ID: " + htmlEscaped(field(form, "userid"))
        + "</p>\n<p>Please verify your entry as it appears below. If it is correct, press &quot;Submit my listing&quot;.</p>\n"
        + "<form method=post action=\"http://" + request.get_header_value("Host") + kPath + "?AddNewItem\">\n"
        + "<input type=hidden name=itemno value=\"" + itemNumber + "\">\n";
    for (const char* name : kFormOrder)
        if (form.count(name))
            page += "<input type=hidden name=" + std::string(name) + " value=\"" + htmlEscaped(field(form, name)) + "\">\n";
    // All twelve category groups are written, empty where the form had none, so the submitted form
    // always carries every group.
    for (int group = 1; group <= 12; ++group) {
        const std::string name = "CATEGORY" + std::to_string(group);
        page += "<input type=hidden name=" + name + " value=\"" + htmlEscaped(field(form, name)) + "\">\n";
    }
    page += "<input type=submit value=\"Submit my listing\">\n</form>\n<hr>\n" + field(form, "desc") + "\n</body></html>";
    response.set_content(page, kHtml);
}

void EbayPages::confirmPage(const Form& form, httplib::Response& response)
{
    // The verified form is erased once used below, so submitting the same itemno twice gives the
    // error page.
    const auto verified = verified_.find(field(form, "itemno"));
    if (verified == verified_.end()) {
        response.set_content(errorPage("This listing was not verified, or it has been submitted already."), kHtml);
        return;
    }
    Listing listing;
    listing.itemNumber = verified->first;
    listing.form = verified->second;
    listing.relistOf = field(listing.form, "olditem");
    // atoll turns "7" into 7 days, giving now() plus 604800 seconds; a missing or non-numeric
    // duration gives 0, so the listing ends now.
    const long long days = std::atoll(field(listing.form, "duration").c_str());
    listing.ends = pacificTime(now() + std::time_t(days) * 24 * 3600);
    verified_.erase(verified);
    const std::string itemNumber = listing.itemNumber;
    if (status_ && followPlaced_)
        status_->placedOnEbay(itemNumber, field(listing.form, "startprice"),
                              std::max(1, std::atoi(field(listing.form, "quant").c_str())), listing.ends);
    listings[itemNumber] = std::move(listing);
    response.set_content("<html><body><h2>Auction has begun!</h2>\n<p>Your item number is " + itemNumber + ".</p></body></html>",
                         kHtml);
}

void EbayPages::viewItemPage(const Form& form, httplib::Response& response)
{
    const auto listing = listings.find(field(form, "item"));
    if (listing == listings.end()) {
        response.set_content(errorPage("Invalid item: the item you asked for cannot be found."), kHtml);
        return;
    }
    response.set_content(itemPage(listing->second), kHtml);
}

void EbayPages::stopPage(const Form& form, httplib::Response& response)
{
    const auto listing = listings.find(field(form, "item"));
    if (listing == listings.end() || listing->second.ended) {
        response.set_content(errorPage("Item " + field(form, "item") + " is not running."), kHtml);
        return;
    }
    // Stopping requires the listing's own seller ID and any non-empty password other than the
    // refused one.
    if (field(form, "userid") != field(listing->second.form, "userid") || field(form, "pass").empty()
        || field(form, "pass") == kRefusedPassword) {
        response.set_content(errorPage("Your User ID or password is incorrect."), kHtml);
        return;
    }
    // An ended listing can no longer be stopped, can be relisted, and shows the ended line on its
    // item page.
    listing->second.ended = true;
    if (status_)
        status_->endedOnEbay(listing->first);
    response.set_content("<html><body><h2>This auction is officially over! Congratulations!</h2></body></html>", kHtml);
}

}  // namespace vendelo::sandbox
