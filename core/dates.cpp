/*
 * Converts closing times between the database text "YYYY-MM-DD HH:MM:SS", a count of seconds from
 * 0001-01-01 and wall-clock QDateTime values, and reads the dates that auction pages show. The
 * seconds form lets SQL functions do date arithmetic without building QDateTime values.
 * parseSiteDateTime removes a weekday, tries the numeric month/day/year form, and otherwise
 * rewrites a named-month date into that numeric form so one reader checks both.
 */
#include "core/dates.h"

#include <QRegularExpression>
#include <cstdio>

namespace vendelo::dates {

namespace {

// Days from 0001-01-01 of a proleptic Gregorian date (Howard Hinnant's days_from_civil, shifted).
qint64 daysFromCivil(qint64 y, unsigned m, unsigned d)
{
    // January and February count as the last months of the previous year, so a leap day falls at
    // the end of the counted year.
    y -= m <= 2;
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + qint64(doe) - 306;  // day 0 is 0001-01-01
}

void civilFromDays(qint64 z, qint64& y, unsigned& m, unsigned& d)
{
    z += 306;
    // Floors the era for negative day counts, where plain integer division would truncate toward
    // zero.
    const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = qint64(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    // Undoes the March-based year of daysFromCivil: a result in January or February belongs to the
    // following year.
    y += m <= 2;
}

// Reads exactly len decimal digits starting at pos; the caller has already checked that the text
// is long enough.
bool readNumber(std::string_view text, size_t pos, size_t len, int& out)
{
    out = 0;
    for (size_t i = pos; i < pos + len; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

constexpr const char* kMonths[] = {"january", "february", "march",     "april",   "may",      "june",
                                   "july",    "august",   "september", "october", "november", "december"};

// 1 to 12 for a month name in full or cut to at least three letters; 0 otherwise.
int monthNumber(const QString& word)
{
    const QString lower = word.toLower();
    // A name under three letters is refused, so "ma" or "ju" cannot pick between months; "jun",
    // "june" and "JUNE" all give 6.
    if (lower.size() < 3)
        return 0;
    for (int month = 0; month < 12; ++month)
        if (QString::fromLatin1(kMonths[month]).startsWith(lower))
            return month + 1;
    return 0;
}

}  // namespace

QDateTime wallClock(QDate date, QTime time)
{
    return QDateTime(date, time, Qt::UTC);
}

QString toStorage(const QDateTime& value)
{
    return value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

std::optional<QDateTime> fromStorage(QStringView text)
{
    const QByteArray bytes = text.toLatin1();
    const auto seconds = storageToSeconds(std::string_view(bytes.constData(), size_t(bytes.size())));
    if (!seconds)
        return std::nullopt;
    return fromSeconds(*seconds);
}

QDateTime fromSeconds(qint64 seconds)
{
    // Floors toward minus infinity so the time of day is never negative: -1 seconds gives days -1
    // and secOfDay 86399, that is 23:59:59 of the day before.
    const qint64 days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
    const int secOfDay = int(seconds - days * 86400);
    qint64 y;
    unsigned m, d;
    civilFromDays(days, y, m, d);
    return wallClock(QDate(int(y), int(m), int(d)), QTime(secOfDay / 3600, secOfDay / 60 % 60, secOfDay % 60));
}

qint64 toSeconds(const QDateTime& value)
{
    const QDate date = value.date();
    const QTime time = value.time();
    return daysFromCivil(date.year(), unsigned(date.month()), unsigned(date.day())) * 86400 + time.hour() * 3600
        + time.minute() * 60 + time.second();
}

std::optional<qint64> storageToSeconds(std::string_view text)
{
    // "YYYY-MM-DD" alone or "YYYY-MM-DD HH:MM:SS".
    if (text.size() != 10 && text.size() != 19)
        return std::nullopt;
    int y, mo, d, h = 0, mi = 0, s = 0;
    // Only the exact layout is accepted, with fixed positions for the separators and zero-padded
    // fields; "2002-1-5" fails.
    if (!readNumber(text, 0, 4, y) || text[4] != '-' || !readNumber(text, 5, 2, mo) || text[7] != '-'
        || !readNumber(text, 8, 2, d))
        return std::nullopt;
    if (text.size() == 19
        && (text[10] != ' ' || !readNumber(text, 11, 2, h) || text[13] != ':' || !readNumber(text, 14, 2, mi)
            || text[16] != ':' || !readNumber(text, 17, 2, s)))
        return std::nullopt;
    // The day is checked only against 31, not against the month's length.
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59)
        return std::nullopt;
    return daysFromCivil(y, unsigned(mo), unsigned(d)) * 86400 + h * 3600 + mi * 60 + s;
}

std::string secondsToStorage(qint64 seconds)
{
    const qint64 days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
    const qint64 rest = seconds - days * 86400;
    qint64 y;
    unsigned m, d;
    civilFromDays(days, y, m, d);
    char buffer[32];
    // Always writes the full form with a time, even for a value at midnight.
    std::snprintf(buffer, sizeof buffer, "%04lld-%02u-%02u %02lld:%02lld:%02lld", static_cast<long long>(y), m, d,
                  static_cast<long long>(rest / 3600), static_cast<long long>(rest / 60 % 60),
                  static_cast<long long>(rest % 60));
    return buffer;
}

int expandTwoDigitYear(int year)
{
    if (year >= 100)
        return year;
    // Example: 2 gives 2002, 45 gives 1945, while 2002 is returned unchanged.
    return year < 30 ? 2000 + year : 1900 + year;
}

std::optional<QDateTime> parseMonthDayYear(const QString& text)
{
    // Groups 4 to 7 are empty when the time is left out, and toInt then gives 0, so a bare date
    // means midnight.
    static const QRegularExpression pattern(QStringLiteral(
        R"(^\s*(\d{1,2})/(\d{1,2})/(\d{2}|\d{4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?\s*([AaPp][Mm])?)?\s*$)"));
    const auto match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QDate date(expandTwoDigitYear(match.captured(3).toInt()), match.captured(1).toInt(),
                     match.captured(2).toInt());
    int hour = match.captured(4).toInt();
    const int minute = match.captured(5).toInt();
    const int second = match.captured(6).toInt();
    const QString meridiem = match.captured(7).toUpper();
    if (!meridiem.isEmpty()) {
        if (hour < 1 || hour > 12)
            return std::nullopt;
        // A 12-hour clock: "9:15 PM" gives 9 % 12 + 12 = 21, "12:05 AM" gives 0 and "12:05 PM"
        // gives 12; "13 PM" was refused above.
        hour = hour % 12 + (meridiem == QLatin1String("PM") ? 12 : 0);
    }
    const QTime time(hour, minute, second);
    // Invalid dates such as 2/30/2002 and times such as 24:00 are refused here, not by the
    // pattern.
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return wallClock(date, time);
}

std::optional<QDateTime> parseSiteDateTime(const QString& text)
{
    static const QRegularExpression weekday(
        QStringLiteral(R"(^\s*(?:mon|tue|wed|thu|fri|sat|sun)[a-z]*\.?,?\s+)"), QRegularExpression::CaseInsensitiveOption);
    QString rest = text;
    // The weekday may be written in full or cut short, with an optional dot and comma, as in
    // "Sat., " or "Saturday ".
    if (const auto match = weekday.match(rest); match.hasMatch())
        rest = rest.mid(match.capturedLength());
    if (auto numeric = parseMonthDayYear(rest))
        return numeric;

    static const QRegularExpression named(QStringLiteral(
        R"(^\s*([A-Za-z]{3,})\.?(?:\s+|-)(\d{1,2})(?:,\s*|\s+|-)(\d{2}|\d{4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?\s*([AaPp][Mm])?)?\s*$)"));
    const auto match = named.match(rest);
    if (!match.hasMatch())
        return std::nullopt;
    const int month = monthNumber(match.captured(1));
    if (month == 0)
        return std::nullopt;
    // The numeric reader checks the day, the time and the meridiem the same way for both forms.
    QString numericForm = QStringLiteral("%1/%2/%3").arg(month).arg(match.captured(2), match.captured(3));
    if (match.capturedLength(4) > 0) {
        numericForm += QStringLiteral(" %1:%2").arg(match.captured(4), match.captured(5));
        if (match.capturedLength(6) > 0)
            numericForm += QLatin1Char(':') + match.captured(6);
        numericForm += QLatin1Char(' ') + match.captured(7);
    }
    return parseMonthDayYear(numericForm);
}

QString generalDate(const QDateTime& value, const QLocale& locale)
{
    // The short date is taken from the given locale, not from the machine's own.
    const QString date = locale.toString(value.date(), QLocale::ShortFormat);
    if (value.time() == QTime(0, 0))
        return date;
    // The long time format without its zone name: a closing time is a site's wall clock.
    QString timeFormat = locale.timeFormat(QLocale::LongFormat);
    // Removes each run of "t" with the spaces around it: "h:mm:ss AP t" becomes "h:mm:ss AP".
    timeFormat.remove(QRegularExpression(QStringLiteral("\\s*t+\\s*")));
    return date + QLatin1Char(' ') + locale.toString(value.time(), timeFormat.trimmed());
}

}  // namespace vendelo::dates
