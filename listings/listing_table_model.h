#pragma once

#include "core/record_source.h"

#include <QAbstractTableModel>
#include <QList>
#include <optional>
#include <vector>

namespace vendelo {

// A grid's columns over a record source: each shows one field of the rows, with a caption
// and a display format. The model reads the source's rows as they are held, so a view of
// 100,000 listings costs no more than the rows the grid paints.
class ListingTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class Format { Text, Currency, GeneralDate };
    struct Column {
        QString caption;
        QString field;
        Format format = Format::Text;
    };

    ListingTableModel(RecordSource& source, QList<Column> columns, QObject* parent = nullptr);

    RecordSource& source() const { return source_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    void setCaption(int column, const QString& caption);

    // Rows whose field holds a value show the marker ahead of their first column's text and the
    // note as every cell's tool tip; the columns and captions stay as they are.
    struct RowMark {
        QString field;
        QString marker;
        QString note;
    };
    void setRowMark(RowMark mark);
    bool isMarked(int row) const;

    // The bookmark of a grid row, to position the source's record set on it.
    std::optional<db::Bookmark> bookmarkAt(int row) const;

private:
    // Finds the grid's fields in the record set and the rows to show, after each refresh.
    void readLayout();
    QString cellText(const QModelIndex& index) const;

    RecordSource& source_;
    QList<Column> columns_;
    std::vector<int> fieldOfColumn_;  // the record set's column of each grid column, -1 when absent
    std::vector<int> liveRows_;       // the held rows not deleted, in order
    std::optional<RowMark> rowMark_;
    int fieldOfMark_ = -1;
};

}  // namespace vendelo
