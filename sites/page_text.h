#pragma once

#include "core/money.h"

#include <QString>
#include <QStringView>
#include <optional>

namespace vendelo::page {

// Reading a site's page. Every search is case-sensitive and finds the first occurrence at or
// after its starting point; a page is hostile input, so a missing marker gives "nothing", never
// a position that a later search would silently start from or a read past the end.

// The position just after the first `marker` at or after `from`; nothing when it is missing.
std::optional<qsizetype> after(const QString& page, QStringView marker, qsizetype from = 0);

// The text that starts right after the first `start` at or after `from` and ends before the
// first `end` after it. Nothing when either marker is missing. `endPos`, when given, receives the
// position of that `end`.
std::optional<QString> between(const QString& page, QStringView start, QStringView end, qsizetype from = 0,
                               qsizetype* endPos = nullptr);

// The leading numeric part of a text as a count: leading blanks skipped, an optional sign, then
// digits ("3 items" is 3; no digits is 0). Nothing when the digits do not fit in 32 bits.
std::optional<qint32> leadingCount(QStringView text);

// A money amount as the sites (all in the United States) show it: "$1,234.50", " $40.00 ".
// Nothing when the text is not a money amount.
std::optional<Currency> siteMoney(const QString& text);

}  // namespace vendelo::page
