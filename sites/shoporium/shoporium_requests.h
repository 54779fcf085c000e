#pragma once

#include "core/app_state.h"
#include "core/money.h"
#include "sites/listing_description.h"

#include <QString>

namespace vendelo::shoporium {

inline constexpr char kAddItemPath[] = "/sellers/add_item3.php3";
inline constexpr char kRemoveItemPath[] = "/sellers/remove_item2.php3";

// The listing fields that go into a shop item.
struct Item {
    ListingDescription text;
    Currency price;

    static Item fromRecord(const db::Recordset& listing);
};

// The add form: no shop link and no footer; with a template the picture is inside it and
// "picture" stays empty. The price and the subcategory go as they are, the rest encoded.
QString addItemBody(const Item& item, const Credentials& account, const QString& subcategory);

// Takes an item out of the shop.
QString removeItemBody(const Credentials& account, const QString& itemNumber);

}  // namespace vendelo::shoporium
