/*
 * Checks money parsing and formatting against fixed locales and every user locale, the
 * month/day/year and general date forms, the stored date text and its seconds form, and the date
 * forms sites write. DefaultLocale guards change the default locale only for their scope.
 */
#include "core/dates.h"
#include "core/money.h"
#include "support/default_locale.h"

#include <gtest/gtest.h>

using namespace vendelo;
using vendelo::testing::DefaultLocale;

TEST(Money, ParsesByTheLocaleRules)
{
    struct Case {
        const char* text;
        std::optional<qint64> units;
    };
    // A currency unit is 1/10000, so 12.5 is 125000. Half a unit rounds up, so 0.00005 gives 1 and
    // 0.00004 gives 0. Parentheses mean negative, surrounding spaces are allowed, and stray text,
    // a second point, or grouping after the point is rejected.
    const Case cases[] = {
        {"12.5", 125000},          {"$1,234.50", 12345000}, {" 3 ", 30000},       {"-0.25", -2500},
        {"($2.00)", -20000},       {"0.00005", 1},          {"0.00004", 0},       {"1,000,000", 10000000000},
        {"", std::nullopt},        {"abc", std::nullopt},   {"1.2.3", std::nullopt}, {"12.5x", std::nullopt},
        {"1.5,0", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto parsed = money::parse(QString::fromLatin1(c.text));
        ASSERT_EQ(parsed.has_value(), c.units.has_value()) << c.text;
        if (parsed)
            EXPECT_EQ(parsed->units(), *c.units) << c.text;
    }
    // A locale with a comma for its decimal point, given and as the user's default.
    const QLocale german(QLocale::German, QLocale::Germany);
    // With the German locale passed in, '.' groups and ',' is the decimal point, so "1.234,5" is
    // 1234.5.
    EXPECT_EQ(money::parse(QStringLiteral("1.234,5"), german)->units(), 12345000);
    DefaultLocale guard(german);
    // Under a German default, "12.5" reads the '.' as grouping, giving 125, and the euro sign is
    // accepted.
    const Case germanCases[] = {
        {"12,5", 125000}, {"1.234,50 \u20ac", 12345000}, {"-0,25", -2500}, {"12.5", 1250000}, {"1,2,3", std::nullopt},
    };
    for (const Case& c : germanCases) {
        const auto parsed = money::parse(QString::fromUtf8(c.text));
        ASSERT_EQ(parsed.has_value(), c.units.has_value()) << c.text;
        if (parsed)
            EXPECT_EQ(parsed->units(), *c.units) << c.text;
    }
}

// What an edit box shows is read back unchanged in every locale; what goes to a site keeps its '.'.
TEST(Money, EditableFormReadsBackUnchangedAndThePlainFormKeepsItsPoint)
{
    // The amounts include a single unit, a negative value and a large value.
    const qint64 amounts[] = {125000, 30000, 1, 12345678, 10000000000, -2500, 0};
    for (const QLocale& locale : vendelo::testing::userLocales()) {
        DefaultLocale guard(locale);
        SCOPED_TRACE(locale.name().toStdString());
        for (qint64 units : amounts) {
            const Currency amount = Currency::fromUnits(units);
            const QString shown = money::editable(amount);
            EXPECT_EQ(money::parse(shown), amount) << shown.toStdString();
            // The editable form has no grouping, so parse reads it back unchanged.
            EXPECT_FALSE(shown.contains(locale.groupSeparator())) << shown.toStdString();
        }
        EXPECT_EQ(money::editable(Currency::fromUnits(125000)), QStringLiteral("12") + locale.decimalPoint() + QStringLiteral("5"));
        // plain() always uses '.' whatever the locale.
        EXPECT_EQ(money::plain(Currency::fromUnits(12345678)), QStringLiteral("1234.5678"));
        EXPECT_EQ(money::plain(Currency::fromUnits(-2500)), QStringLiteral("-0.25"));
    }
}

TEST(Money, PlainAndDisplayForms)
{
    const QList<QPair<qint64, const char*>> plain = {
        {125000, "12.5"}, {30000, "3"}, {0, "0"}, {-2500, "-0.25"}, {12345678, "1234.5678"}, {10000000000, "1000000"}};
    for (const auto& [units, text] : plain)
        EXPECT_EQ(money::plain(Currency::fromUnits(units)), QString::fromLatin1(text));
    // display() shows two decimals, grouping and a dollar sign.
    EXPECT_EQ(money::display(Currency::fromUnits(12345000)), QStringLiteral("$1,234.50"));
}

TEST(Dates, ReadsTwoDigitYearsAndShowsTheGeneralForm)
{
    struct Case {
        const char* text;
        QDateTime expected;
    };
    // Two-digit years up to 29 count as 20xx and from 30 as 19xx. A day that does not exist, or a
    // time before the date, gives no value.
    const Case cases[] = {
        {"12/16/26 22:05:09", dates::wallClock(QDate(2026, 12, 16), QTime(22, 5, 9))},
        {"01/02/99 10:00:00 PM", dates::wallClock(QDate(1999, 1, 2), QTime(22, 0))},
        {"1/2/29 12:00:00 AM", dates::wallClock(QDate(2029, 1, 2), QTime(0, 0))},
        {"1/2/30 12:30 PM", dates::wallClock(QDate(1930, 1, 2), QTime(12, 30))},
        {"02/29/2028", dates::wallClock(QDate(2028, 2, 29), QTime(0, 0))},
        {"02/30/26 10:00:00", QDateTime()},
        {"13:00 12/16/26", QDateTime()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dates::parseMonthDayYear(QString::fromLatin1(c.text)).value_or(QDateTime()), c.expected) << c.text;

    EXPECT_EQ(dates::generalDate(dates::wallClock(QDate(2026, 12, 16), QTime(13, 5, 9))), QStringLiteral("12/16/26 1:05:09 PM"));
    // The general form leaves out the time when it is midnight.
    EXPECT_EQ(dates::generalDate(dates::wallClock(QDate(2026, 12, 16), QTime(0, 0))), QStringLiteral("12/16/26"));
}

TEST(Dates, StoredFormRoundTripsAndSortsAsText)
{
    const QDateTime dt = dates::wallClock(QDate(2026, 3, 8), QTime(2, 30, 0));  // a daylight-saving gap in the US
    // The wall-clock time is stored as written, even inside the gap.
    EXPECT_EQ(dates::toStorage(dt), QStringLiteral("2026-03-08 02:30:00"));
    EXPECT_EQ(dates::fromStorage(u"2026-03-08 02:30:00"), dt);
    const auto s = dates::storageToSeconds("2024-02-29 23:59:59");
    ASSERT_TRUE(s);
    // One second after the leap-day end rolls over into March 1.
    EXPECT_EQ(dates::secondsToStorage(*s + 1), "2024-03-01 00:00:00");
    // Year one round-trips, and month 13 is rejected.
    EXPECT_EQ(dates::secondsToStorage(*dates::storageToSeconds("0001-01-01 00:00:00")), "0001-01-01 00:00:00");
    EXPECT_FALSE(dates::storageToSeconds("2026-13-01 00:00:00"));
}

TEST(SiteDates, ReadsTheFormsSitesWriteClosingTimesIn)
{
    const QDateTime expected(QDate(2002, 12, 21), QTime(21, 15, 23), Qt::UTC);
    // All six forms give the same moment, taken as UTC, including a two-digit year and a
    // lower-case pm.
    for (const char* text : {"December 21, 2002 21:15:23", "Dec 21, 2002 9:15:23 PM", "Saturday, December 21, 2002 21:15:23",
                             "Dec-21-02 21:15:23", "12/21/2002 21:15:23", "Sat 12/21/02 9:15:23 pm"})
        EXPECT_EQ(dates::parseSiteDateTime(QString::fromLatin1(text)), expected) << text;
    // A date without a time gives midnight UTC.
    EXPECT_EQ(dates::parseSiteDateTime(QStringLiteral("May 1, 2003")), QDateTime(QDate(2003, 5, 1), QTime(0, 0), Qt::UTC));
    // Empty text, a misspelled or shortened month, an impossible day or hour, and a trailing zone
    // name all give no value.
    for (const char* text : {"", "soon", "Decembre 21, 2002 10:00:00", "De 21, 2002", "February 30, 2002 10:00:00",
                             "December 21, 2002 25:00:00", "December 21 2002 10:00:00 PST"})
        EXPECT_FALSE(dates::parseSiteDateTime(QString::fromLatin1(text))) << text;
}
