/*
 * Maps a listing's category id to the number a site itself uses, by looking the id up in that
 * site's own category table.
 */
#include "sites/site_category.h"

#include "core/db/recordset.h"

namespace vendelo {

std::optional<QString> siteCategoryNumber(db::Database& database, Site site, qint64 categoryId)
{
    // Indexed by size_t(site), so each table name must sit at its site's enum value.
    static constexpr const char* kTables[kSiteCount] = {"eBayCategories", "uAuctionCategories", "AmazonCategories",
                                                        "ShoporiumCategories"};
    const db::Recordset row = database.openSql(
        QStringLiteral("SELECT number FROM [%1] WHERE id = ?").arg(QString::fromLatin1(kTables[size_t(site)])),
        {{{}, categoryId}});
    if (row.eof())
        return std::nullopt;
    return row.value(QStringLiteral("number")).toText();
}

}  // namespace vendelo
