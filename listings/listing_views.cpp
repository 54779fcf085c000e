/*
 * Builds the SQL behind each listing view from fixed WHERE clauses over the Auctions table and an
 * order chosen from the menu. whereClause holds each view's membership rule. orderApplies decides
 * which menu orders can re-sort which view, and selectSql puts the head, the WHERE clause and the
 * sort keys together. Those keys always end on the zone's closing-time expression when one is
 * used.
 */
#include "listings/listing_views.h"

namespace vendelo::views {

// A Jet-style IIf chain that turns site codes 0, 1 and 2 into names, with every other code taking
// the last name; it serves both as the Sitename column and as a sort key.
const char kSitenameExpression[] =
    "IIf([site]=0,\"eBay\",IIf([site]=1,\"uAuction\", IIf([site]=2, \"Amazon\",\"Shoporium\")))";

namespace {

QString sitename() { return QString::fromLatin1(kSitenameExpression); }

}  // namespace

QString whereClause(View view)
{
    switch (view) {
    case View::NewListings:
        // New listings: not closed with a null item number, or any row whose item number is an
        // empty string.
        return QStringLiteral("(((Auctions.Closed)=No) AND ((Auctions.ItemNumber) Is Null)) OR (((Auctions.ItemNumber)=\"\"))");
    case View::CurrentAuctions:
        return QStringLiteral("(((Auctions.Closed)=No) AND ((IsNull([ItemNumber]))=No) AND ((Auctions.ItemNumber)<>\"\")) and (auctions.fixed = false)");
    case View::MallItems:
        return QStringLiteral("(((Auctions.Closed)=No) AND ((IsNull([ItemNumber]))=No) AND ((Auctions.ItemNumber)<>\"\")) and (auctions.fixed = true)");
    case View::Sold:
        // Sold: closed and, with no reserve, any price above 0, or with a reserve, a price at
        // least the reserve; for example, reserve 50 with price 50 is sold.
        return QStringLiteral("(((Auctions.Closed)=Yes) AND ((IIf([reserveprice]=0,[currentprice]>0,[currentprice]>=[reserveprice]))=Yes))");
    case View::Unsold:
        // Unsold is the reverse of sold: reserve 50 with price 40 is unsold, and so is reserve 0
        // with price 0.
        return QStringLiteral("(((Auctions.Closed)=Yes) AND ((IIf([reserveprice]>0,[reserveprice]>[currentprice],[currentprice]=0))=Yes))");
    }
    return {};
}

bool orderApplies(SortOrder order, View view)
{
    switch (order) {
    case SortOrder::Title:
    case SortOrder::Site: return true;
    case SortOrder::ItemNumber: return view != View::NewListings;
    case SortOrder::ClosingAscending:
    case SortOrder::ClosingDescending:
        // Only these three views select a closing time, so the closing orders mean nothing on the
        // others.
        return view == View::CurrentAuctions || view == View::Sold || view == View::Unsold;
    }
    return false;
}

QString selectSql(View view, SortOrder order, const ClosingTime& closingTime)
{
    const QString head = QStringLiteral("SELECT DISTINCTROW Auctions.*, ") + sitename() + QStringLiteral(" AS Sitename");
    // New listings carry no closing-time column, so their SQL has no closing expression and may
    // have no ORDER BY at all.
    if (view == View::NewListings) {
        const QString sql = head + QStringLiteral(" From Auctions WHERE ") + whereClause(view);
        if (order == SortOrder::Site)
            return sql + QStringLiteral(" ORDER BY ") + sitename();
        if (order == SortOrder::Title)
            return sql + QStringLiteral(" ORDER BY Title;");
        return sql + QLatin1Char(';');
    }
    QString keys;
    // An order that does not apply falls back to closing time descending; for example, the shop
    // items view asked for closing ascending is sorted descending.
    const SortOrder effective = orderApplies(order, view) ? order : SortOrder::ClosingDescending;
    switch (effective) {
    // Each key list ends on the closing expression, so ties in title, site or item number come out
    // in ascending closing time.
    case SortOrder::Title: keys = QStringLiteral("title, ") + closingTime.expression; break;
    case SortOrder::Site: keys = sitename() + QStringLiteral(", ") + closingTime.expression; break;
    case SortOrder::ClosingAscending: keys = closingTime.expression; break;
    case SortOrder::ItemNumber: keys = QStringLiteral("ItemNumber, ") + closingTime.expression; break;
    case SortOrder::ClosingDescending: keys = closingTime.expression + QStringLiteral(" DESC"); break;
    }
    // The zone's closing column is added after Sitename, and that happens only outside the new
    // listings view.
    return head + QStringLiteral(", ") + closingTime.column + QStringLiteral(" From Auctions WHERE ") + whereClause(view)
        + QStringLiteral(" ORDER BY ") + keys;
}

}  // namespace vendelo::views
