#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace vendelo {

// Reads a closing time as an auction site's page writes it, as a wall-clock time (dates::wallClock):
//   "12/14/2002 21:15:23", "12/14/02 9:15 PM"       (month/day/year, dates::parseMonthDayYear)
//   "December 14, 2002 21:15:23", "Dec 14, 2002 9:15:23 PM", "Dec-14-02 21:15:23"
// each optionally after an English weekday ("Saturday, ..."). English month names may be
// written in full or cut to three or more letters. Nothing when the text is not such a date.
std::optional<QDateTime> parseSiteDateTime(const QString& text);

}  // namespace vendelo
