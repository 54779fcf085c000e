/*
 * Builds and serves the add-item page of each of the four sites, from which the program reads that
 * site's categories. Fixed category tables are laid out by one builder per site, each in that
 * site's own markup, and the results are kept in pages_, one entry per Site. The constructor and
 * reset restore the built pages, and the GET routes serve whatever pages_ holds when a request
 * arrives. A POST to the control route, or setPage, replaces one entry; the eBay and Amazon routes
 * add a predicate so that they match only the category request.
 */
#include "sandbox/category_pages.h"

namespace vendelo::sandbox {

namespace {

using Category = CategoryPages::Category;

// Twelve roots numbered "1" to "12", each with two subcategories; ebayPage names each root's
// select "category" plus the root number, e.g. "category5".
const std::vector<Category> kEbay = {
    {"Antiques & Art", "1", {{"20081", "Antiques: General"}, {"551", "Art: Paintings"}}},
    {"Books, Movies, Music", "2", {{"377", "Books: Fiction"}, {"307", "Music: CDs"}}},
    {"Coins & Stamps", "3", {{"253", "Coins: US"}, {"260", "Stamps: US"}}},
    {"Collectibles", "4", {{"34", "Advertising"}, {"868", "Trading Cards"}}},
    {"Computers", "5", {{"160", "Hardware"}, {"18793", "Software"}}},
    {"Dolls, Figures", "6", {{"237", "Dolls"}, {"246", "Action Figures"}}},
    {"Jewelry, Gemstones", "7", {{"48579", "Jewelry: Vintage"}, {"491", "Gemstones"}}},
    {"Photo & Electronics", "8", {{"625", "Cameras"}, {"14969", "Audio"}}},
    {"Pottery & Glass", "9", {{"870", "Pottery"}, {"50693", "Glass"}}},
    {"Sports Memorabilia", "10", {{"51", "Autographs"}, {"212", "Cards"}}},
    {"Toys, Bean Bag Plush", "11", {{"436", "Bean Bag Plush"}, {"233", "Games"}}},
    {"Everything Else", "12", {{"88433", "Miscellaneous"}, {"631", "Tools"}}},
};

// uAuction roots carry numbers, which uauctionPage uses both as the radio button's value and in
// the select's name, e.g. "SUB100".
const std::vector<Category> kUAuction = {
    {"Antiques", "100", {{"101", "Furniture"}, {"102", "Silver"}}},
    {"Books", "200", {{"201", "Fiction"}, {"202", "Non-Fiction"}}},
    {"Collectibles", "300", {{"301", "Coins"}, {"302", "Stamps"}}},
    {"Computers", "400", {{"401", "Hardware"}, {"402", "Software"}}},
    {"Miscellaneous", "900", {{"901", "General"}}},
};

// The root number is empty because amazonPage and shoporiumPage never print it; they give every
// select the same name.
const std::vector<Category> kAmazon = {
    {"Books", "", {{"4001", "Fiction"}, {"4002", "Non-Fiction"}}},
    {"Collectibles", "", {{"4101", "Coins"}, {"4102", "Stamps"}}},
    {"Computers", "", {{"4201", "Hardware"}, {"4202", "Software"}}},
    {"Music", "", {{"4301", "CDs"}, {"4302", "Records"}}},
    {"Toys & Games", "", {{"4401", "Games"}, {"4402", "Toys"}}},
};

const std::vector<Category> kShoporium = {
    {"Books", "", {{"5001", "Fiction"}, {"5002", "Non-Fiction"}}},
    {"Home & Garden", "", {{"5101", "Kitchen"}, {"5102", "Garden"}}},
    {"Music", "", {{"5201", "CDs"}, {"5202", "Records"}}},
};

}  // namespace

std::string CategoryPages::ebayPage(const std::vector<Category>& categories)
{
    // eBay writes its root cells in two forms, with and without quotes round the width.
    std::string page = "<html><head><title>Sell Your Item</title></head><body>\n"
                       "<FORM ACTION=\"/aw-cgi/eBayISAPI.dll\" METHOD=\"POST\">\n<TABLE>\n";
    // Two categories share a table row: an even index opens the row with the unquoted width cell,
    // and an odd index uses the quoted form and closes the row below. The twelve default roots
    // thus make six rows.
    for (size_t i = 0; i < categories.size(); ++i) {
        const Category& c = categories[i];
        page += i % 2 == 0 ? "<TR><TD width=50% valign=middle><FONT size=2>" : "<TD width=\"50%\" valign=middle><FONT size=2>";
        // Each select starts with a "0" option, the value its root's field keeps when no
        // subcategory is chosen.
        page += c.name + ":</FONT><BR>\n<SELECT name=\"category" + c.number + "\" size=1>\n"
                "<OPTION value=\"0\">Choose a subcategory</OPTION>\n";
        for (const auto& s : c.subcategories)
            page += "<OPTION value=\"" + s.number + "\">" + s.name + "</OPTION>\n";
        page += "</SELECT></TD>\n";
        if (i % 2 == 1)
            page += "</TR>\n";
    }
    return page + "</TABLE>\n</FORM></body></html>\n";
}

std::string CategoryPages::uauctionPage(const std::vector<Category>& categories)
{
    std::string page = "<HTML><HEAD><TITLE>Add an Item</TITLE></HEAD><BODY>\n<FORM METHOD=\"POST\" ACTION=\"/additem.cgi\">\n";
    for (const Category& c : categories) {
        // Each root is a radio button valued with the root number, followed by a select named
        // "SUB" plus that number holding the root's subcategories.
        page += "<H3><INPUT TYPE=\"RADIO\" NAME=\"CATEGORY\" VALUE=\"" + c.number + "\">" + c.name + "</H3>\n"
                "<SELECT NAME=\"SUB" + c.number + "\">\n";
        for (const auto& s : c.subcategories)
            page += "<OPTION VALUE=\"" + s.number + "\"> " + s.name + "\n";
        page += "</SELECT>\n";
    }
    return page + "</FORM></BODY></HTML>\n";
}

std::string CategoryPages::amazonPage(const std::vector<Category>& categories)
{
    std::string page = "<html><head><title>Sell an Item</title></head><body>\n<form method=post>\n<table>\n";
    for (const Category& c : categories) {
        // Every root's select has the same name, "category", so the roots are told apart only by
        // the bold heading text before each select.
        page += "<tr><td><b><font size=-1 face=verdana,arial,helvetica>" + c.name + "</font></b><br>\n"
                "<select name=\"category\">\n<OPTION VALUE=\"0\">Select a subcategory</OPTION>\n";
        for (const auto& s : c.subcategories)
            page += "<OPTION VALUE=\"" + s.number + "\">" + s.name + "</OPTION>\n";
        page += "</select></td></tr>\n";
    }
    return page + "</table>\n</form></body></html>\n";
}

std::string CategoryPages::shoporiumPage(const std::vector<Category>& categories)
{
    std::string page = "<HTML><BODY>\n<FORM METHOD=POST>\n<TABLE>\n<TR><TH>Category</TH><TH>Subcategory</TH></TR>\n";
    for (const Category& c : categories) {
        page += "<TR><TD><B>" + c.name + "</TD><TD><SELECT NAME=subcategory>\n";
        for (const auto& s : c.subcategories)
            page += "<OPTION VALUE=" + s.number + " >" + s.name + "\n";
        page += "</SELECT></TD></TR>\n";
    }
    return page + "</TABLE>\n</FORM></BODY></HTML>\n";
}

std::string CategoryPages::defaultPage(Site site)
{
    switch (site) {
    case EBay: return ebayPage(kEbay);
    case UAuction: return uauctionPage(kUAuction);
    case Amazon: return amazonPage(kAmazon);
    case Shoporium: return shoporiumPage(kShoporium);
    }
    // Reached only for a Site value outside the four enumerators, which gives an empty page.
    return {};
}

// Filling pages_ through reset means a new instance serves the built pages before any replacement.
CategoryPages::CategoryPages() { reset(); }

void CategoryPages::reset()
{
    // The enumerators run from 0 to 3, so they double as the indexes of the four-entry pages_
    // array.
    for (int site = EBay; site <= Shoporium; ++site)
        pages_[size_t(site)] = defaultPage(Site(site));
}

void CategoryPages::addRoutes(Sandbox& sandbox)
{
    // Each handler reads pages_ when the request arrives, not when the route is added, so a page
    // replaced later is served from the next request on.
    auto serve = [this](Site site) {
        return [this, site](const httplib::Request&, httplib::Response& response) {
            response.set_content(pages_[size_t(site)], "text/html");
        };
    };
    // eBay's one program answers every command, and Amazon's add page is also the listing form
    // (under another session segment): these routes take only the category pages and pass the
    // rest on to the sites' own pages.
    const auto ebayAddPage = [](const httplib::Request& request) {
        // Tests the raw target, query included: "/aw-cgi/eBayISAPI.dll?ListItemForSale" matches,
        // while any other command on the same path fails and is left to the eBay pages' own route.
        return request.target.find("?ListItemForSale") != std::string::npos;
    };
    const auto amazonCategorySegment = [](const httplib::Request& request) {
        // request.path holds no query; the route's pattern accepts any last segment, and this
        // narrows it to kAmazonCategorySegment alone.
        return request.path.ends_with("/" + std::string(kAmazonCategorySegment));
    };
    // Route paths are regular expressions, which is why each dot is escaped.
    sandbox.addRoute("GET", "/aw-cgi/eBayISAPI\\.dll", ebayAddPage, serve(EBay));
    sandbox.addRoute("GET", "/additem\\.htm", serve(UAuction));
    sandbox.addRoute("GET", "/exec/varzea/auction-new/ref=a_h_tn_syi/[^/]*", amazonCategorySegment, serve(Amazon));
    sandbox.addRoute("GET", "/sellers/add_item\\.php3", serve(Shoporium));
    sandbox.addRoute("POST", "/control/categories", [this](const httplib::Request& request, httplib::Response& response) {
        static const std::pair<const char*, Site> kSites[] = {
            {"ebay", EBay}, {"uauction", UAuction}, {"amazon", Amazon}, {"shoporium", Shoporium}};
        // The site name must match one of the four lowercase names exactly.
        const std::string name = request.get_param_value("site");
        for (const auto& [siteName, site] : kSites)
            if (name == siteName) {
                // The body is stored exactly as sent; an empty body gives the site an empty page.
                pages_[size_t(site)] = request.body;
                response.set_content("OK", "text/plain");
                return;
            }
        // A missing or unknown site answers 400 and leaves every page unchanged.
        response.status = 400;
        response.set_content("site must be ebay, uauction, amazon or shoporium", "text/plain");
    });
}

}  // namespace vendelo::sandbox
