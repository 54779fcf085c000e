#pragma once

#include <QString>
#include <optional>

namespace vendelo::shoporium {

// The item number from the comment "<!-- Item: 471 -->" of the add answer; nothing when the
// answer has no such comment or it holds no number.
std::optional<QString> readItemNumber(const QString& answer);

// Shoporium's confirmation that an item left the shop.
bool itemRemoved(const QString& answer);

}  // namespace vendelo::shoporium
