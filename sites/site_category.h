#pragma once

#include "core/app_state.h"

#include <QString>
#include <optional>

namespace vendelo {

// The site's own number of a listing's category: the `number` of the row of the site's category
// table whose `id` is the listing's `Category`. Nothing when no row has that id (the category
// was dropped by a category refresh since the listing was written).
std::optional<QString> siteCategoryNumber(db::Database& database, Site site, qint64 categoryId);

}  // namespace vendelo
