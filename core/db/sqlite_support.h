#pragma once

// Shared between the database and the record sets; nothing outside core/db includes this.

#include "core/db/database.h"

#include <sqlite3.h>

#include <memory>

namespace vendelo::db::detail {

struct FinalizeStatement {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using StatementPtr = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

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
