#pragma once

#include "sandbox/sandbox.h"

#include <ctime>
#include <functional>
#include <map>
#include <string>

namespace vendelo::sandbox {

// eBay's listing pages. Every page lives at kPath; the query names the command, either as its
// first name ("?VerifyNewItem", "?stop") or as the value of MfcISAPICommand ("?MfcISAPICommand=
// ViewItem&item=N"). Commands are looked up by method and name, so further pages (the category
// page, the bid pages) are added with setCommand beside these:
//   POST ListItemForSale  item=N: the relist page, with the old key when N has ended here
//   POST VerifyNewItem    the listing form: the verify page with the confirmation form, or an error page
//   POST AddNewItem       the confirmation form: "Auction has begun!" and the listing is placed
//   GET  ViewItem         item=N: the item page with its closing time (Pacific)
//   POST stop             MfcISAPICommand=Stop&item=N&userid=U&pass=P: ends the listing early
// Any user ID and password are accepted, but the password kRefusedPassword, so that a rehearsal
// can see the error page. The placed listings stay in `listings` until a reset.
class StatusPages;

class EbayPages : public SitePages {
public:
    static constexpr char kPath[] = "/aw-cgi/eBayISAPI.dll";
    static constexpr char kRefusedPassword[] = "refuse";
    static constexpr char kErrorHeading[] = "eBay could not do that";

    // A form's fields, percent-decoded into the bytes the program sent.
    using Form = std::map<std::string, std::string>;
    // A command's page: the request, its form (the body of a POST, the query of a GET), the answer.
    using Command = std::function<void(const httplib::Request&, const Form&, httplib::Response&)>;

    struct Listing {
        std::string itemNumber;
        Form form;            // the form the listing was verified with
        std::string ends;     // "mm/dd/yy hh:mm:ss", Pacific time
        std::string relistOf;  // the earlier item this one relists, or ""
        bool ended = false;   // ended early or closed
    };

    EbayPages();

    void addRoutes(Sandbox& sandbox) override;
    void reset() override;

    // Adds or replaces the page of a command.
    void setCommand(const std::string& method, const std::string& command, Command page);

    // Placed listings by item number; call under the sandbox's lock().
    std::map<std::string, Listing> listings;
    // The site's clock, in seconds since the epoch; a test may fix it.
    std::function<std::time_t()> now;

    static std::string commandOf(const std::string& target);
    static Form parseForm(const std::string& text);
    static std::string htmlEscaped(const std::string& text);
    // "mm/dd/yy hh:mm:ss" in Pacific standard time.
    static std::string pacificTime(std::time_t when);
    static std::string errorPage(const std::string& reason);
    std::string itemPage(const Listing& listing) const;

private:
    StatusPages* status_ = nullptr;  // told of each listing placed and ended
    bool followPlaced_ = true;       // false once a test has replaced the item page
    void relistPage(const Form& form, httplib::Response& response);
    void verifyPage(const httplib::Request& request, const Form& form, httplib::Response& response);
    void confirmPage(const Form& form, httplib::Response& response);
    void viewItemPage(const Form& form, httplib::Response& response);
    void stopPage(const Form& form, httplib::Response& response);

    std::map<std::string, Command> commands_;  // by "METHOD command"
    std::map<std::string, Form> verified_;     // verified, not yet confirmed, by item number
    long long nextItem_ = 0;
};

}  // namespace vendelo::sandbox
