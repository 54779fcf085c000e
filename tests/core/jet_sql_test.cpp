/*
 * Checks that IsNull used as a function in the program's SQL is treated as a call, written both
 * with nested parentheses and with spaces, and that the stored CurrentAuctions query also runs.
 */
#include "core/db/recordset.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>

using namespace vendelo;

TEST(JetSql, IsNullCallsTheFunctionWhereverItStands)
{
    vendelo::testing::TestFolder folder;
    auto database = vendelo::testing::openUpgraded(folder);
    ASSERT_TRUE(database);
    // The empty QString names bind title and number by position: row a gets number 17, and row b
    // below has none.
    ASSERT_FALSE(database->execute(QStringLiteral("INSERT INTO Auctions (title, ItemNumber, closed, fixed) VALUES (?, ?, No, No)"),
                                   {{QString(), QStringLiteral("a")}, {QString(), QStringLiteral("17")}})
                     .failed());
    ASSERT_FALSE(database->execute(QStringLiteral("INSERT INTO Auctions (title, closed, fixed) VALUES (\"b\", No, No)")).failed());
    // ISNULL is also an operator of the engine; the program's texts use it as a function, in and out of parentheses.
    for (const char* sql : {"SELECT title FROM Auctions WHERE ((IsNull([ItemNumber]))=No)",
                            "SELECT title FROM Auctions WHERE IsNull ( [ItemNumber] ) = No"}) {
        db::Recordset rows = database->openSql(QString::fromLatin1(sql));
        ASSERT_FALSE(rows.error().failed()) << sql << ": " << rows.error().description.toStdString();
        ASSERT_EQ(rows.recordCount(), 1) << sql;
        EXPECT_EQ(rows.value(0).toText(), QStringLiteral("a"));
    }
    // Only row a, which has a number, is counted by the stored query.
    EXPECT_EQ(database->openQuery(QStringLiteral("CurrentAuctions")).recordCount(), 1);
}
