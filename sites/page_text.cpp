/*
 * Small readers for site pages: marker positions, text between markers, leading counts and
 * US-formatted money.
 */
#include "sites/page_text.h"

#include <limits>

namespace vendelo::page {

std::optional<qsizetype> after(const QString& page, QStringView marker, qsizetype from)
{
    // A start outside the page gives nothing, so indexOf is never given an out-of-range position.
    if (from < 0 || from > page.size())
        return std::nullopt;
    const qsizetype at = page.indexOf(marker, from);
    if (at < 0)
        return std::nullopt;
    return at + marker.size();
}

std::optional<QString> between(const QString& page, QStringView start, QStringView end, qsizetype from, qsizetype* endPos)
{
    const auto begin = after(page, start, from);
    if (!begin)
        return std::nullopt;
    const qsizetype textStart = *begin;
    const qsizetype stop = page.indexOf(end, textStart);
    if (stop < 0)
        return std::nullopt;
    // The end position is written only on success; on failure the caller's variable is left as it
    // was.
    if (endPos)
        *endPos = stop;
    return page.mid(textStart, stop - textStart);
}

std::optional<qint32> leadingCount(QStringView text)
{
    qsizetype i = 0;
    // Only spaces and tabs count as blanks here; other whitespace stops the number.
    while (i < text.size() && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    qint64 value = 0;
    for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i) {
        value = value * 10 + (text[i].unicode() - '0');
        // The limit is max + 1 so that "-2147483648" survives: it accumulates 2147483648, which
        // negates to the qint32 minimum.
        if (value > qint64(std::numeric_limits<qint32>::max()) + 1)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<qint32>::max() || value < std::numeric_limits<qint32>::min())
        return std::nullopt;
    return qint32(value);
}

std::optional<Currency> siteMoney(const QString& text)
{
    // Site amounts are parsed with US English conventions, whatever the user's own locale is.
    static const QLocale kSiteLocale(QLocale::English, QLocale::UnitedStates);
    return money::parse(text, kSiteLocale);
}

}  // namespace vendelo::page
