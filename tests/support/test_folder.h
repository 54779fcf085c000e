#pragma once

#include "core/db/database.h"

#include <QTemporaryDir>
#include <memory>

namespace vendelo::testing {

// A program folder of the test's own, holding a fresh copy of the shipped database.
class TestFolder {
public:
    TestFolder();
    QString path() const { return dir_.path() + QLatin1Char('/'); }
    QString databasePath() const { return path() + QStringLiteral("manager.mdb"); }
    // Opens the folder's database with the shipped password; fails the test when it cannot.
    std::unique_ptr<db::Database> open() const;

private:
    QTemporaryDir dir_;
};

// Opens the shipped database, runs the whole upgrade, and returns it: the state of every
// installation after its first start.
std::unique_ptr<db::Database> openUpgraded(const TestFolder& folder);

}  // namespace vendelo::testing
