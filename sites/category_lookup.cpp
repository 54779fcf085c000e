/*
 * Finds a listing's category in its site's category table and, through that row's parent, the root
 * category above it. categoryRow reads one row by id; categoryPath calls it twice, leaf then
 * parent, and gives nothing if either lookup finds no row.
 */
#include "sites/category_lookup.h"

#include "core/db/database.h"
#include "core/db/recordset.h"

namespace vendelo {

QString categoryTable(Site site)
{
    // Indexed by the Site value, so the order here must match the enum's order and kSiteCount.
    static constexpr const char* kTables[kSiteCount] = {"eBayCategories", "uAuctionCategories", "AmazonCategories",
                                                        "ShoporiumCategories"};
    return QString::fromLatin1(kTables[size_t(site)]);
}

std::optional<CategoryRow> categoryRow(db::Database& database, Site site, const db::Value& id)
{
    // A Null id ends the lookup before any query runs.
    if (id.isNull())
        return std::nullopt;
    db::Recordset rows;
    if (site == Site::EBay || site == Site::UAuction) {
        const QString query = site == Site::EBay ? QStringLiteral("Getebaycategory") : QStringLiteral("Getuauctioncategory");
        rows = database.openQuery(query, {{QStringLiteral("myParent"), id}});
    } else {
        // The table name is one of the program's own; the id is bound.
        rows = database.openSql(QStringLiteral("SELECT number, parent FROM [%1] WHERE id = ?").arg(categoryTable(site)),
                                {{{}, id}});
    }
    // Only the current (first) row is read; a closed or empty result counts as no category.
    if (!rows.isOpen() || rows.eof())
        return std::nullopt;
    return CategoryRow{rows.value(QStringLiteral("number")).toText(), rows.value(QStringLiteral("parent"))};
}

std::optional<CategoryPath> categoryPath(db::Database& database, Site site, const db::Value& id)
{
    auto leaf = categoryRow(database, site, id);
    if (!leaf)
        return std::nullopt;
    auto root = categoryRow(database, site, leaf->parent);
    if (!root)
        return std::nullopt;
    return CategoryPath{std::move(*leaf), std::move(*root)};
}

}  // namespace vendelo
