/*
 * Checks categoryTreeNodes, which turns rows of the ShoporiumCategories table into tree nodes, and
 * the caption helpers that work with its keys. Each test builds an upgraded database in a
 * temporary folder, fills the category table through addCategory, then compares node keys, parent
 * keys and names. Branch keys start with C and leaf keys with S, each followed by the row id, and
 * a root's parent key is empty.
 */
#include "core/db/recordset.h"
#include "editor/category_tree.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>

using namespace vendelo;
using vendelo::testing::TestFolder;

namespace {

// Adds a row to the Shoporium category table, which is empty after the upgrade.
qint64 addCategory(db::Database& database, const char* name, bool root, qint64 parent, bool leaf, std::optional<qint64> id = {})
{
    db::Recordset table = database.openTable("ShoporiumCategories");
    table.addNew();
    // An id is written only when one is given; otherwise the table assigns it.
    if (id)
        table.setValue("id", *id);
    table.setValue("name", name);
    table.setValue("isRoot", root);
    table.setValue("parent", parent);
    table.setValue("isLeaf", leaf);
    EXPECT_FALSE(table.update().failed());
    // The id is looked up by the rowid of the row just written, because an assigned id is not
    // known until update succeeds.
    return database.openSql("SELECT id FROM ShoporiumCategories WHERE rowid = ?", {{{}, table.lastModified()}}).value("id").toLong();
}

}  // namespace

TEST(CategoryTreeNodes, BranchesThenLeavesInNameOrderEachUnderItsParent)
{
    TestFolder folder;
    auto database = vendelo::testing::openUpgraded(folder);
    const qint64 toys = addCategory(*database, "Toys", true, 0, false);
    const qint64 books = addCategory(*database, "Books", true, 0, false);
    const qint64 comics = addCategory(*database, "Comics", false, books, false);  // an inner branch
    const qint64 toyMisc = addCategory(*database, "Misc", false, toys, true);
    const qint64 bookMisc = addCategory(*database, "Misc", false, books, true);
    const qint64 annuals = addCategory(*database, "Annuals", false, comics, true);

    // Expected order: branches by name (Books, Comics, Toys), each with its parent's key, then
    // leaves by name.
    const QList<CategoryNode> nodes = categoryTreeNodes(*database, 3);
    auto c = [](qint64 id) { return QStringLiteral("C%1").arg(id); };
    auto s = [](qint64 id) { return QStringLiteral("S%1").arg(id); };
    const QList<CategoryNode> expected = {
        {c(books), "", "Books"},          {c(comics), c(books), "Comics"},  {c(toys), "", "Toys"},
        {s(annuals), c(comics), "Annuals"}, {s(toyMisc), c(toys), "Misc"}, {s(bookMisc), c(books), "Misc"},
    };
    // Same-named leaves keep table order between themselves; compare as sets for the two "Misc".
    ASSERT_EQ(nodes.size(), expected.size());
    for (const CategoryNode& node : expected)
        EXPECT_TRUE(nodes.contains(node)) << node.key.toStdString();
    // Only the first four nodes have a fixed order, since Annuals sorts before both Misc leaves.
    EXPECT_EQ(nodes.mid(0, 4), expected.mid(0, 4));
    // The label tells the two "Misc" leaves apart by their parents.
    EXPECT_EQ(selectedCaption(s(bookMisc), "Books", "Misc"), "Books: Misc");
    EXPECT_EQ(selectedCaption(s(toyMisc), "Toys", "Misc"), "Toys: Misc");
}

TEST(CategoryTreeNodes, SkipsOrphansAndLeavesAListingCannotHold)
{
    TestFolder folder;
    auto database = vendelo::testing::openUpgraded(folder);
    const qint64 root = addCategory(*database, "Art", true, 0, false);
    addCategory(*database, "Orphan", false, 9999, true);
    addCategory(*database, "Lonely inner", false, 8888, false);
    addCategory(*database, "Root leaf", true, 0, true);  // a branch, and as a leaf its parent 0 names no node
    // Ids 40000 and 32767 mark the boundary tested: the first leaf is dropped, the second is kept.
    addCategory(*database, "Too far", false, root, true, 40000);
    const qint64 kept = addCategory(*database, "Prints", false, root, true, 32767);

    QStringList keys;
    for (const CategoryNode& node : categoryTreeNodes(*database, 3))
        keys << node.key;
    const qint64 rootLeaf = database->openSql("SELECT id FROM ShoporiumCategories WHERE name = ?", {{{}, "Root leaf"}}).value("id").toLong();
    // Only Art, the root leaf (listed as a branch with a C key) and Prints remain; both orphans,
    // whose parents 9999 and 8888 name no row, are gone.
    EXPECT_EQ(keys, QStringList({QStringLiteral("C%1").arg(root), QStringLiteral("C%1").arg(rootLeaf), QStringLiteral("S%1").arg(kept)}));
}

TEST(CategoryTreeNodes, EmptyTableOrRootsOnlyGiveNoChoice)
{
    TestFolder folder;
    auto database = vendelo::testing::openUpgraded(folder);
    // An empty table yields no nodes at all.
    EXPECT_TRUE(categoryTreeNodes(*database, 3).isEmpty());
    addCategory(*database, "Art", true, 0, false);
    const QList<CategoryNode> nodes = categoryTreeNodes(*database, 3);
    ASSERT_EQ(nodes.size(), 1);
    // A branch key maps to category 0 and its caption is None, so a tree of roots alone offers
    // nothing to choose.
    EXPECT_EQ(categoryOfKey(nodes[0].key), 0);
    EXPECT_EQ(selectedCaption(nodes[0].key, "", "Art"), "None");
}
