/*
 * Converts between Currency amounts and text. parse reads text into ten-thousandths. plain writes
 * the exact amount with a "." point and no trailing zeros, and editable and display adapt that to
 * a locale. parse removes brackets, currency signs, a minus and grouping, then passes the
 * remaining digits to parseDecimal for the exact arithmetic.
 */
#include "core/money.h"

#include <cmath>

namespace vendelo {

Currency Currency::fromDouble(double amount)
{
    // llround rounds halves away from zero, so 0.00005 becomes one unit.
    return fromUnits(qint64(std::llround(amount * kScale)));
}

namespace money {

namespace {

// Parses "digits[.digits]" exactly into ten-thousandths; no sign, no separators.
std::optional<qint64> parseDecimal(const QString& digits, QChar decimalPoint)
{
    qint64 whole = 0;
    qint64 fraction = 0;
    int fractionDigits = 0;
    bool seenPoint = false;
    bool roundUp = false;
    bool anyDigit = false;
    for (QChar c : digits) {
        if (c == decimalPoint && !seenPoint) {
            seenPoint = true;
            continue;
        }
        if (!c.isDigit())
            return std::nullopt;
        anyDigit = true;
        const int d = c.digitValue();
        if (!seenPoint) {
            // Stops before whole * 10 + d, once scaled and added to the fraction, could pass the
            // qint64 maximum.
            if (whole > (std::numeric_limits<qint64>::max() / Currency::kScale - 9) / 10)
                return std::nullopt;
            whole = whole * 10 + d;
        } else if (fractionDigits < 4) {
            fraction = fraction * 10 + d;
            ++fractionDigits;
        } else if (fractionDigits == 4) {
            // Only the fifth decimal decides rounding. Later digits must still be digits but are
            // otherwise ignored, so "1.23456" gives 10000 + 2345 + 1 = 12346 units.
            roundUp = d >= 5;
            ++fractionDigits;
        }
    }
    if (!anyDigit)
        return std::nullopt;
    // Pads the fraction to four digits, so "12.5" gives a fraction of 5000 and a total of 125000
    // units.
    for (int i = std::min(fractionDigits, 4); i < 4; ++i)
        fraction *= 10;
    return whole * Currency::kScale + fraction + (roundUp ? 1 : 0);
}

}  // namespace

std::optional<Currency> parse(const QString& text, const QLocale& locale)
{
    QString t = text.trimmed();
    bool negative = false;
    if (t.startsWith(QLatin1Char('(')) && t.endsWith(QLatin1Char(')'))) {
        negative = true;
        t = t.mid(1, t.size() - 2).trimmed();
    }
    const QString sign = locale.currencySymbol(QLocale::CurrencySymbol);
    const QString isoCode = locale.currencySymbol(QLocale::CurrencyIsoCode);
    auto stripSign = [&] {
        for (const QString& s : {sign, isoCode, QStringLiteral("$")}) {
            if (s.isEmpty())
                continue;
            if (t.startsWith(s)) {
                t = t.mid(s.size()).trimmed();
                return;
            }
            if (t.endsWith(s)) {
                t.chop(s.size());
                t = t.trimmed();
                return;
            }
        }
    };
    stripSign();
    const QString minus = locale.negativeSign();
    // A minus inside brackets, as in "(-5)", is refused as a double sign. The sign strip runs
    // again after the minus, so both "-$5" and "$-5" are read.
    if (t.startsWith(minus) || t.startsWith(QLatin1Char('-'))) {
        if (negative)
            return std::nullopt;
        negative = true;
        t = t.mid(1).trimmed();
        stripSign();
    }
    const QChar point = locale.decimalPoint().at(0);
    const QString group = locale.groupSeparator();
    // Grouping separators are only allowed in the whole part.
    const qsizetype pointAt = t.indexOf(point);
    // With "," grouping and a "." point, "1,234.5" splits into "1,234" and ".5". Only the first
    // part loses its commas, so "1.2,3" fails in parseDecimal on the ",".
    QString whole = pointAt < 0 ? t : t.left(pointAt);
    const QString rest = pointAt < 0 ? QString() : t.mid(pointAt);
    if (!group.isEmpty())
        whole.remove(group);
    const auto units = parseDecimal(whole + rest, point);
    if (!units)
        return std::nullopt;
    return Currency::fromUnits(negative ? -*units : *units);
}

QString plain(Currency amount)
{
    const qint64 u = amount.units();
    const qint64 magnitude = u < 0 ? -u : u;
    QString text = QString::number(magnitude / Currency::kScale);
    qint64 fraction = magnitude % Currency::kScale;
    if (fraction != 0) {
        // Zero-padded to four places before trailing zeros are trimmed, so 10500 units give "1.05"
        // and -12500 units give "-1.25".
        QString digits = QStringLiteral("%1").arg(fraction, 4, 10, QLatin1Char('0'));
        while (digits.endsWith(QLatin1Char('0')))
            digits.chop(1);
        text += QLatin1Char('.') + digits;
    }
    return u < 0 ? QLatin1Char('-') + text : text;
}

QString editable(Currency amount, const QLocale& locale)
{
    QString text = plain(amount);
    text.replace(QLatin1Char('.'), locale.decimalPoint());
    if (amount.units() < 0)
        text.replace(0, 1, locale.negativeSign());
    return text;
}

QString display(Currency amount, const QLocale& locale)
{
    // Two decimals like the system's currency format; a fourth-decimal amount is rounded for show only.
    return locale.toCurrencyString(amount.toDouble(), locale.currencySymbol(), 2);
}

}  // namespace money
}  // namespace vendelo
