#pragma once

#include <QLocale>

namespace vendelo::testing {

// Makes a locale the default for the scope of a test and puts the previous one back, so a
// test of numbers as a user types and sees them can run under a comma-decimal locale too.
class DefaultLocale {
public:
    explicit DefaultLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~DefaultLocale() { QLocale::setDefault(saved_); }
    DefaultLocale(const DefaultLocale&) = delete;
    DefaultLocale& operator=(const DefaultLocale&) = delete;

private:
    QLocale saved_;
};

// The locales such tests run under: the pinned en_US and de_DE, where "." groups thousands.
inline QList<QLocale> userLocales()
{
    return {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German, QLocale::Germany)};
}

}  // namespace vendelo::testing
