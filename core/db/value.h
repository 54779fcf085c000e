#pragma once

#include "core/money.h"

#include <QDateTime>
#include <QString>
#include <variant>

namespace vendelo::db {

// One field value as the database layer hands it out. Null is a value of its own, distinct
// from "" and 0, as the listing views' rules depend on it.
class Value {
public:
    enum class Type { Null, Boolean, Integer, Double, Currency, Text, DateTime };

    Value() = default;
    Value(bool b) : data_(b) {}
    Value(int i) : data_(qint64(i)) {}
    Value(qint64 i) : data_(i) {}
    Value(double d) : data_(d) {}
    Value(Currency c) : data_(c) {}
    Value(const QString& s) : data_(s) {}
    Value(const char* s) : data_(QString::fromUtf8(s)) {}
    Value(const QDateTime& dt);

    Type type() const { return Type(data_.index()); }
    bool isNull() const { return type() == Type::Null; }

    // Conversions follow what the old engine did with a field read into a variable:
    // Null reads as false, 0 or "" and a text is converted when it holds a number or a date.
    bool toBool() const;
    qint64 toLong() const;
    int toInt() const { return int(toLong()); }
    double toDouble() const;
    Currency toCurrency() const;
    QString toText() const;
    // An invalid QDateTime when the value is not a date.
    QDateTime toDateTime() const;

    bool operator==(const Value& other) const { return data_ == other.data_; }

private:
    struct Stamp {
        qint64 seconds;  // since 0001-01-01 00:00:00, wall clock
        bool operator==(const Stamp&) const = default;
    };
    std::variant<std::monostate, bool, qint64, double, Currency, QString, Stamp> data_;

    friend Value dateFromSeconds(qint64 seconds);
    friend std::optional<qint64> secondsOf(const Value& value);
};

// Fast paths for the database layer, which keeps dates as seconds.
Value dateFromSeconds(qint64 seconds);
std::optional<qint64> secondsOf(const Value& value);

}  // namespace vendelo::db
