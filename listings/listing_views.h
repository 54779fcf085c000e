#pragma once

#include "core/app_state.h"

#include <QString>

namespace vendelo::views {

// The main window's five listing views, in tab order.
enum class View { CurrentAuctions = 0, MallItems = 1, NewListings = 2, Sold = 3, Unsold = 4 };
inline constexpr int kViewCount = 5;

// Sort-order codes of the "Order By" menu.
enum class SortOrder { Title = 1, Site = 2, ClosingAscending = 3, ItemNumber = 4, ClosingDescending = 5 };

// The site name a listing shows under: any code but 0, 1 and 2 shows as Shoporium.
extern const char kSitenameExpression[];

// The rule that puts a listing into a view, as the WHERE clause of the view's SQL.
QString whereClause(View view);

// Whether choosing an order re-sorts a view (the others keep their SQL and remember the code).
bool orderApplies(SortOrder order, View view);

// The whole SQL of a view in an order, with the closing-time expressions of the chosen zone.
// An order that does not apply to the view gives the view's SQL without that order's keys:
// the new listings view then has no ORDER BY, the shop items view is ordered by closing time.
QString selectSql(View view, SortOrder order, const ClosingTime& closingTime);

}  // namespace vendelo::views
