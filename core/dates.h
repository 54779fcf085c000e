#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <optional>

namespace vendelo::dates {

// Closing times are wall-clock times in a site's own zone, never instants: they are held as
// QDateTime values marked Qt::UTC, so no daylight-saving rule of this machine can shift them.
QDateTime wallClock(QDate date, QTime time);

// The database form: sortable text "YYYY-MM-DD HH:MM:SS".
QString toStorage(const QDateTime& value);
std::optional<QDateTime> fromStorage(QStringView text);

// Seconds since 0001-01-01 00:00:00 for the database form, and back; a cheap path for SQL date arithmetic.
std::optional<qint64> storageToSeconds(std::string_view text);
std::string secondsToStorage(qint64 seconds);
QDateTime fromSeconds(qint64 seconds);
qint64 toSeconds(const QDateTime& value);  // the value must be valid

// A year written with two digits: 00 to 29 are 2000 to 2029, 30 to 99 are 1930 to 1999,
// the rule the sites' pages were written for. Larger years are kept.
int expandTwoDigitYear(int year);

// Reads a date as the sites show it: month/day/year with a two- or four-digit year, then an
// optional time of day "h:mm[:ss]" on a 24-hour clock or followed by AM or PM.
std::optional<QDateTime> parseMonthDayYear(const QString& text);

// Reads a closing time as an auction site's page writes it, as a wall-clock time:
//   "12/14/2002 21:15:23", "12/14/02 9:15 PM"       (month/day/year, parseMonthDayYear)
//   "December 14, 2002 21:15:23", "Dec 14, 2002 9:15:23 PM", "Dec-14-02 21:15:23"
// each optionally after an English weekday ("Saturday, ..."). English month names may be
// written in full or cut to three or more letters. Nothing when the text is not such a date.
std::optional<QDateTime> parseSiteDateTime(const QString& text);

// The "General Date" form of the user's settings: the short date (two-digit year in en_US)
// followed by the long time; a time of exactly midnight shows the date alone.
QString generalDate(const QDateTime& value, const QLocale& locale = QLocale());

}  // namespace vendelo::dates
