/*
 * Opening a query translates it and loads a Store holding the bookmark (rowid) of every row;
 * Recordset objects are cursors over a shared Store. Values are read in batches on first visit
 * through a fixed-size IN statement and matched back to rows by bookmark. Changes follow an
 * addNew() or edit(), then setValue() calls, then update(), which writes only the touched
 * base-table columns by rowid; any move, seek or requery cancels a pending change. Deleted rows
 * stay in place with a flag, so row numbers and the positions of clones stay valid, and clones see
 * each other's deletions, additions and saved edits through the shared Store.
 */
#include "core/db/recordset.h"

#include "core/db/jet_sql.h"
#include "core/db/sqlite_support.h"

#include <utility>

namespace vendelo::db {

using namespace detail;

// The rows of a set over one table are held as their bookmarks, in the set's order; a row's
// values are read when it is first visited and then kept, so a view of 100,000 listings opens
// without reading them all. A set without a base table reads every row at once.
struct Recordset::Store {
    // One result column, in the set's order, with the bookmark column left out.
    struct Column {
        QString name;
        ColumnKind kind = ColumnKind::Unknown;
        QString baseColumn;  // empty for a computed column, which cannot be written
    };

    Database* db = nullptr;
    QString sql;  // translated, with the bookmark column first when there is a base table
    Params params;
    QString baseTable;
    // True only when the translation produced a bookmark form, that is for a plain SELECT over one
    // table; every write path requires it.
    bool hasBookmark = false;

    QVector<Column> columns;
    QHash<QString, int> byName;           // lower-case name to column
    std::vector<std::vector<Value>> held;  // per row; empty until the row is read
    // The file's rowids in the set's order; for a set without a base table these are just the
    // positions 1 to n.
    std::vector<qint64> rowids;
    // One flag per row, parallel to rowids: a deleted row keeps its index so nothing shifts.
    std::vector<char> deleted;
    // Rows not flagged as deleted, including rows added through the set.
    int liveRows = 0;
    // Built lazily by rowOf() from rowids.
    QHash<qint64, int> rowOfBookmark;

    int stride() const { return int(columns.size()); }
    int rows() const { return int(rowids.size()); }

    // Rows are read in batches of this many, so a walk through the whole set costs one
    // statement per batch rather than one per row.
    static constexpr int kBatch = 128;
    static QString rowParameter(int i) { return QStringLiteral("vendelo_row%1").arg(i); }
    // Reads only the bookmark column of each row, so opening costs one integer per row.
    QString keysetSql() const { return QStringLiteral("SELECT %1 FROM (%2)").arg(QLatin1String(jet::kBookmarkColumn), sql); }
    QString batchSql() const
    {
        QStringList names;
        for (int i = 0; i < kBatch; ++i)
            names << QLatin1Char(':') + rowParameter(i);
        // The text always has all 128 placeholders, so it is the same text every time and the
        // prepared statement can be reused.
        return QStringLiteral("SELECT * FROM (%1) WHERE %2 IN (%3)").arg(sql, QLatin1String(jet::kBookmarkColumn), names.join(QLatin1Char(',')));
    }
    // The set's own parameters and the bookmarks of the batch; unused places get -1, no row's bookmark.
    Params batchParams(const std::vector<int>& batchRows) const
    {
        Params p = params;
        for (int i = 0; i < kBatch; ++i)
            p << Param{rowParameter(i), Value(i < int(batchRows.size()) ? rowids[size_t(batchRows[size_t(i)])] : qint64(-1))};
        return p;
    }

    void readColumns(sqlite3_stmt* statement, int first)
    {
        columns.clear();
        byName.clear();
        const int total = sqlite3_column_count(statement);
        // With first set to 1 the bookmark column is skipped, so column 0 of the set is the
        // query's first real column.
        for (int i = first; i < total; ++i) {
            Column c;
            c.name = QString::fromUtf8(sqlite3_column_name(statement, i));
            c.kind = kindOfDeclaredType(sqlite3_column_decltype(statement, i));
            const char* table = sqlite3_column_table_name(statement, i);
            const char* origin = sqlite3_column_origin_name(statement, i);
            // Only a column that comes straight from the base table gets a base column; an
            // expression or a column of another table stays read-only for setValue().
            if (hasBookmark && table && origin && QString::fromUtf8(table).compare(baseTable, Qt::CaseInsensitive) == 0)
                c.baseColumn = QString::fromUtf8(origin);
            byName.insert(c.name.toLower(), int(columns.size()));
            columns << c;
        }
    }

    std::vector<Value> readRow(sqlite3_stmt* statement, int first) const
    {
        std::vector<Value> row;
        row.reserve(size_t(stride()));
        for (int i = 0; i < stride(); ++i)
            row.push_back(readColumn(statement, first + i, columns[i].kind));
        return row;
    }

    void reset()
    {
        held.clear();
        rowids.clear();
        deleted.clear();
        rowOfBookmark.clear();
        liveRows = 0;
    }

    Error load()
    {
        reset();
        sqlite3_stmt* raw = nullptr;
        if (Error e = db->prepare(hasBookmark ? keysetSql() : sql, params, &raw); e.failed())
            return e;
        StatementPtr statement(raw, StatementReleaser{db});
        // Step before reading any columns: a statement from the cache is prepared again on its
        // first step when the schema has changed since, and only then shows its new columns.
        int rc = sqlite3_step(raw);
        // A set without a base table reads its columns here, from the one statement it runs; a
        // keyed set reads them in loadColumns().
        if (!hasBookmark)
            readColumns(raw, 0);
        for (; rc == SQLITE_ROW; rc = sqlite3_step(raw)) {
            if (hasBookmark) {
                rowids.push_back(sqlite3_column_int64(raw, 0));
            } else {
                rowids.push_back(qint64(rowids.size()) + 1);
                held.push_back(readRow(raw, 0));
            }
        }
        if (rc != SQLITE_DONE)
            return errorOf(db->handle_, rc);
        if (hasBookmark) {
            // Every row starts with no values; row() fills them on its first visit.
            held.resize(rowids.size());
            if (Error e = loadColumns(); e.failed())
                return e;
        }
        deleted.assign(rowids.size(), 0);
        liveRows = rows();
        return {};
    }

    // Runs the batch statement with every place bound to -1, so it is expected to return no row
    // (SQLITE_DONE is accepted) and only its column information is used.
    Error loadColumns()
    {
        sqlite3_stmt* raw = nullptr;
        if (Error e = db->prepare(batchSql(), batchParams({}), &raw); e.failed())
            return e;
        StatementPtr statement(raw, StatementReleaser{db});
        const int rc = sqlite3_step(raw);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            return errorOf(db->handle_, rc);
        readColumns(raw, 1);
        return {};
    }

    // The row's values, read from the file on the first visit together with the rows after it.
    const std::vector<Value>& row(int r)
    {
        // The stride check keeps a set with no columns from trying to read the same row again on
        // every visit.
        if (held[size_t(r)].empty() && stride() > 0)
            readBatch(r);
        return held[size_t(r)];
    }

    void readBatch(int from)
    {
        std::vector<int> batchRows;
        // Collects up to 128 unread, undeleted rows from the visited one onward; visiting row 0 of
        // a fresh set of 1,000 reads rows 0 to 127 in one statement.
        for (int r = from; r < rows() && int(batchRows.size()) < kBatch; ++r)
            if (held[size_t(r)].empty() && !deleted[size_t(r)])
                batchRows.push_back(r);
        // If there is nothing to read from here on (the visited row itself is deleted) the visited
        // row is asked for alone.
        if (batchRows.empty())
            batchRows.push_back(from);
        sqlite3_stmt* raw = nullptr;
        if (!db->prepare(batchSql(), batchParams(batchRows), &raw).failed()) {
            StatementPtr statement(raw, StatementReleaser{db});
            while (sqlite3_step(raw) == SQLITE_ROW) {
                // The IN list does not give rows in the set's order, so each result is placed by
                // its bookmark.
                const int r = rowOf(sqlite3_column_int64(raw, 0));
                if (r >= 0)
                    held[size_t(r)] = readRow(raw, 1);
            }
        }
        // A row that a write moved out of this set's rule keeps its place; its base columns are
        // read from the table.
        for (int r : batchRows)
            if (held[size_t(r)].empty())
                refreshRow(r);
    }

    int rowOf(qint64 bookmark)
    {
        // The map is rebuilt whenever its size differs from the row count, which happens after a
        // load and after an added row.
        if (rowOfBookmark.size() != rows())
            for (int r = 0; r < rows(); ++r)
                rowOfBookmark.insert(rowids[size_t(r)], r);
        return rowOfBookmark.value(bookmark, -1);
    }

    // Whether the row is still in the file.
    bool exists(int r) const
    {
        sqlite3_stmt* raw = nullptr;
        const QString select = QStringLiteral("SELECT 1 FROM %1 WHERE rowid = ?").arg(quoted(baseTable));
        if (db->prepare(select, {{QString(), Value(rowids[size_t(r)])}}, &raw).failed())
            return false;
        StatementPtr statement(raw, StatementReleaser{db});
        return sqlite3_step(raw) == SQLITE_ROW;
    }

    // Reads the base table's columns of one row back into the held row.
    Error refreshRow(int r)
    {
        // Only base-table columns are read back; computed columns are left as empty values.
        QStringList names;
        QVector<int> targets;
        for (int i = 0; i < stride(); ++i)
            if (!columns[i].baseColumn.isEmpty()) {
                names << quoted(columns[i].baseColumn);
                targets << i;
            }
        std::vector<Value>& values = held[size_t(r)];
        // The row is sized before the read, so even a failed read leaves it non-empty, and row()
        // does not try it again.
        values.resize(size_t(stride()));
        if (names.isEmpty())
            return {};
        sqlite3_stmt* raw = nullptr;
        const QString select = QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(names.join(QLatin1Char(',')), quoted(baseTable));
        if (Error e = db->prepare(select, {{QString(), Value(rowids[size_t(r)])}}, &raw); e.failed())
            return e;
        StatementPtr statement(raw, StatementReleaser{db});
        // A row that is no longer in the table gives SQLITE_NOTFOUND.
        if (sqlite3_step(raw) != SQLITE_ROW)
            return errorOf(db->handle_, SQLITE_NOTFOUND);
        for (int k = 0; k < targets.size(); ++k)
            values[size_t(targets[k])] = readColumn(raw, k, columns[targets[k]].kind);
        return {};
    }
};

namespace {

// The current row was deleted, through this set or another one, since the set read it.
Error rowGone() { return Error{SQLITE_NOTFOUND, QStringLiteral("The record has been deleted.")}; }

}  // namespace

Recordset Database::openSql(const QString& jetSql, const Params& params)
{
    // The names of named parameters are passed to the translation, so the text may refer to them
    // as bare words or in brackets without a PARAMETERS clause.
    QStringList names;
    for (const Param& p : params)
        if (!p.name.isEmpty())
            names << p.name;
    const jet::Translation t = jet::translate(jetSql, names);
    auto store = std::make_shared<Recordset::Store>();
    store->db = this;
    store->params = params;
    store->hasBookmark = !t.bookmarkSql.isEmpty();
    store->sql = store->hasBookmark ? t.bookmarkSql : t.sql;
    store->baseTable = t.baseTable;
    if (Error e = store->load(); e.failed())
        return Recordset(nullptr, e);
    return Recordset(std::move(store), {});
}

Recordset::Recordset(std::shared_ptr<Store> store, Error error) : store_(std::move(store)), error_(std::move(error))
{
    // Starts on the first row that is not deleted, which matters for a clone of a set with deleted
    // rows.
    skipDeletedForward();
}

bool Recordset::eof() const { return !store_ || current_ >= store_->rows(); }

void Recordset::skipDeletedForward()
{
    if (!store_)
        return;
    while (current_ < store_->rows() && store_->deleted[size_t(current_)])
        ++current_;
}

void Recordset::skipDeletedBackward()
{
    // Stops at -1 when every earlier row is deleted.
    while (current_ >= 0 && store_->deleted[size_t(current_)])
        --current_;
}

void Recordset::moveFirst()
{
    cancelUpdate();
    current_ = 0;
    skipDeletedForward();
}

void Recordset::moveNext()
{
    cancelUpdate();
    if (eof())
        return;
    ++current_;
    skipDeletedForward();
}

void Recordset::moveLast()
{
    cancelUpdate();
    if (!store_)
        return;
    current_ = store_->rows() - 1;
    skipDeletedBackward();
    // When every row is deleted the cursor goes to the end (eof) rather than staying at -1.
    if (current_ < 0)
        current_ = store_->rows();
}

int Recordset::recordCount() const { return store_ ? store_->liveRows : 0; }

int Recordset::fieldCount() const { return store_ ? store_->stride() : 0; }
QString Recordset::fieldName(int column) const { return store_ ? store_->columns.value(column).name : QString(); }

int Recordset::fieldIndex(const QString& name) const
{
    return store_ ? store_->byName.value(name.toLower(), -1) : -1;
}

Value Recordset::value(const QString& field) const { return value(fieldIndex(field)); }

Value Recordset::value(int column) const
{
    if (!store_ || column < 0 || column >= store_->stride())
        return Value();
    // During an add or edit the pending values are returned, so a caller reads back what it has
    // set; an added row starts with empty values.
    if (mode_ != Mode::None)
        return pending_[column];
    // A row deleted while it was current reads as empty values until the cursor moves.
    if (eof() || current_ < 0 || store_->deleted[size_t(current_)])
        return Value();
    return valueAt(current_, column);
}

Value Recordset::valueAt(int row, int column) const
{
    return store_->row(row)[size_t(column)];
}

int Recordset::rowCount() const { return store_ ? store_->rows() : 0; }
bool Recordset::isDeleted(int row) const { return store_->deleted[size_t(row)] != 0; }

void Recordset::addNew()
{
    // The pending values start empty and nothing is marked as touched, so update() with no
    // setValue() inserts a row of defaults.
    if (!store_)
        return;
    mode_ = Mode::AddNew;
    pending_ = QVector<Value>(store_->stride());
    touched_ = QVector<bool>(store_->stride(), false);
}

Error Recordset::edit()
{
    cancelUpdate();
    if (!store_ || eof() || current_ < 0)
        return refusedEdit_ = Error{SQLITE_MISUSE, QStringLiteral("No current record.")};
    if (store_->deleted[size_t(current_)])
        return refusedEdit_ = rowGone();
    mode_ = Mode::Edit;
    pending_.resize(store_->stride());
    for (int i = 0; i < store_->stride(); ++i)
        pending_[i] = valueAt(current_, i);
    touched_ = QVector<bool>(store_->stride(), false);
    return {};
}

bool Recordset::setValue(const QString& field, const Value& value)
{
    const int column = fieldIndex(field);
    // Fails outside an add or edit, for an unknown field and for a column that has no base column.
    if (mode_ == Mode::None || column < 0 || store_->columns[column].baseColumn.isEmpty())
        return false;
    // The value is converted to the column's kind before it is held.
    pending_[column] = coerce(value, store_->columns[column].kind);
    touched_[column] = true;
    return true;
}

void Recordset::cancelUpdate()
{
    mode_ = Mode::None;
    refusedEdit_ = {};
    pending_.clear();
    touched_.clear();
}

Error Recordset::update()
{
    if (refusedEdit_.failed())
        return std::exchange(refusedEdit_, Error{});
    if (!store_ || mode_ == Mode::None)
        return Error{SQLITE_MISUSE, QStringLiteral("Update without AddNew or Edit.")};
    if (!store_->hasBookmark)
        return Error{SQLITE_READONLY, QStringLiteral("The record set cannot be updated.")};
    Params params;
    QStringList names;
    // Only touched columns are written, and their values are bound in the order of the "?" marks;
    // for an edit the rowid is bound last.
    for (int i = 0; i < store_->stride(); ++i)
        if (touched_[i]) {
            names << quoted(store_->columns[i].baseColumn);
            params << Param{QString(), pending_[i]};
        }
    Database* db = store_->db;
    const QString table = quoted(store_->baseTable);
    QString sql;
    if (mode_ == Mode::Edit) {
        if (names.isEmpty()) {
            // Nothing to write, but the row must still be there for the save to count.
            const bool present = store_->exists(current_);
            cancelUpdate();
            return present ? Error{} : rowGone();
        }
        QStringList assignments;
        for (const QString& n : names)
            assignments << n + QStringLiteral(" = ?");
        sql = QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(table, assignments.join(QStringLiteral(", ")));
        params << Param{QString(), Value(store_->rowids[size_t(current_)])};
    } else if (names.isEmpty()) {
        sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table);
    } else {
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(table, names.join(QStringLiteral(", ")), QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
    }
    sqlite3_stmt* raw = nullptr;
    if (Error e = db->prepare(sql, params, &raw); e.failed())
        return e;
    StatementPtr statement(raw, StatementReleaser{db});
    if (const int rc = sqlite3_step(raw); rc != SQLITE_DONE)
        return errorOf(db->handle_, rc);
    // No changed row means the row was deleted by someone else since the set read it.
    if (mode_ == Mode::Edit && sqlite3_changes(db->handle_) != 1)
        return rowGone();

    if (mode_ == Mode::AddNew) {
        // A new row joins the end of the set, to be read with its defaults when it is visited;
        // the current row stays where it was.
        lastModified_ = sqlite3_last_insert_rowid(db->handle_);
        store_->rowids.push_back(lastModified_);
        store_->deleted.push_back(0);
        store_->held.emplace_back();
        ++store_->liveRows;
    } else {
        lastModified_ = store_->rowids[size_t(current_)];
        // The held row takes the pending values as they were set, without reading the row back
        // from the file.
        store_->held[size_t(current_)] = std::vector<Value>(pending_.begin(), pending_.end());
    }
    // On any failure above, the pending change is kept, so the caller may retry or cancel it.
    cancelUpdate();
    return {};
}

Error Recordset::deleteCurrent()
{
    cancelUpdate();
    if (eof() || current_ < 0 || store_->deleted[size_t(current_)])
        return Error{SQLITE_MISUSE, QStringLiteral("No current record.")};
    if (!store_->hasBookmark)
        return Error{SQLITE_READONLY, QStringLiteral("The record set cannot be updated.")};
    sqlite3_stmt* raw = nullptr;
    const QString sql = QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quoted(store_->baseTable));
    if (Error e = store_->db->prepare(sql, {{QString(), Value(store_->rowids[size_t(current_)])}}, &raw); e.failed())
        return e;
    StatementPtr statement(raw, StatementReleaser{store_->db});
    if (const int rc = sqlite3_step(raw); rc != SQLITE_DONE)
        return errorOf(store_->db->handle_, rc);
    if (sqlite3_changes(store_->db->handle_) != 1)
        return rowGone();
    // The cursor stays on the deleted row; value() gives empty values there until it moves.
    store_->deleted[size_t(current_)] = 1;
    --store_->liveRows;
    return {};
}

Bookmark Recordset::bookmark() const
{
    // 0 is what the cursor at the end gives; a set without a base table gives its positions as
    // bookmarks.
    if (eof() || current_ < 0)
        return 0;
    return store_->rowids[size_t(current_)];
}

Bookmark Recordset::bookmarkAt(int row) const { return store_->rowids[size_t(row)]; }

bool Recordset::seek(Bookmark bookmark)
{
    cancelUpdate();
    if (!store_)
        return false;
    const int row = store_->rowOf(bookmark);
    // Fails for a bookmark that is not in this set or whose row is deleted, leaving the cursor
    // where it was.
    if (row < 0 || store_->deleted[size_t(row)])
        return false;
    current_ = row;
    return true;
}

Recordset Recordset::clone() const
{
    // The copy shares the Store and starts from its own first row, with no pending change.
    Recordset copy(store_, {});
    return copy;
}

Error Recordset::requery()
{
    cancelUpdate();
    // A set that never opened keeps returning the error it was opened with.
    if (!store_)
        return error_;
    // Reloading drops every held value and deleted flag and re-reads the bookmarks, so rows added
    // elsewhere join and deleted ones vanish; the cursor goes back to the first row.
    Error e = store_->load();
    current_ = 0;
    skipDeletedForward();
    return e;
}

}  // namespace vendelo::db
