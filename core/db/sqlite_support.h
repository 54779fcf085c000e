#pragma once

// Shared between the database and the record sets; nothing outside core/db includes this.

#include "core/db/database.h"

#include <sqlite3.h>

#include <memory>

namespace vendelo::db::detail {

// Hands a statement back to its database's cache of prepared statements, ready for reuse.
struct StatementReleaser {
    Database* db;
    void operator()(sqlite3_stmt* s) const;
};
using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementReleaser>;

// How a column's stored form is read back, from its declared type.
enum class ColumnKind { Unknown, Boolean, Integer, Currency, DateTime, Text };
ColumnKind kindOfDeclaredType(const char* declared);

Value readColumn(sqlite3_stmt* statement, int column, ColumnKind kind);
int bindValue(sqlite3_stmt* statement, int index, const Value& value);
// The value as the column stores it: a Currency column holds Currency, and so on.
Value coerce(const Value& value, ColumnKind kind);

QString quoted(const QString& identifier);
Error errorOf(sqlite3* db, int code);

}  // namespace vendelo::db::detail
