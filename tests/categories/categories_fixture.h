#pragma once

#include "categories/category_refresh.h"
#include "core/db/recordset.h"
#include "support/fake_user_interface.h"
#include "support/test_folder.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>
#include <ostream>

// Texts in failure messages as text, not as their bytes.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace vendelo::testing {

// A page of tests/fixtures/categories, as the transport hands it over.
inline QString categoryFixture(const char* name)
{
    QFile file(QStringLiteral(VENDELO_FIXTURES "/categories/") + QString::fromLatin1(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return QString::fromLatin1(file.readAll());
}

// One row of a category table as a test writes and reads it.
struct CategoryRow {
    qint64 id;
    const char* name;
    bool isRoot;
    qint64 parent;
    const char* number;
    bool checked = false;
};

// Empties the table and writes the rows with their ids.
inline void seedCategories(db::Database& database, const QString& table, const QList<CategoryRow>& rows)
{
    ASSERT_FALSE(database.execute(QStringLiteral("DELETE FROM [%1]").arg(table)).failed());
    // New rows then number on from the seeded ids, as in a table that only ever held these.
    ASSERT_FALSE(database.execute(QStringLiteral("DELETE FROM sqlite_sequence WHERE name = ?"), {{{}, table}}).failed());
    for (const CategoryRow& row : rows)
        ASSERT_FALSE(database
                         .execute(QStringLiteral("INSERT INTO [%1] (id, name, isRoot, parent, isLeaf, number, checked) "
                                                 "VALUES (?, ?, ?, ?, ?, ?, ?)")
                                      .arg(table),
                                  {{{}, row.id}, {{}, QString::fromUtf8(row.name)}, {{}, row.isRoot}, {{}, row.parent},
                                   {{}, !row.isRoot}, {{}, QString::fromLatin1(row.number)}, {{}, row.checked}})
                         .failed());
}

// The table in id order, one line per row: "4 leaf #102 Silver in 1", with " unmarked" for a
// row whose mark is clear; a root shows no parent, a row without isLeaf shows as "root"/"inner".
inline QStringList dumpCategories(db::Database& database, const QString& table)
{
    QStringList lines;
    db::Recordset r = database.openSql(QStringLiteral("SELECT * FROM [%1] ORDER BY id").arg(table));
    for (; !r.eof(); r.moveNext()) {
        const bool isRoot = r.value(QStringLiteral("isRoot")).toBool();
        const QString kind = isRoot ? QStringLiteral("root") : r.value(QStringLiteral("isLeaf")).toBool() ? QStringLiteral("leaf") : QStringLiteral("inner");
        QString line = QStringLiteral("%1 %2 #%3 %4").arg(r.value(QStringLiteral("id")).toLong()).arg(kind,
                            r.value(QStringLiteral("number")).toText(), r.value(QStringLiteral("name")).toText());
        if (const qint64 parent = r.value(QStringLiteral("parent")).toLong(); parent != 0 || !isRoot)
            line += QStringLiteral(" in %1").arg(parent);
        if (!r.value(QStringLiteral("checked")).toBool())
            line += QStringLiteral(" unmarked");
        lines << line;
    }
    return lines;
}

// frmCategoryUpdate as a test sees it: what it was told, in order.
class FakeChangesWindow : public categories::CategoryChangesWindow {
public:
    void begin(const QString& caption) override { calls << QStringLiteral("begin ") + caption; }
    void addLine(const QString& line) override { lines << line; }
    void abandon() override { calls << QStringLiteral("abandon"); }
    void done() override { calls << QStringLiteral("done"); }

    QStringList calls;
    QStringList lines;
};

// The eBay table most cases start from: two roots with their subcategories, all marked.
inline const QList<CategoryRow>& ebaySeed()
{
    static const QList<CategoryRow> rows = {
        {1, "Antiques", true, 0, "1", true},
        {2, "Furniture", false, 1, "101", true},
        {3, "Silver", false, 1, "102", false},
        {4, "Books", true, 0, "2", false},
        {5, "Fiction", false, 4, "201", true},
    };
    return rows;
}

}  // namespace vendelo::testing
