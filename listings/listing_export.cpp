/*
 * Turns the rows of the Sold or Unsold view into CSV text and writes it to a file. A column table
 * for each view drives both the header and every row. header gives the captions, fieldText formats
 * each value by its kind, and csvField guards and quotes each field. csv joins the fields into
 * CRLF lines behind a UTF-8 byte order mark, and exportToFile writes those bytes through
 * QSaveFile.
 */
#include "listings/listing_export.h"

#include "core/dates.h"
#include "core/money.h"

#include <QSaveFile>

namespace vendelo::listing_export {

using views::View;

namespace {

enum class Kind { Text, Money, Date };
struct Column {
    const char* caption;  // null: the closing-date caption of the chosen zone
    const char* field;
    Kind kind;
};

const QList<Column>& columnsOf(View view)
{
    static const QList<Column> sold = {{"Item #", "ItemNumber", Kind::Text},       {"Title", "title", Kind::Text},
                                       {nullptr, "AdjustedDate", Kind::Date},       {"Final Price", "currentprice", Kind::Money},
                                       {"Site", "Sitename", Kind::Text},            {"Buyer", "highbidder", Kind::Text},
                                       {"Dutch Bidders", "dutchbidders", Kind::Text}};
    // An unsold listing's prices say why it did not sell.
    static const QList<Column> unsold = {{"Item #", "ItemNumber", Kind::Text},        {"Title", "title", Kind::Text},
                                         {nullptr, "AdjustedDate", Kind::Date},        {"Site", "Sitename", Kind::Text},
                                         {"Current Price", "currentprice", Kind::Money}, {"Reserve Price", "reserveprice", Kind::Money},
                                         {"High Bidder", "highbidder", Kind::Text},    {"Dutch Bidders", "dutchbidders", Kind::Text}};
    // Any view other than Sold gets the unsold columns.
    return view == View::Sold ? sold : unsold;
}

QString fieldText(const db::Value& value, Kind kind)
{
    // A null value becomes an empty field, whatever its kind.
    if (value.isNull())
        return {};
    switch (kind) {
    case Kind::Money: return money::plain(value.toCurrency());
    case Kind::Date: {
        const QDateTime date = value.toDateTime();
        // A date that does not parse is written as its raw text rather than dropped.
        return date.isValid() ? dates::toStorage(date) : value.toText();
    }
    case Kind::Text: break;
    }
    return value.toText();
}

}  // namespace

QStringList header(View view, const QString& closingDateCaption)
{
    QStringList captions;
    for (const Column& c : columnsOf(view))
        captions << (c.caption ? QString::fromLatin1(c.caption) : closingDateCaption);
    return captions;
}

QString csvField(const QString& value)
{
    QString text = value;
    // A spreadsheet runs a cell that begins like a formula; an apostrophe makes it text.
    if (!text.isEmpty() && QStringLiteral("=+-@").contains(text.front()))
        text.prepend(QLatin1Char('\''));
    // A field holding a quote, comma or line break is wrapped in quotes, with each inner quote
    // doubled, so a"b,c becomes "a""b,c".
    if (text.contains(QLatin1Char('"')) || text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('\r')) ||
        text.contains(QLatin1Char('\n')))
        return QLatin1Char('"') + text.replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"');
    return text;
}

QByteArray csv(View view, const db::Recordset& rows, const QString& closingDateCaption)
{
    auto line = [](const QStringList& fields) {
        QStringList written;
        for (const QString& f : fields)
            written << csvField(f);
        return written.join(QLatin1Char(',')) + QLatin1String("\r\n");
    };
    QString text = line(header(view, closingDateCaption));
    // Walking a clone leaves the caller's record set on its current row.
    db::Recordset walk = rows.clone();
    for (walk.moveFirst(); !walk.eof(); walk.moveNext()) {
        QStringList fields;
        for (const Column& c : columnsOf(view))
            fields << fieldText(walk.value(QString::fromLatin1(c.field)), c.kind);
        text += line(fields);
    }
    // The three leading bytes are the UTF-8 byte order mark, which marks the text as UTF-8 for
    // readers that look for it.
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

QString exportToFile(View view, const db::Recordset& rows, const QString& closingDateCaption, const QString& path)
{
    // Written whole or not at all: an earlier export under the same name survives a failure.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    const QByteArray bytes = csv(view, rows, closingDateCaption);
    if (file.write(bytes) != bytes.size() || !file.commit())
        return file.errorString();
    // An empty string means success; any other string is the file error to show the user.
    return {};
}

}  // namespace vendelo::listing_export
