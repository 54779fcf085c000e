#include "core/record_source.h"

namespace vendelo {

RecordSource::RecordSource(db::Database& database, const QString& name, QObject* parent)
    : QObject(parent), database_(database)
{
    setObjectName(name);
}

db::Error RecordSource::refresh()
{
    if (holds_ > 0) {
        refreshWaiting_ = true;
        return {};
    }
    refreshWaiting_ = false;
    Q_EMIT aboutToRefresh();
    const bool isSql = recordSource_.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive);
    // The old rows go before the new ones are read, so a refresh never holds a view twice.
    recordset_.close();
    recordset_ = isSql ? database_.openSql(recordSource_) : database_.openTable(recordSource_);
    Q_EMIT refreshed();
    return recordset_.error();
}

db::Error RecordSource::releaseRefreshes()
{
    if (holds_ > 0)
        --holds_;
    if (holds_ > 0 || !refreshWaiting_)
        return {};
    return refresh();
}

}  // namespace vendelo
