#pragma once

#include "sandbox/sandbox.h"

#include <map>
#include <string>

namespace vendelo::sandbox {

// One item of a seller's shop at the imitation of Shoporium (values decoded, bytes as sent).
struct ShoporiumItem {
    std::string seller;  // email
    std::string title;
    std::string description;
    std::string picture;
    std::string price;
    std::string subcategory;
    bool inShop = true;
};

// The imitation of a Shoporium seller's shop:
//   POST /sellers/add_item3.php3     email, password, title, description, picture, price,
//                                    subcategory; answers with the comment "<!-- Item: N -->"
//   POST /sellers/remove_item2.php3  email, password, iid; "Your item has been removed ..."
// Any e-mail address is an account; its password is kPassword. Other answers are error pages.
class ShoporiumPages : public SitePages {
public:
    static constexpr char kPassword[] = "rehearse";
    static constexpr int kFirstItemNumber = 471;

    void addRoutes(Sandbox& sandbox) override;
    void reset() override
    {
        items.clear();
        nextItem_ = kFirstItemNumber;
    }

    std::map<std::string, ShoporiumItem> items;  // by item number

private:
    int nextItem_ = kFirstItemNumber;
};

}  // namespace vendelo::sandbox
