#pragma once

#include "core/db/recordset.h"

#include <QObject>

namespace vendelo {

// A data-bound record source: a record source text (a table name or an SQL text in the program's
// dialect) over the one connection, with its record set. Windows name these after their
// controls (`DATcurrentAuctions`, `DATdefaults`); grids and editors read the record set, and
// every writer refreshes the sources whose rows it changed.
class RecordSource : public QObject {
    Q_OBJECT
public:
    RecordSource(db::Database& database, const QString& name, QObject* parent = nullptr);

    db::Database& database() const { return database_; }
    QString recordSource() const { return recordSource_; }
    // Takes effect at the next refresh.
    void setRecordSource(const QString& text) { recordSource_ = text; }

    // Opens the record set again from the record source text; the current row becomes the first.
    // While the source is held, the refresh waits for the end of the hold.
    db::Error refresh();

    // A run that waits on a site holds the source it works on, so nothing replaces the rows
    // under it; the end of the hold makes the one refresh asked for meanwhile.
    void holdRefreshes() { ++holds_; }
    db::Error releaseRefreshes();
    bool refreshesHeld() const { return holds_ > 0; }

    db::Recordset& recordset() { return recordset_; }
    const db::Recordset& recordset() const { return recordset_; }

Q_SIGNALS:
    void aboutToRefresh();
    void refreshed();

private:
    db::Database& database_;
    QString recordSource_;
    db::Recordset recordset_;
    int holds_ = 0;
    bool refreshWaiting_ = false;
};

}  // namespace vendelo
