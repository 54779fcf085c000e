#pragma once

#include "core/db/recordset.h"
#include "listings/listing_views.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vendelo::listing_export {

// The columns a seller takes away for the sold or the unsold view: the grid's own captions
// (the closing time in the chosen zone), then the buyer or high bidder and the Dutch bidders.
QStringList header(views::View view, const QString& closingDateCaption);

// The view's rows in the view's order as CSV: UTF-8 with a byte-order mark, a header row,
// every field quoted where RFC 4180 needs it, lines ended by CR LF, prices in plain form,
// closing times as "YYYY-MM-DD HH:MM:SS". A field a spreadsheet would run as a formula
// (beginning with "=", "+", "-" or "@") is written with a leading apostrophe.
QByteArray csv(views::View view, const db::Recordset& rows, const QString& closingDateCaption);

// One field as written in a CSV line.
QString csvField(const QString& value);

// Writes the CSV to the file; an empty text on success, otherwise why it failed.
QString exportToFile(views::View view, const db::Recordset& rows, const QString& closingDateCaption, const QString& path);

}  // namespace vendelo::listing_export
