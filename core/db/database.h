#pragma once

#include "core/db/value.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include <QHash>

struct sqlite3;
struct sqlite3_stmt;

namespace vendelo::db {

namespace detail {
struct StatementReleaser;
}

// An engine error: the engine's result code and its description. Number 0 is success.
struct Error {
    int number = 0;
    QString description;
    bool failed() const { return number != 0; }
};

enum class FieldType { Boolean, Integer, Long, Text, DateTime, Currency, Memo };

struct FieldDef {
    QString name;
    FieldType type = FieldType::Text;
    int size = 0;  // text only; 0 means the default length
    bool autoNumber = false;
    std::optional<Value> defaultValue;
    bool allowEmpty = false;  // text only: whether "" may be stored
};

// A text field created without a length gets this one, as in the old engine.
inline constexpr int kDefaultTextSize = 50;

struct IndexDef {
    QString name;
    QStringList fields;
    bool primary = false;
};

struct TableDef {
    QString name;
    QList<FieldDef> fields;
};

// A parameter of a query: named (":name" or a declared PARAMETERS name) or, with no name, positional.
struct Param {
    QString name;
    Value value;
};
using Params = QList<Param>;

class Recordset;

// The one connection to the listing database for the run of the program. Key derivation is
// slow on purpose, so every record source shares this connection.
class Database {
public:
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens an existing file with its password and proves the key by reading the schema.
    static std::unique_ptr<Database> open(const QString& path, const QString& password, Error* error);
    // Creates a new, empty file keyed with the password; fails when the file exists.
    static std::unique_ptr<Database> create(const QString& path, const QString& password, Error* error);

    QString path() const { return path_; }

    // Proves that the file can be written: a write inside a transaction that is rolled back. A
    // write-protected file opens for reading only, a folder that cannot take the journal fails
    // only at the first write, and a file that another program is writing is locked.
    Error proveWritable();

    // Probes: a missing table or field is no error, it is the sign that an upgrade step is due.
    bool hasTable(const QString& table);
    std::optional<FieldDef> field(const QString& table, const QString& name);
    QList<FieldDef> fields(const QString& table);
    std::optional<IndexDef> index(const QString& table, const QString& name);

    Error createTable(const TableDef& table);
    Error addField(const QString& table, const FieldDef& field);
    Error createIndex(const QString& table, const IndexDef& index);

    // Stored queries, kept in a table of the layer's own. setQuery creates or changes one.
    Error setQuery(const QString& name, const QString& jetSql);
    std::optional<QString> querySql(const QString& name);

    // Runs an UPDATE, DELETE or INSERT written in the program's dialect, values bound.
    Error execute(const QString& jetSql, const Params& params = {}, int* rowsAffected = nullptr);
    // Runs a SELECT written in the program's dialect, values bound, and returns its first row's
    // values in column order, or nothing when it has no row (or fails, with *error set). For the
    // lookups of a loop over thousands of entries, where a record set would cost more than the query.
    std::optional<QList<Value>> firstRow(const QString& jetSql, const Params& params = {}, Error* error = nullptr);

    Recordset openTable(const QString& table);
    Recordset openQuery(const QString& name, const Params& params = {});
    Recordset openSql(const QString& jetSql, const Params& params = {});

    // Groups many writes; an interrupted group leaves the file as it was.
    Error beginTransaction();
    Error commit();
    Error rollback();

    // Rows changed through this connection so far (UPDATE, INSERT, DELETE); lets tests prove that
    // an up-to-date file is left alone.
    qint64 changeCount() const;


private:
    friend class Recordset;
    friend struct detail::StatementReleaser;
    Database() = default;
    static std::unique_ptr<Database> connect(const QString& path, const QString& password, int flags, Error* error);
    // Prepares a statement, or takes it from the cache, and binds the parameters. Give it back
    // through a StatementPtr, which returns it to the cache.
    Error prepare(const QString& sql, const Params& params, sqlite3_stmt** statement);
    void release(sqlite3_stmt* statement);
    Error run(const QString& sql);
    Error ensureQueryTable();
    QString tableSql(const QString& table);

    sqlite3* handle_ = nullptr;
    QHash<QString, sqlite3_stmt*> statements_;
    QString path_;
};

}  // namespace vendelo::db
