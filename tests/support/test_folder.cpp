/*
 * Gives each test a private copy of the shipped database: the shipped file is built once per test
 * program in a static temporary folder, then copied into each TestFolder's own folder. open uses
 * the shipped password, and openUpgraded runs the schema upgrade on what it opens; every failure
 * is reported as a test failure rather than thrown.
 */
#include "support/test_folder.h"

#include "core/schema_upgrade.h"
#include "core/settings.h"
#include "core/shipped_database.h"

#include <QFile>
#include <gtest/gtest.h>

namespace vendelo::testing {

namespace {

// The shipped file is written once per test program and copied for each test.
QString shippedTemplate()
{
    static QTemporaryDir cache;
    // The initialiser runs only once even when writing fails, so later tests copy from the same
    // path and fail at the copy.
    static const QString path = [] {
        const QString file = cache.path() + QStringLiteral("/manager.mdb");
        const db::Error e = writeShippedDatabase(file, Settings::databasePassword());
        if (e.failed())
            ADD_FAILURE() << "cannot write the shipped database: " << e.description.toStdString();
        return file;
    }();
    return path;
}

}  // namespace

TestFolder::TestFolder()
{
    if (!QFile::copy(shippedTemplate(), databasePath()))
        ADD_FAILURE() << "cannot copy the shipped database";
}

std::unique_ptr<db::Database> TestFolder::open() const
{
    db::Error error;
    auto database = db::Database::open(databasePath(), Settings::databasePassword(), &error);
    if (!database)
        ADD_FAILURE() << "cannot open the test database: " << error.description.toStdString();
    return database;
}

std::unique_ptr<db::Database> openUpgraded(const TestFolder& folder)
{
    auto database = folder.open();
    if (database) {
        const db::Error e = upgradeSchema(*database);
        if (e.failed())
            ADD_FAILURE() << "upgrade failed: " << e.description.toStdString();
    }
    return database;
}

}  // namespace vendelo::testing
