/*
 * Extracts the text between two markers in a page, or nothing when either is missing.
 */
#include "sites/page_markers.h"

namespace vendelo {

std::optional<QString> textBetween(QStringView page, QStringView from, QStringView to, qsizetype start)
{
    const qsizetype at = page.indexOf(from, start);
    if (at < 0)
        return std::nullopt;
    const qsizetype begin = at + from.size();
    // Example: page "a[b]c" with markers "[" and "]" gives "b".
    const qsizetype end = page.indexOf(to, begin);
    if (end < 0)
        return std::nullopt;
    return page.mid(begin, end - begin).toString();
}

}  // namespace vendelo
