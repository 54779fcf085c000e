#include "sites/page_text.h"

#include <limits>

namespace vendelo::page {

std::optional<qsizetype> after(const QString& page, QStringView marker, qsizetype from)
{
    if (from < 0 || from > page.size())
        return std::nullopt;
    const qsizetype at = page.indexOf(marker, from);
    if (at < 0)
        return std::nullopt;
    return at + marker.size();
}

std::optional<QString> between(const QString& page, QStringView start, QStringView end, qsizetype from)
{
    const auto begin = after(page, start, from);
    if (!begin)
        return std::nullopt;
    const qsizetype stop = page.indexOf(end, *begin);
    if (stop < 0)
        return std::nullopt;
    return page.mid(*begin, stop - *begin);
}

qint64 leadingCount(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        negative = text[i++] == QLatin1Char('-');
    qint64 count = 0;
    constexpr qint64 kLimit = std::numeric_limits<qint64>::max() / 10 - 9;
    // Only ASCII digits: a page's other digit characters are not numbers to the site.
    for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i)
        if (count < kLimit)
            count = count * 10 + (text[i].unicode() - '0');
    return negative ? -count : count;
}

}  // namespace vendelo::page
