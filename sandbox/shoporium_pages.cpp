/*
 * Imitates a Shoporium seller's add-item and remove-item forms on top of the sandbox's routes.
 * Adding checks the shared password, the title, the price format and the category, then stores the
 * item under a counter-based number that it reports in an HTML comment. Removing looks that number
 * up and only clears the item's in-shop flag. Every rejection is an error page with the default
 * status, not an HTTP error status.
 */
#include "sandbox/shoporium_pages.h"

namespace vendelo::sandbox {

namespace {

void answer(httplib::Response& response, const std::string& body)
{
    response.set_content("<html><head><title>Shoporium Seller Tools</title></head><body>\n" + body + "\n</body></html>\n",
                         "text/html");
}

void errorPage(httplib::Response& response, const std::string& reason)
{
    answer(response, "<h3>Sorry</h3>\n<p>" + reason + "</p>");
}

// Accepts digits with at most one point and digits on both sides of it. "12.50" and "12" pass, the
// fraction of "12" being taken as "0". "12.", ".5" and "1.2.3" fail because a side is empty or
// still holds a point.
bool isPrice(const std::string& text)
{
    const auto point = text.find('.');
    const std::string whole = text.substr(0, point);
    const std::string fraction = point == std::string::npos ? "0" : text.substr(point + 1);
    return !whole.empty() && !fraction.empty() && (whole + fraction).find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

void ShoporiumPages::addRoutes(Sandbox& sandbox)
{
    sandbox.addRoute("POST", "/sellers/add_item3.php3", [this](const httplib::Request& request, httplib::Response& response) {
        const auto value = [&](const char* name) { return request.get_param_value(name); };
        if (value("email").empty() || value("password") != kPassword)
            return errorPage(response, "Your e-mail address or password was not recognised. Please sign in again.");
        ShoporiumItem item{value("email"), value("title"), value("description"), value("picture"),
                           value("price"), value("subcategory")};
        if (item.title.empty())
            return errorPage(response, "Every item needs a title.");
        if (!isPrice(item.price))
            return errorPage(response, "The price must be a number such as 12.50.");
        if (item.subcategory.empty())
            return errorPage(response, "Please choose a category for your item.");
        // Numbers start at kFirstItemNumber, so the first item is "471" and the next "472";
        // reset() restarts the count.
        const std::string number = std::to_string(nextItem_++);
        items[number] = std::move(item);
        answer(response, "<h3>Item added</h3>\n<p>Your item is now on sale in your shop.</p>\n<!-- Item: " + number + " -->");
    });

    sandbox.addRoute("POST", "/sellers/remove_item2.php3", [this](const httplib::Request& request, httplib::Response& response) {
        const auto item = items.find(request.get_param_value("iid"));
        if (request.get_param_value("password") != kPassword || item == items.end() || !item->second.inShop
            || item->second.seller != request.get_param_value("email"))
            return errorPage(response, "That item is not in your shop.");
        // The item stays in the map marked out of the shop, so a second removal of the same number
        // fails the inShop check.
        item->second.inShop = false;
        answer(response, "<h3>Item removed</h3>\n<p>Your item has been removed from your shop.</p>");
    });
}

}  // namespace vendelo::sandbox
