/*
 * Parses closing times in the formats auction pages show. A leading weekday is dropped first, and
 * numeric month/day/year text goes straight to dates::parseMonthDayYear. A named-month form is
 * rewritten into that numeric form, so that one reader checks day, time and meridiem for both.
 */
#include "sites/site_dates.h"

#include "core/dates.h"

#include <QRegularExpression>

namespace vendelo {

namespace {

constexpr const char* kMonths[] = {"january", "february", "march",     "april",   "may",      "june",
                                   "july",    "august",   "september", "october", "november", "december"};

// 1 to 12 for a month name in full or cut to at least three letters; 0 otherwise.
int monthNumber(const QString& word)
{
    const QString lower = word.toLower();
    // Two letters could start several names ("ma", "ju"), so shorter prefixes are refused.
    if (lower.size() < 3)
        return 0;
    for (int month = 0; month < 12; ++month)
        if (QString::fromLatin1(kMonths[month]).startsWith(lower))
            return month + 1;
    return 0;
}

}  // namespace

std::optional<QDateTime> parseSiteDateTime(const QString& text)
{
    static const QRegularExpression weekday(
        QStringLiteral(R"(^\s*(?:mon|tue|wed|thu|fri|sat|sun)[a-z]*\.?,?\s+)"), QRegularExpression::CaseInsensitiveOption);
    QString rest = text;
    // "Saturday, 12/14/2002" loses "Saturday, " here and reaches the numeric reader as
    // "12/14/2002".
    if (const auto match = weekday.match(rest); match.hasMatch())
        rest = rest.mid(match.capturedLength());
    if (auto numeric = dates::parseMonthDayYear(rest))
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
    return dates::parseMonthDayYear(numericForm);
}

}  // namespace vendelo
