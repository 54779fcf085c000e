#pragma once

#include "core/db/database.h"

#include <QHash>
#include <QVector>
#include <memory>
#include <vector>

namespace vendelo::db {

using Bookmark = qint64;

// A set of rows read from a table, a stored query or an SQL text, with a current row.
// Rows are read once when the set opens; writes go straight to the file and are mirrored in
// the rows held here, so the set and its clones see them at once. Other record sets see a
// change when they are opened again or requeried, as the views are refreshed by their writers.
class Recordset {
public:
    Recordset() = default;

    bool isOpen() const { return bool(store_); }
    Error error() const { return error_; }

    bool eof() const;
    void moveFirst();
    void moveNext();
    void moveLast();
    int recordCount() const;

    int fieldCount() const;
    QString fieldName(int column) const;
    // -1 when the set has no such field; names are matched without regard to case.
    int fieldIndex(const QString& name) const;
    bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }

    // The current row's value, or of the pending edit; Null for an unknown field or at EOF.
    Value value(const QString& field) const;
    Value value(int column) const;
    // Any row's value, without moving: for table models over a view.
    Value valueAt(int row, int column) const;
    int rowCount() const;  // rows held, deleted ones included
    bool isDeleted(int row) const;

    void addNew();
    // Refuses a row that has been deleted; update() then reports that refusal.
    Error edit();
    // False when the field is unknown or cannot be written (a computed column).
    bool setValue(const QString& field, const Value& value);
    // Stores the new or edited row. An edit that finds its row gone from the file fails: a save
    // that changed no row is never a success.
    Error update();
    void cancelUpdate();
    bool editing() const { return mode_ != Mode::None; }
    // Fails when the row is no longer in the file.
    Error deleteCurrent();

    // A bookmark names a row for as long as the file has it.
    Bookmark bookmark() const;
    bool seek(Bookmark bookmark);
    Bookmark bookmarkAt(int row) const;
    Bookmark lastModified() const { return lastModified_; }

    // An independent current row over the same rows.
    Recordset clone() const;
    // Reads the rows again from the file; the current row becomes the first.
    Error requery();
    void close() { *this = Recordset(); }

    struct Store;

private:
    friend class Database;
    enum class Mode { None, Edit, AddNew };
    Recordset(std::shared_ptr<Store> store, Error error);
    void skipDeletedForward();
    void skipDeletedBackward();

    std::shared_ptr<Store> store_;
    Error error_;
    int current_ = 0;
    Mode mode_ = Mode::None;
    QVector<Value> pending_;
    QVector<bool> touched_;
    Error refusedEdit_;  // why the last edit() was refused, for the update() that follows it
    Bookmark lastModified_ = 0;
};

}  // namespace vendelo::db
