#include "core/db/value.h"

#include "core/dates.h"

#include <cmath>

namespace vendelo::db {

Value::Value(const QDateTime& dt)
{
    // An invalid QDateTime leaves the value Null instead of storing a stamp.
    if (dt.isValid())
        data_ = Stamp{dates::toSeconds(dt)};
}

Value dateFromSeconds(qint64 seconds)
{
    Value v;
    v.data_ = Value::Stamp{seconds};
    return v;
}

std::optional<qint64> secondsOf(const Value& value)
{
    // Only a DateTime value gives seconds here. A text holding a date gives nullopt, although
    // toDateTime would read it.
    if (const auto* s = std::get_if<Value::Stamp>(&value.data_))
        return s->seconds;
    return std::nullopt;
}

bool Value::toBool() const
{
    switch (type()) {
    case Type::Boolean: return std::get<bool>(data_);
    case Type::Integer: return std::get<qint64>(data_) != 0;
    case Type::Double: return std::get<double>(data_) != 0.0;
    case Type::Currency: return std::get<Currency>(data_).units() != 0;
    case Type::Text: {
        const QString t = std::get<QString>(data_).trimmed();
        return t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
            || t.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0 || (t.toDouble() != 0.0);
    }
    default: return false;
    }
}

qint64 Value::toLong() const
{
    switch (type()) {
    case Type::Boolean: return std::get<bool>(data_) ? 1 : 0;
    case Type::Integer: return std::get<qint64>(data_);
    case Type::Double: return qint64(std::llround(std::get<double>(data_)));
    case Type::Currency: {
        const qint64 u = std::get<Currency>(data_).units();
        // Rounds halves away from zero on the units. In ten-thousandths, 25000 units give
        // (25000+5000)/10000 = 3, and -25000 units give -3.
        return u >= 0 ? (u + Currency::kScale / 2) / Currency::kScale : -((-u + Currency::kScale / 2) / Currency::kScale);
    }
    case Type::Text: return qint64(std::llround(std::get<QString>(data_).trimmed().toDouble()));
    default: return 0;
    }
}

double Value::toDouble() const
{
    switch (type()) {
    case Type::Double: return std::get<double>(data_);
    case Type::Currency: return std::get<Currency>(data_).toDouble();
    case Type::Text: return std::get<QString>(data_).trimmed().toDouble();
    default: return double(toLong());
    }
}

Currency Value::toCurrency() const
{
    switch (type()) {
    case Type::Currency: return std::get<Currency>(data_);
    case Type::Integer: return Currency::fromWhole(std::get<qint64>(data_));
    case Type::Boolean: return Currency::fromWhole(std::get<bool>(data_) ? 1 : 0);
    case Type::Double: return Currency::fromDouble(std::get<double>(data_));
    // Parsed with the C locale, so "$1,234.50" and "(5)" are read. Text that cannot be parsed
    // gives a zero Currency.
    case Type::Text: return money::parse(std::get<QString>(data_), QLocale::c()).value_or(Currency());
    default: return Currency();
    }
}

QString Value::toText() const
{
    switch (type()) {
    case Type::Boolean: return std::get<bool>(data_) ? QStringLiteral("True") : QStringLiteral("False");
    case Type::Integer: return QString::number(std::get<qint64>(data_));
    case Type::Double: return QString::number(std::get<double>(data_), 'g', 15);
    case Type::Currency: return money::plain(std::get<Currency>(data_));
    case Type::Text: return std::get<QString>(data_);
    case Type::DateTime: return QString::fromStdString(dates::secondsToStorage(std::get<Stamp>(data_).seconds));
    default: return QString();
    }
}

QDateTime Value::toDateTime() const
{
    if (type() == Type::DateTime)
        return dates::fromSeconds(std::get<Stamp>(data_).seconds);
    if (type() == Type::Text) {
        // The storage form that toText writes for a date is tried before month-day-year text. Text
        // that matches neither gives an invalid QDateTime.
        if (auto dt = dates::fromStorage(std::get<QString>(data_)))
            return *dt;
        if (auto dt = dates::parseMonthDayYear(std::get<QString>(data_)))
            return *dt;
    }
    return QDateTime();
}

}  // namespace vendelo::db
