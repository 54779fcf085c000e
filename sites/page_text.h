#pragma once

#include <QString>
#include <QStringView>
#include <optional>

namespace vendelo::page {

// Marker searches over a site's answer. Every search is case-sensitive and finds the first
// occurrence at or after its starting point; a missing marker is an answer of its own, never a
// position that a later search would silently start from.

// The position just after the first `marker` at or after `from`; nothing when it is missing.
std::optional<qsizetype> after(const QString& page, QStringView marker, qsizetype from = 0);

// The text after the first `start` at or after `from` up to the first `end` after it; nothing
// when either marker is missing.
std::optional<QString> between(const QString& page, QStringView start, QStringView end, qsizetype from = 0);

// A count read from the start of a text as the sites' pages write it: leading blanks skipped,
// an optional sign, then decimal digits; no digits give 0. "12 bids" gives 12.
qint64 leadingCount(QStringView text);

}  // namespace vendelo::page
