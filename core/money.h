#pragma once

#include <QLocale>
#include <QString>
#include <compare>
#include <optional>

namespace vendelo {

// A money amount held exactly, as a count of ten-thousandths of the currency unit.
// Prices never pass through a double, so 0.1 + 0.2 is 0.3 and a stored price reads back unchanged.
class Currency {
public:
    static constexpr qint64 kScale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromUnits(qint64 tenThousandths) { Currency c; c.units_ = tenThousandths; return c; }
    static constexpr Currency fromWhole(qint64 whole) { return fromUnits(whole * kScale); }
    // Rounds half away from zero to the nearest ten-thousandth.
    static Currency fromDouble(double amount);

    constexpr qint64 units() const { return units_; }
    double toDouble() const { return double(units_) / kScale; }

    constexpr auto operator<=>(const Currency&) const = default;
    constexpr Currency operator+(Currency o) const { return fromUnits(units_ + o.units_); }
    constexpr Currency operator-(Currency o) const { return fromUnits(units_ - o.units_); }

private:
    qint64 units_ = 0;
};

namespace money {

// Reads a money text typed by the user or shown by a site, by the locale's rules: the currency
// sign, grouping separators, surrounding blanks, a leading minus or enclosing parentheses are
// accepted. Digits beyond the fourth decimal are rounded half away from zero.
// Returns nothing when the text is not a money amount.
std::optional<Currency> parse(const QString& text, const QLocale& locale = QLocale());

// The plain form sent to the sites and stored as text: no currency sign, no grouping,
// a '.' decimal point whatever the user's locale, and no trailing zeros ("12.5", "3", "-0.25").
QString plain(Currency amount);

// The plain form as an edit box shows it: the same digits with the locale's decimal point and
// minus sign ("12,5" in de_DE), so that parse() with the same locale reads the amount back unchanged.
QString editable(Currency amount, const QLocale& locale = QLocale());

// Money for display in the user's currency format ("$1,234.50").
QString display(Currency amount, const QLocale& locale = QLocale());

}  // namespace money
}  // namespace vendelo
