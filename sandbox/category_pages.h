#pragma once

#include "sandbox/sandbox.h"

#include <array>
#include <string>
#include <vector>

namespace vendelo::sandbox {

// The four sites' add-item pages, from which the program reads each site's categories. Each
// starts as a small page laid out as the site lays it out; a test or a person rehearsing puts
// another page in its place through the control API.
//   GET  /aw-cgi/eBayISAPI.dll?ListItemForSale                 eBay
//   GET  /additem.htm                                          uAuction
//   GET  /exec/varzea/auction-new/ref=a_h_tn_syi/<segment A>   Amazon
//   GET  /sellers/add_item.php3                                Shoporium
//   POST /control/categories?site=ebay|uauction|amazon|shoporium   the body becomes that site's page
// Only GET is answered here, so a site's own POST routes on the same paths are left alone.
class CategoryPages : public SitePages {
public:
    enum Site { EBay = 0, UAuction = 1, Amazon = 2, Shoporium = 3 };
    // The program's shipped Amazon session segment A, under which it asks for the category page;
    // its listing form comes under segment B from the Amazon pages.
    static constexpr char kAmazonCategorySegment[] = "731-2917302-1049268";

    struct Subcategory {
        std::string number;
        std::string name;
    };
    struct Category {
        std::string name;
        std::string number;  // eBay and uAuction roots only
        std::vector<Subcategory> subcategories;
    };

    // The sites' pages laid out from a list of categories.
    static std::string ebayPage(const std::vector<Category>& categories);
    static std::string uauctionPage(const std::vector<Category>& categories);
    static std::string amazonPage(const std::vector<Category>& categories);
    static std::string shoporiumPage(const std::vector<Category>& categories);
    // The page a site serves until it is replaced: the categories of the shipped database (none
    // are shipped for Shoporium, so it offers a few of its own).
    static std::string defaultPage(Site site);

    CategoryPages();
    void addRoutes(Sandbox& sandbox) override;
    void reset() override;

    // Replaces a site's page; a test calls it with the sandbox's lock held (Sandbox::lock).
    void setPage(Site site, std::string page) { pages_[size_t(site)] = std::move(page); }

private:
    std::array<std::string, 4> pages_;
};

}  // namespace vendelo::sandbox
