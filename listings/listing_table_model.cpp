/*
 * Presents the held rows of one record source as a read-only table for Qt item views. On each
 * refresh, readLayout maps every grid column to a record-set field by name and lists the rows not
 * deleted, so cells are read from the record set only when a view asks for them. The model resets
 * around each refresh through the source's aboutToRefresh and refreshed signals. An optional row
 * mark prefixes the first cell and sets a tool tip on rows whose mark field is not null.
 */
#include "listings/listing_table_model.h"

#include "core/dates.h"
#include "core/money.h"

namespace vendelo {

ListingTableModel::ListingTableModel(RecordSource& source, QList<Column> columns, QObject* parent)
    : QAbstractTableModel(parent), source_(source), columns_(std::move(columns))
{
    // Resetting on aboutToRefresh makes attached views drop their cached rows before the record
    // set changes underneath them.
    connect(&source_, &RecordSource::aboutToRefresh, this, &ListingTableModel::beginResetModel);
    // readLayout must run before endResetModel, because views query rowCount as soon as the reset
    // ends and would otherwise see the old row list.
    connect(&source_, &RecordSource::refreshed, this, [this] {
        readLayout();
        endResetModel();
    });
    // Reads the layout once now, because a source that is already loaded may send no refreshed
    // signal.
    readLayout();
}

void ListingTableModel::readLayout()
{
    const db::Recordset& rows = source_.recordset();
    // Cleared and rebuilt in columns_ order, so the vector's position equals the grid column; a
    // field name the record set lacks maps to -1 and shows empty cells.
    fieldOfColumn_.clear();
    for (const Column& c : columns_)
        fieldOfColumn_.push_back(rows.fieldIndex(c.field));
    fieldOfMark_ = rowMark_ ? rows.fieldIndex(rowMark_->field) : -1;
    // liveRows_ turns a grid row into a held-row index; deleted rows are skipped, so held row 3
    // becomes grid row 2 when row 1 is deleted.
    liveRows_.clear();
    liveRows_.reserve(size_t(rows.recordCount()));
    for (int r = 0; r < rows.rowCount(); ++r)
        if (!rows.isDeleted(r))
            liveRows_.push_back(r);
}

int ListingTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(liveRows_.size()); }

int ListingTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(columns_.size()); }

QVariant ListingTableModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    // The note becomes the tool tip on every column of a marked row, not only on the first one.
    if (role == Qt::ToolTipRole)
        return isMarked(index.row()) ? QVariant(rowMark_->note) : QVariant();
    if (role != Qt::DisplayRole)
        return {};
    const QString text = cellText(index);
    // The marker goes only before column 0's text; other columns of a marked row show their plain
    // text.
    return index.column() == 0 && isMarked(index.row()) ? rowMark_->marker + text : text;
}

QString ListingTableModel::cellText(const QModelIndex& index) const
{
    const int field = fieldOfColumn_[size_t(index.column())];
    // A grid column whose field was not found gives an empty cell rather than reading the record
    // set.
    if (field < 0)
        return QString();
    const db::Value value = source_.recordset().valueAt(liveRows_[size_t(index.row())], field);
    if (value.isNull())
        return QString();
    switch (columns_[index.column()].format) {
    case Format::Currency: return money::display(value.toCurrency());
    case Format::GeneralDate: {
        const QDateTime date = value.toDateTime();
        // A value that does not convert to a valid date shows its raw text instead of a blank.
        return date.isValid() ? dates::generalDate(date) : value.toText();
    }
    case Format::Text: break;
    }
    return value.toText();
}

QVariant ListingTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    // Row headers fall back to the base class numbering.
    if (orientation == Qt::Vertical)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section < 0 || section >= columns_.size())
        return {};
    return columns_[section].caption;
}

void ListingTableModel::setCaption(int column, const QString& caption)
{
    // The column must be in range; no bounds check is made here.
    columns_[column].caption = caption;
    Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
}

void ListingTableModel::setRowMark(RowMark mark)
{
    // A full reset is used because the mark can change the text of every row and needs the mark
    // field's index read again.
    beginResetModel();
    rowMark_ = std::move(mark);
    readLayout();
    endResetModel();
}

bool ListingTableModel::isMarked(int row) const
{
    // Without a mark, or when its field is absent from the record set, no row is marked.
    if (fieldOfMark_ < 0 || row < 0 || row >= rowCount())
        return false;
    return !source_.recordset().valueAt(liveRows_[size_t(row)], fieldOfMark_).isNull();
}

std::optional<db::Bookmark> ListingTableModel::bookmarkAt(int row) const
{
    if (row < 0 || row >= rowCount())
        return std::nullopt;
    // The grid row is translated through liveRows_, so the bookmark is that of the held row shown,
    // skipping deleted ones.
    return source_.recordset().bookmarkAt(liveRows_[size_t(row)]);
}

}  // namespace vendelo
