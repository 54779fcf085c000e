#include "sites/category_lookup.h"

#include "core/db/database.h"
#include "core/db/recordset.h"

namespace vendelo {

namespace {

std::optional<CategoryRow> firstRow(const db::Recordset& rows)
{
    if (!rows.isOpen() || rows.eof())
        return std::nullopt;
    return CategoryRow{rows.value(QStringLiteral("number")).toText(), rows.value(QStringLiteral("parent")).toLong()};
}

}  // namespace

std::optional<CategoryRow> categoryFromQuery(db::Database& database, const QString& query, const db::Value& id)
{
    if (id.isNull())
        return std::nullopt;
    return firstRow(database.openQuery(query, {{QStringLiteral("myParent"), id}}));
}

std::optional<CategoryRow> categoryFromTable(db::Database& database, const QString& table, const db::Value& id)
{
    if (id.isNull())
        return std::nullopt;
    // The table name is one of the program's own; the id is bound.
    return firstRow(database.openSql(QStringLiteral("SELECT number, parent FROM %1 WHERE id = ?").arg(table), {{{}, id}}));
}

}  // namespace vendelo
