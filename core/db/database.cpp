/*
 * Wraps one keyed SQLite connection for the program's old-dialect SQL and its typed values.
 * connect opens and keys the file, checks the key, tunes the connection and registers IsNull and
 * DateAdd. prepare hands out statements from a small cache keyed by their SQL text, and
 * StatementPtr gives each back through release when it is done. SQL from the program goes through
 * jet::translate before it is prepared, and values pass between Value and SQLite's storage classes
 * according to each column's declared type. Tables, fields and indexes are created through
 * columnSql and declaredType, and fields() reads that same text back, so the two must stay in
 * step; saved queries live in the vendelo_queries table.
 */
#include "core/db/database.h"

#include "core/dates.h"
#include "core/db/jet_sql.h"
#include "core/db/recordset.h"
#include "core/db/sqlite_support.h"

#include <QDate>
#include <QFileInfo>
#include <QRegularExpression>
#include <cmath>

namespace vendelo::db {

using namespace detail;

namespace detail {

// The order of the tests decides overlapping names: "SMALLINT" and "INTEGER" both become Integer,
// "VARCHAR(50)" and "LONGTEXT" become Text. An expression column has no declared type and comes as
// null, giving Unknown.
ColumnKind kindOfDeclaredType(const char* declared)
{
    if (!declared)
        return ColumnKind::Unknown;
    const QByteArray type = QByteArray(declared).toUpper();
    if (type.startsWith("BOOLEAN"))
        return ColumnKind::Boolean;
    if (type.startsWith("CURRENCY"))
        return ColumnKind::Currency;
    if (type.startsWith("DATETIME"))
        return ColumnKind::DateTime;
    if (type.contains("INT"))
        return ColumnKind::Integer;
    if (type.contains("CHAR") || type.contains("TEXT"))
        return ColumnKind::Text;
    return ColumnKind::Unknown;
}

Value readColumn(sqlite3_stmt* statement, int column, ColumnKind kind)
{
    const int storage = sqlite3_column_type(statement, column);
    if (storage == SQLITE_NULL)
        return Value();
    // Builds the text from its byte count rather than reading to a terminating zero.
    auto text = [&] {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                                 sqlite3_column_bytes(statement, column));
    };
    switch (kind) {
    case ColumnKind::Boolean: return Value(sqlite3_column_int64(statement, column) != 0);
    case ColumnKind::Integer: return Value(qint64(sqlite3_column_int64(statement, column)));
    case ColumnKind::Currency:
        // Currency is held as whole units in an integer; a floating value, as arithmetic in SQL
        // may give, is rounded to the nearest unit.
        if (storage == SQLITE_FLOAT)
            return Value(Currency::fromUnits(qint64(std::llround(sqlite3_column_double(statement, column)))));
        return Value(Currency::fromUnits(sqlite3_column_int64(statement, column)));
    case ColumnKind::DateTime: {
        const auto* raw = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        // A date column holding text that is not in the storage form comes back as that text, so
        // no value is lost.
        if (auto seconds = dates::storageToSeconds(std::string_view(raw, size_t(sqlite3_column_bytes(statement, column)))))
            return dateFromSeconds(*seconds);
        return Value(text());
    }
    case ColumnKind::Text: return Value(text());
    case ColumnKind::Unknown: break;
    }
    // With no known declared type, the value keeps its storage class.
    switch (storage) {
    case SQLITE_INTEGER: return Value(qint64(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT: return Value(sqlite3_column_double(statement, column));
    default: return Value(text());
    }
}

int bindValue(sqlite3_stmt* statement, int index, const Value& value)
{
    switch (value.type()) {
    case Value::Type::Null: return sqlite3_bind_null(statement, index);
    case Value::Type::Boolean: return sqlite3_bind_int(statement, index, value.toBool() ? 1 : 0);
    case Value::Type::Integer: return sqlite3_bind_int64(statement, index, value.toLong());
    case Value::Type::Double: return sqlite3_bind_double(statement, index, value.toDouble());
    case Value::Type::Currency: return sqlite3_bind_int64(statement, index, value.toCurrency().units());
    case Value::Type::Text:
    case Value::Type::DateTime: {
        const QByteArray utf8 = value.toText().toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which is required because utf8 is
        // destroyed when this block ends.
        return sqlite3_bind_text(statement, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    }
    return SQLITE_MISUSE;
}

Value coerce(const Value& value, ColumnKind kind)
{
    if (value.isNull())
        return value;
    switch (kind) {
    case ColumnKind::Boolean: return Value(value.toBool());
    case ColumnKind::Integer: return Value(value.toLong());
    case ColumnKind::Currency: return Value(value.toCurrency());
    case ColumnKind::DateTime: {
        const QDateTime dt = value.toDateTime();
        // A value that does not read as a date becomes null rather than being stored as arbitrary
        // text.
        return dt.isValid() ? Value(dt) : Value();
    }
    case ColumnKind::Text: return Value(value.toText());
    case ColumnKind::Unknown: break;
    }
    return value;
}

QString quoted(const QString& identifier)
{
    QString escaped = identifier;
    // Doubles each embedded double quote, so a"b becomes "a""b".
    escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

Error errorOf(sqlite3* db, int code)
{
    if (code == SQLITE_OK || code == SQLITE_DONE || code == SQLITE_ROW)
        return {};
    // Row and done codes from stepping count as success and give an empty Error. Without a
    // connection, only the engine's generic text for the code is available.
    return Error{code, db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(code))};
}

}  // namespace detail

namespace {

constexpr char kQueryTable[] = "vendelo_queries";

void isNullFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    // Registered under the name jet::kIsNullFunction; it returns 1 or 0, never null.
    sqlite3_result_int(context, sqlite3_value_type(argv[0]) == SQLITE_NULL ? 1 : 0);
}

// DateAdd(interval, number, date) over the stored date text.
void dateAddFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    // A null date or number gives a null result, as does a date text that is not in the storage
    // form.
    if (sqlite3_value_type(argv[2]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* raw = reinterpret_cast<const char*>(sqlite3_value_text(argv[2]));
    const auto seconds = dates::storageToSeconds(std::string_view(raw, size_t(sqlite3_value_bytes(argv[2]))));
    if (!seconds) {
        sqlite3_result_null(context);
        return;
    }
    const QByteArray interval =
        QByteArray(reinterpret_cast<const char*>(sqlite3_value_text(argv[0]))).toLower();
    // The number is rounded to the nearest whole value, with halves going away from zero: 1.5 adds
    // 2 intervals.
    const qint64 n = qint64(std::llround(sqlite3_value_double(argv[1])));
    qint64 result = *seconds;
    if (interval == "s")
        result += n;
    else if (interval == "n")
        result += n * 60;
    else if (interval == "h")
        result += n * 3600;
    else if (interval == "d" || interval == "y" || interval == "w")
        result += n * 86400;
    else if (interval == "ww")
        result += n * 7 * 86400;
    else if (interval == "m" || interval == "q" || interval == "yyyy") {
        const qint64 months = n * (interval == "m" ? 1 : interval == "q" ? 3 : 12);
        // Months go through QDateTime::addMonths, which shortens the day when the target month is
        // too short: 2002-01-31 plus 1 "m" gives 2002-02-28.
        result = dates::toSeconds(dates::fromSeconds(*seconds).addMonths(int(months)));
    } else {
        // The error stops the statement that calls DateAdd.
        sqlite3_result_error(context, "DateAdd: unknown interval", -1);
        return;
    }
    const std::string text = dates::secondsToStorage(result);
    sqlite3_result_text(context, text.c_str(), int(text.size()), SQLITE_TRANSIENT);
}

QString declaredType(const FieldDef& f)
{
    switch (f.type) {
    case FieldType::Boolean: return QStringLiteral("BOOLEAN");
    // Integer and Long are told apart only by these names; fields() maps SMALLINT and INTEGER back
    // to them.
    case FieldType::Integer: return QStringLiteral("SMALLINT");
    case FieldType::Long: return QStringLiteral("INTEGER");
    case FieldType::Text: return QStringLiteral("VARCHAR(%1)").arg(f.size > 0 ? f.size : kDefaultTextSize);
    case FieldType::DateTime: return QStringLiteral("DATETIME");
    case FieldType::Currency: return QStringLiteral("CURRENCY");
    case FieldType::Memo: return QStringLiteral("LONGTEXT");
    }
    return {};
}

QString literal(const Value& v, FieldType type)
{
    // Integer and Long both fall to ColumnKind::Integer, so a default is coerced the same way it
    // will later be stored.
    const ColumnKind kind = type == FieldType::Boolean  ? ColumnKind::Boolean
        : type == FieldType::Currency                   ? ColumnKind::Currency
        : type == FieldType::DateTime                   ? ColumnKind::DateTime
        : (type == FieldType::Text || type == FieldType::Memo) ? ColumnKind::Text
                                                        : ColumnKind::Integer;
    const Value c = coerce(v, kind);
    switch (c.type()) {
    case Value::Type::Null: return QStringLiteral("NULL");
    case Value::Type::Boolean: return c.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case Value::Type::Currency: return QString::number(c.toCurrency().units());
    case Value::Type::Integer: return QString::number(c.toLong());
    default: {
        QString t = c.toText();
        // Single quotes are doubled: O'Neil becomes 'O''Neil'. Date defaults are written as quoted
        // text as well.
        t.replace(QLatin1Char('\''), QLatin1String("''"));
        return QLatin1Char('\'') + t + QLatin1Char('\'');
    }
    }
}

QString columnSql(const FieldDef& f)
{
    QString sql = quoted(f.name) + QLatin1Char(' ') + declaredType(f);
    // An auto-number column drops its declared type altogether; fields() recognises it by its key
    // position and by AUTOINCREMENT in the table's SQL.
    if (f.autoNumber)
        sql = quoted(f.name) + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT");
    if (f.defaultValue)
        sql += QStringLiteral(" DEFAULT ") + literal(*f.defaultValue, f.type);
    if (f.type == FieldType::Text || f.type == FieldType::Memo) {
        // The old engine compares and sorts text without regard to case.
        sql += QStringLiteral(" COLLATE NOCASE");
        // The named constraint "nonempty_<field>" is also how fields() later tells that a field
        // disallows empty text.
        if (!f.allowEmpty)
            sql += QStringLiteral(" CONSTRAINT %1 CHECK (%2 <> '')")
                       .arg(quoted(QStringLiteral("nonempty_") + f.name), quoted(f.name));
    }
    return sql;
}

// SQLite's index names are shared across the whole file, so the table name is prefixed: index
// "PrimaryKey" on Items becomes "Items|PrimaryKey", and two tables can each have one.
QString sqliteIndexName(const QString& table, const QString& name) { return table + QLatin1Char('|') + name; }

}  // namespace

Database::~Database()
{
    // Cached statements must be finalized before the connection is closed.
    for (sqlite3_stmt* statement : std::as_const(statements_))
        sqlite3_finalize(statement);
    if (handle_)
        sqlite3_close_v2(handle_);
}

std::unique_ptr<Database> Database::connect(const QString& path, const QString& password, int flags, Error* error)
{
    sqlite3* handle = nullptr;
    const QByteArray file = path.toUtf8();
    int rc = sqlite3_open_v2(file.constData(), &handle, flags, nullptr);
    // The object takes the handle before any check, so on every failure path the returned null
    // drops it and its destructor closes the handle.
    std::unique_ptr<Database> db(new Database);
    db->handle_ = handle;
    db->path_ = path;
    auto fail = [&](int code) -> std::unique_ptr<Database> {
        if (error)
            *error = errorOf(handle, code);
        return nullptr;
    };
    if (rc != SQLITE_OK)
        return fail(rc);
    const QByteArray key = password.toUtf8();
    // A key call with a wrong password still succeeds; only the read below tells.
    rc = sqlite3_key(handle, key.constData(), int(key.size()));
    if (rc != SQLITE_OK)
        return fail(rc);
    // Reading the schema proves the key: a wrong password or a damaged file fails here.
    rc = sqlite3_exec(handle, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return fail(rc);
    // Codes are reported in their primary form, so callers compare against the plain SQLITE_
    // values.
    sqlite3_extended_result_codes(handle, 0);
    // Pages are decrypted as they are read; a larger page cache keeps a large listing table
    // decrypted in memory between views.
    sqlite3_exec(handle, "PRAGMA cache_size = -65536", nullptr, nullptr, nullptr);
    // A write-ahead log commits a saved row with one append instead of rewriting the journal
    // and waiting on the disk twice; a run that saves each listing on its own would otherwise
    // spend most of its time there. A killed program still loses no committed row and never
    // leaves half a row: the log is replayed or ignored whole at the next open. A file that
    // cannot be written keeps its old journal, and the start-up check then refuses it.
    if (flags & SQLITE_OPEN_READWRITE) {
        sqlite3_exec(handle, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
        sqlite3_exec(handle, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
    }
    const int flagsDeterministic = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    // Marked deterministic, so SQLite may evaluate these functions once per distinct arguments and
    // use them where such functions are required.
    sqlite3_create_function(handle, jet::kIsNullFunction, 1, flagsDeterministic, nullptr, isNullFunction, nullptr, nullptr);
    sqlite3_create_function(handle, "DateAdd", 3, flagsDeterministic, nullptr, dateAddFunction, nullptr, nullptr);
    if (error)
        *error = {};
    return db;
}

std::unique_ptr<Database> Database::open(const QString& path, const QString& password, Error* error)
{
    // One thread uses the connection, so the engine's own locking is not needed.
    return connect(path, password, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, error);
}

std::unique_ptr<Database> Database::create(const QString& path, const QString& password, Error* error)
{
    // Refuses an existing file so a new database never takes over an existing one; the text goes
    // into the same Error type as engine errors.
    if (QFileInfo::exists(path)) {
        if (error)
            *error = Error{SQLITE_CANTOPEN, QStringLiteral("The file already exists.")};
        return nullptr;
    }
    return connect(path, password, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, error);
}

Error Database::run(const QString& sql)
{
    const QByteArray utf8 = sql.toUtf8();
    // Runs the text as is, without translation and without parameters; several statements may be
    // given at once.
    return errorOf(handle_, sqlite3_exec(handle_, utf8.constData(), nullptr, nullptr, nullptr));
}

void StatementReleaser::operator()(sqlite3_stmt* s) const
{
    // A statement with no owning Database is finalized directly.
    if (db)
        db->release(s);
    else
        sqlite3_finalize(s);
}

void Database::release(sqlite3_stmt* statement)
{
    constexpr int kCachedStatements = 64;
    // Reset and cleared so the next user starts from a fresh statement with no leftover bindings.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    const QString sql = QString::fromUtf8(sqlite3_sql(statement));
    // At most 64 statements are kept, one per SQL text; a second copy of the same text, as a
    // nested use leaves behind, is finalized.
    if (statements_.size() >= kCachedStatements || statements_.contains(sql)) {
        sqlite3_finalize(statement);
        return;
    }
    statements_.insert(sql, statement);
}

Error Database::prepare(const QString& sql, const Params& params, sqlite3_stmt** statement)
{
    int rc = SQLITE_OK;
    // A statement in use is out of the cache, so a nested use of the same text prepares its own.
    if (sqlite3_stmt* cached = statements_.take(sql)) {
        *statement = cached;
    } else {
        const QByteArray utf8 = sql.toUtf8();
        rc = sqlite3_prepare_v2(handle_, utf8.constData(), int(utf8.size()), statement, nullptr);
        if (rc != SQLITE_OK)
            return errorOf(handle_, rc);
    }
    // Until guard.release(), any early return gives the statement back to the cache instead of
    // leaking it.
    StatementPtr guard(*statement, StatementReleaser{this});
    int positional = 0;
    for (const Param& p : params) {
        int index = 0;
        if (p.name.isEmpty()) {
            // Unnamed parameters are numbered 1, 2, ... in the order they appear among the unnamed
            // ones; named ones do not advance the count.
            index = ++positional;
        } else {
            // The same name may be written with any of SQLite's three prefixes in the SQL text.
            for (const char* prefix : {":", "@", "$"}) {
                const QByteArray name = QByteArray(prefix) + p.name.toUtf8();
                if ((index = sqlite3_bind_parameter_index(*statement, name.constData())) > 0)
                    break;
            }
            if (index == 0) {
                // Parameter names are matched without regard to case, like every other name.
                const int count = sqlite3_bind_parameter_count(*statement);
                for (int i = 1; i <= count && index == 0; ++i) {
                    const char* n = sqlite3_bind_parameter_name(*statement, i);
                    // n + 1 skips the prefix character that SQLite keeps in the parameter's name.
                    if (n && QString::fromUtf8(n + 1).compare(p.name, Qt::CaseInsensitive) == 0)
                        index = i;
                }
            }
            if (index == 0) {
                *statement = nullptr;
                return Error{SQLITE_RANGE, QStringLiteral("No parameter named %1.").arg(p.name)};
            }
        }
        rc = bindValue(*statement, index, p.value);
        if (rc != SQLITE_OK) {
            *statement = nullptr;
            return errorOf(handle_, rc);
        }
    }
    // From here the caller owns the statement and must hand it back, as every caller does through
    // a StatementPtr.
    guard.release();
    return {};
}

bool Database::hasTable(const QString& table)
{
    sqlite3_stmt* raw = nullptr;
    // Table names compare without regard to case, as everywhere in this program.
    if (prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
                {{QString(), Value(table)}}, &raw).failed())
        return false;
    StatementPtr statement(raw, StatementReleaser{this});
    return sqlite3_step(raw) == SQLITE_ROW;
}

QString Database::tableSql(const QString& table)
{
    sqlite3_stmt* raw = nullptr;
    if (prepare(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
                {{QString(), Value(table)}}, &raw).failed())
        return {};
    StatementPtr statement(raw, StatementReleaser{this});
    if (sqlite3_step(raw) != SQLITE_ROW)
        return {};
    // Empty when the table does not exist or the statement cannot be prepared.
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(raw, 0)));
}

QList<FieldDef> Database::fields(const QString& table)
{
    QList<FieldDef> result;
    if (!hasTable(table))
        return result;
    const QString createSql = tableSql(table);
    sqlite3_stmt* raw = nullptr;
    // The engine has no table-valued pragmas; the name goes in as a quoted identifier.
    if (prepare(QStringLiteral("PRAGMA table_info(%1)").arg(quoted(table)), {}, &raw).failed())
        return result;
    StatementPtr statement(raw, StatementReleaser{this});
    enum { Name = 1, Type = 2, Default = 4, Key = 5 };
    static const QRegularExpression sizePattern(QStringLiteral("\\((\\d+)\\)"));
    while (sqlite3_step(raw) == SQLITE_ROW) {
        FieldDef f;
        f.name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(raw, Name)));
        const QString type = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(raw, Type))).toUpper();
        // The inverse of declaredType; any other declared type is read as Text.
        if (type.startsWith(QLatin1String("BOOLEAN")))
            f.type = FieldType::Boolean;
        else if (type.startsWith(QLatin1String("SMALLINT")))
            f.type = FieldType::Integer;
        else if (type.startsWith(QLatin1String("INTEGER")))
            f.type = FieldType::Long;
        else if (type.startsWith(QLatin1String("DATETIME")))
            f.type = FieldType::DateTime;
        else if (type.startsWith(QLatin1String("CURRENCY")))
            f.type = FieldType::Currency;
        else if (type.startsWith(QLatin1String("LONGTEXT")))
            f.type = FieldType::Memo;
        else
            f.type = FieldType::Text;
        if (f.type == FieldType::Text) {
            const auto m = sizePattern.match(type);
            // Example: "VARCHAR(80)" gives size 80; a text type with no size gives
            // kDefaultTextSize.
            f.size = m.hasMatch() ? m.captured(1).toInt() : kDefaultTextSize;
        }
        f.autoNumber = sqlite3_column_int(raw, Key) > 0 && f.type == FieldType::Long
            && createSql.contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive);
        if (sqlite3_column_type(raw, Default) != SQLITE_NULL) {
            QString d = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(raw, Default)));
            // A quoted default is text, so its quotes are removed and doubled quotes undone;
            // anything else is read as a whole number, booleans as 1 or 0 and currency as units.
            if (d.startsWith(QLatin1Char('\'')))
                f.defaultValue = Value(d.mid(1, d.size() - 2).replace(QLatin1String("''"), QLatin1String("'")));
            else if (f.type == FieldType::Boolean)
                f.defaultValue = Value(d.toLongLong() != 0);
            else if (f.type == FieldType::Currency)
                f.defaultValue = Value(Currency::fromUnits(d.toLongLong()));
            else
                f.defaultValue = Value(d.toLongLong());
        }
        // Always false for non-text fields, because the rule applies only to text and memo.
        f.allowEmpty = (f.type == FieldType::Text || f.type == FieldType::Memo)
            && !createSql.contains(quoted(QStringLiteral("nonempty_") + f.name), Qt::CaseInsensitive);
        result << f;
    }
    return result;
}

std::optional<FieldDef> Database::field(const QString& table, const QString& name)
{
    // Reads every field of the table to find one by name, ignoring case; nothing for an unknown
    // table or field.
    for (const FieldDef& f : fields(table))
        if (f.name.compare(name, Qt::CaseInsensitive) == 0)
            return f;
    return std::nullopt;
}

std::optional<IndexDef> Database::index(const QString& table, const QString& name)
{
    const QString sqliteName = sqliteIndexName(table, name);
    sqlite3_stmt* raw = nullptr;
    if (prepare(QStringLiteral("PRAGMA index_list(%1)").arg(quoted(table)), {}, &raw).failed())
        return std::nullopt;
    StatementPtr list(raw, StatementReleaser{this});
    std::optional<IndexDef> def;
    while (!def && sqlite3_step(raw) == SQLITE_ROW) {
        // Column 1 of index_list is the index name and column 2 its unique flag, which is reported
        // as primary, the counterpart of createIndex.
        if (QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(raw, 1))).compare(sqliteName, Qt::CaseInsensitive) != 0)
            continue;
        def = IndexDef{name, {}, sqlite3_column_int(raw, 2) != 0};
    }
    if (!def)
        return std::nullopt;
    sqlite3_stmt* rawColumns = nullptr;
    // When the columns cannot be listed, the index is still returned, with no fields.
    if (prepare(QStringLiteral("PRAGMA index_info(%1)").arg(quoted(sqliteName)), {}, &rawColumns).failed())
        return def;
    StatementPtr columns(rawColumns, StatementReleaser{this});
    while (sqlite3_step(rawColumns) == SQLITE_ROW)
        def->fields << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(rawColumns, 2)));
    return def;
}

Error Database::createTable(const TableDef& table)
{
    QStringList columns;
    for (const FieldDef& f : table.fields)
        columns << columnSql(f);
    return run(QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(table.name), columns.join(QStringLiteral(", "))));
}

Error Database::addField(const QString& table, const FieldDef& field)
{
    if (field.autoNumber)
        return Error{SQLITE_ERROR, QStringLiteral("An auto-number field can only be created with its table.")};
    // SQLite cannot add a primary-key column to an existing table, hence the refusal above.
    return run(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(quoted(table), columnSql(field)));
}

Error Database::createIndex(const QString& table, const IndexDef& index)
{
    QStringList columns;
    for (const QString& f : index.fields)
        columns << quoted(f);
    // A primary index is unique; index names are per table here, as in the old engine.
    return run(QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                   .arg(index.primary ? QStringLiteral("UNIQUE ") : QString(),
                        quoted(sqliteIndexName(table, index.name)), quoted(table), columns.join(QStringLiteral(", "))));
}

Error Database::ensureQueryTable()
{
    // The key compares without regard to case, so a later setQuery under another casing replaces
    // the earlier text.
    return run(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (name TEXT PRIMARY KEY COLLATE NOCASE, sql TEXT NOT NULL)")
                   .arg(QLatin1String(kQueryTable)));
}

Error Database::setQuery(const QString& name, const QString& jetSql)
{
    if (Error e = ensureQueryTable(); e.failed())
        return e;
    // Stores the query in the old dialect; it is translated only when it is opened.
    return execute(QStringLiteral("INSERT OR REPLACE INTO %1 (name, sql) VALUES (?, ?)")
                       .arg(QLatin1String(kQueryTable)),
                   {{QString(), Value(name)}, {QString(), Value(jetSql)}});
}

std::optional<QString> Database::querySql(const QString& name)
{
    // Nothing before the first query has been saved, rather than an error from a missing table.
    if (!hasTable(QLatin1String(kQueryTable)))
        return std::nullopt;
    sqlite3_stmt* raw = nullptr;
    if (prepare(QStringLiteral("SELECT sql FROM %1 WHERE name = ?").arg(QLatin1String(kQueryTable)),
                {{QString(), Value(name)}}, &raw).failed())
        return std::nullopt;
    StatementPtr statement(raw, StatementReleaser{this});
    if (sqlite3_step(raw) != SQLITE_ROW)
        return std::nullopt;
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(raw, 0)));
}

Error Database::execute(const QString& jetSql, const Params& params, int* rowsAffected)
{
    QStringList names;
    for (const Param& p : params)
        if (!p.name.isEmpty())
            names << p.name;
    // The translator is given the named parameters so it can tell them from other bare names in
    // the SQL.
    const jet::Translation t = jet::translate(jetSql, names);
    sqlite3_stmt* raw = nullptr;
    if (Error e = prepare(t.sql, params, &raw); e.failed())
        return e;
    StatementPtr statement(raw, StatementReleaser{this});
    int rc;
    // Steps through any rows to the end, so a statement that returns rows runs to completion as
    // well.
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        return errorOf(handle_, rc);
    if (rowsAffected)
        *rowsAffected = sqlite3_changes(handle_);
    return {};
}

Error Database::proveWritable()
{
    // BEGIN IMMEDIATE takes the write lock at once, so a read-only or locked file fails here.
    if (Error e = run(QStringLiteral("BEGIN IMMEDIATE")); e.failed())
        return e;
    // Creating a table writes the schema page, which needs the journal beside the file.
    const Error e = run(QStringLiteral("CREATE TABLE vendelo_write_check (x)"));
    const Error undone = rollback();
    // The test table is always rolled back, so nothing remains; the create's error wins over the
    // rollback's.
    return e.failed() ? e : undone;
}

std::optional<QList<Value>> Database::firstRow(const QString& jetSql, const Params& params, Error* error)
{
    QStringList names;
    for (const Param& p : params)
        if (!p.name.isEmpty())
            names << p.name;
    sqlite3_stmt* raw = nullptr;
    Error failure = prepare(jet::translate(jetSql, names).sql, params, &raw);
    // Nothing both when the query gives no row and when it fails; the error tells the two apart.
    std::optional<QList<Value>> row;
    if (!failure.failed()) {
        StatementPtr statement(raw, StatementReleaser{this});
        if (const int rc = sqlite3_step(raw); rc == SQLITE_ROW) {
            row.emplace();
            for (int i = 0; i < sqlite3_column_count(raw); ++i)
                row->append(readColumn(raw, i, kindOfDeclaredType(sqlite3_column_decltype(raw, i))));
        } else if (rc != SQLITE_DONE) {
            failure = errorOf(handle_, rc);
        }
    }
    if (error)
        *error = failure;
    return row;
}

Error Database::beginTransaction() { return run(QStringLiteral("BEGIN")); }
Error Database::commit() { return run(QStringLiteral("COMMIT")); }
Error Database::rollback() { return run(QStringLiteral("ROLLBACK")); }

// Counts every row changed since the connection was opened, so callers compare two readings to see
// whether anything was written.
qint64 Database::changeCount() const { return sqlite3_total_changes(handle_); }

Recordset Database::openTable(const QString& table)
{
    // Program SQL is in the old dialect, where a name is bracketed and "..." is a text.
    return openSql(QStringLiteral("SELECT * FROM [%1]").arg(table));
}

Recordset Database::openQuery(const QString& name, const Params& params)
{
    const auto sql = querySql(name);
    if (!sql)
        return Recordset(nullptr, Error{SQLITE_ERROR, QStringLiteral("No query named %1.").arg(name)});
    return openSql(*sql, params);
}

}  // namespace vendelo::db
