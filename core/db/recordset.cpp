#include "core/db/recordset.h"

#include "core/db/jet_sql.h"
#include "core/db/sqlite_support.h"

namespace vendelo::db {

using namespace detail;

struct Recordset::Store {
    struct Column {
        QString name;
        ColumnKind kind = ColumnKind::Unknown;
        QString baseColumn;  // empty for a computed column, which cannot be written
    };

    Database* db = nullptr;
    QString sql;  // translated, with the bookmark column first when there is a base table
    Params params;
    QString baseTable;
    bool hasBookmark = false;

    QVector<Column> columns;
    QHash<QString, int> byName;  // lower-case name to column
    std::vector<Value> cells;    // row-major, columns.size() per row
    std::vector<qint64> rowids;
    std::vector<char> deleted;
    int liveRows = 0;
    QHash<qint64, int> rowOfBookmark;

    int stride() const { return int(columns.size()); }
    int rows() const { return int(rowids.size()); }

    Error load()
    {
        cells.clear();
        rowids.clear();
        deleted.clear();
        rowOfBookmark.clear();
        liveRows = 0;
        sqlite3_stmt* raw = nullptr;
        if (Error e = db->prepare(sql, params, &raw); e.failed())
            return e;
        StatementPtr statement(raw);
        const int first = hasBookmark ? 1 : 0;
        const int total = sqlite3_column_count(raw);
        if (columns.isEmpty()) {
            for (int i = first; i < total; ++i) {
                Column c;
                c.name = QString::fromUtf8(sqlite3_column_name(raw, i));
                c.kind = kindOfDeclaredType(sqlite3_column_decltype(raw, i));
                const char* table = sqlite3_column_table_name(raw, i);
                const char* origin = sqlite3_column_origin_name(raw, i);
                if (hasBookmark && table && origin
                    && QString::fromUtf8(table).compare(baseTable, Qt::CaseInsensitive) == 0)
                    c.baseColumn = QString::fromUtf8(origin);
                byName.insert(c.name.toLower(), int(columns.size()));
                columns << c;
            }
        }
        int rc;
        while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
            rowids.push_back(hasBookmark ? sqlite3_column_int64(raw, 0) : qint64(rowids.size()) + 1);
            for (int i = 0; i < stride(); ++i)
                cells.push_back(readColumn(raw, first + i, columns[i].kind));
        }
        if (rc != SQLITE_DONE)
            return errorOf(db->handle_, rc);
        deleted.assign(rowids.size(), 0);
        liveRows = rows();
        return {};
    }

    int rowOf(qint64 bookmark)
    {
        if (rowOfBookmark.size() != rows())
            for (int r = 0; r < rows(); ++r)
                rowOfBookmark.insert(rowids[size_t(r)], r);
        return rowOfBookmark.value(bookmark, -1);
    }

    // Reads the base table's columns of one row back into the held row.
    Error refreshRow(int row)
    {
        QStringList names;
        QVector<int> targets;
        for (int i = 0; i < stride(); ++i)
            if (!columns[i].baseColumn.isEmpty()) {
                names << quoted(columns[i].baseColumn);
                targets << i;
            }
        if (names.isEmpty())
            return {};
        sqlite3_stmt* raw = nullptr;
        const QString select = QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(names.join(QLatin1Char(',')), quoted(baseTable));
        if (Error e = db->prepare(select, {{QString(), Value(rowids[size_t(row)])}}, &raw); e.failed())
            return e;
        StatementPtr statement(raw);
        if (sqlite3_step(raw) != SQLITE_ROW)
            return errorOf(db->handle_, SQLITE_NOTFOUND);
        for (int k = 0; k < targets.size(); ++k)
            cells[size_t(row) * size_t(stride()) + size_t(targets[k])] = readColumn(raw, k, columns[targets[k]].kind);
        return {};
    }
};

Recordset Database::openSql(const QString& jetSql, const Params& params)
{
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
    skipDeletedForward();
}

bool Recordset::eof() const { return !store_ || current_ >= store_->rows(); }
bool Recordset::bof() const { return !store_ || current_ < 0 || store_->liveRows == 0; }

void Recordset::skipDeletedForward()
{
    if (!store_)
        return;
    while (current_ < store_->rows() && store_->deleted[size_t(current_)])
        ++current_;
}

void Recordset::skipDeletedBackward()
{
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

void Recordset::movePrevious()
{
    cancelUpdate();
    if (!store_ || current_ < 0)
        return;
    --current_;
    skipDeletedBackward();
}

void Recordset::moveLast()
{
    cancelUpdate();
    if (!store_)
        return;
    current_ = store_->rows() - 1;
    skipDeletedBackward();
    if (current_ < 0)
        current_ = store_->rows();
}

int Recordset::recordCount() const { return store_ ? store_->liveRows : 0; }

int Recordset::absolutePosition() const
{
    if (eof() || current_ < 0)
        return -1;
    int position = 0;
    for (int r = 0; r < current_; ++r)
        position += store_->deleted[size_t(r)] ? 0 : 1;
    return position;
}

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
    if (mode_ != Mode::None)
        return pending_[column];
    if (eof() || current_ < 0 || store_->deleted[size_t(current_)])
        return Value();
    return valueAt(current_, column);
}

Value Recordset::valueAt(int row, int column) const
{
    return store_->cells[size_t(row) * size_t(store_->stride()) + size_t(column)];
}

int Recordset::rowCount() const { return store_ ? store_->rows() : 0; }
bool Recordset::isDeleted(int row) const { return store_->deleted[size_t(row)] != 0; }

void Recordset::addNew()
{
    if (!store_)
        return;
    mode_ = Mode::AddNew;
    pending_ = QVector<Value>(store_->stride());
    touched_ = QVector<bool>(store_->stride(), false);
}

void Recordset::edit()
{
    if (!store_ || eof() || current_ < 0)
        return;
    mode_ = Mode::Edit;
    pending_.resize(store_->stride());
    for (int i = 0; i < store_->stride(); ++i)
        pending_[i] = valueAt(current_, i);
    touched_ = QVector<bool>(store_->stride(), false);
}

bool Recordset::setValue(const QString& field, const Value& value)
{
    const int column = fieldIndex(field);
    if (mode_ == Mode::None || column < 0 || store_->columns[column].baseColumn.isEmpty())
        return false;
    pending_[column] = coerce(value, store_->columns[column].kind);
    touched_[column] = true;
    return true;
}

void Recordset::cancelUpdate()
{
    mode_ = Mode::None;
    pending_.clear();
    touched_.clear();
}

Error Recordset::update()
{
    if (!store_ || mode_ == Mode::None)
        return Error{SQLITE_MISUSE, QStringLiteral("Update without AddNew or Edit.")};
    if (!store_->hasBookmark)
        return Error{SQLITE_READONLY, QStringLiteral("The record set cannot be updated.")};
    Params params;
    QStringList names;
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
            cancelUpdate();
            return {};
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
    StatementPtr statement(raw);
    if (const int rc = sqlite3_step(raw); rc != SQLITE_DONE)
        return errorOf(db->handle_, rc);

    int row = current_;
    if (mode_ == Mode::AddNew) {
        // A new row joins the end of the set; the current row stays where it was.
        const qint64 rowid = sqlite3_last_insert_rowid(db->handle_);
        store_->rowids.push_back(rowid);
        store_->deleted.push_back(0);
        store_->cells.resize(store_->cells.size() + size_t(store_->stride()));
        ++store_->liveRows;
        row = store_->rows() - 1;
    }
    lastModified_ = store_->rowids[size_t(row)];
    cancelUpdate();
    return store_->refreshRow(row);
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
    StatementPtr statement(raw);
    if (const int rc = sqlite3_step(raw); rc != SQLITE_DONE)
        return errorOf(store_->db->handle_, rc);
    store_->deleted[size_t(current_)] = 1;
    --store_->liveRows;
    return {};
}

Bookmark Recordset::bookmark() const
{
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
    if (row < 0 || store_->deleted[size_t(row)])
        return false;
    current_ = row;
    return true;
}

Recordset Recordset::clone() const
{
    Recordset copy(store_, {});
    return copy;
}

Error Recordset::requery()
{
    cancelUpdate();
    if (!store_)
        return error_;
    Error e = store_->load();
    current_ = 0;
    skipDeletedForward();
    return e;
}

}  // namespace vendelo::db
