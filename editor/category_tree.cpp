/*
 * Builds the flat node list that a site's category tree shows. Branch rows (roots and inner
 * categories) are read first, sorted by name, then leaves, also sorted by name; branches get keys
 * "C<id>" and leaves "S<id>". A node is kept only when its parent key was already added, so every
 * parent comes before its children. categoryOfKey, selectedCaption and leafKey convert between
 * keys and leaf category ids.
 */
#include "editor/category_tree.h"

#include "core/db/recordset.h"

#include <QSet>

namespace vendelo {

namespace {

const char* const kCategoryTables[] = {"ebayCategories", "uAuctionCategories", "amazonCategories", "shoporiumCategories"};

}  // namespace

QList<CategoryNode> categoryTreeNodes(db::Database& database, int site)
{
    QList<CategoryNode> nodes;
    // Site codes outside 0 to 3 give an empty list.
    if (site < 0 || site > 3)
        return nodes;
    const QString table = QString::fromLatin1(kCategoryTables[site]);
    QSet<QString> keys;
    // Because branches come sorted by name rather than depth, an inner branch read before its
    // parent is dropped with everything beneath it.
    auto add = [&](const QString& key, const QString& parentKey, const QString& text) {
        if (!parentKey.isEmpty() && !keys.contains(parentKey))
            return;  // an orphan, or an inner row sorting before its parent
        keys.insert(key);
        nodes << CategoryNode{key, parentKey, text};
    };
    auto branchKey = [](const db::Value& id) { return QLatin1Char('C') + QString::number(id.toLong()); };

    db::Recordset branches = database.openSql(
        QStringLiteral("Select * From %1 WHERE (isRoot = True) or (isLeaf = False) ORDER by name").arg(table));
    // A site with no branches gets no leaves either.
    if (branches.eof())
        return nodes;
    for (; !branches.eof(); branches.moveNext()) {
        const QString key = branchKey(branches.value(QStringLiteral("id")));
        const QString name = branches.value(QStringLiteral("name")).toText();
        add(key, branches.value(QStringLiteral("isRoot")).toBool() ? QString() : branchKey(branches.value(QStringLiteral("parent"))),
            name);
    }

    db::Recordset leaves =
        database.openSql(QStringLiteral("Select * From %1 WHERE isLeaf = True ORDER by name").arg(table));
    for (; !leaves.eof(); leaves.moveNext()) {
        const qint64 id = leaves.value(QStringLiteral("id")).toLong();
        // Leaf ids outside 1 to kLargestCategoryId are skipped, so every leaf key holds a positive
        // id.
        if (id < 1 || id > kLargestCategoryId)
            continue;
        add(QLatin1Char('S') + QString::number(id), branchKey(leaves.value(QStringLiteral("parent"))),
            leaves.value(QStringLiteral("name")).toText());
    }
    return nodes;
}

int categoryOfKey(const QString& key)
{
    // Branch keys give 0 and "S12" gives 12; a leaf key whose digits do not parse also gives 0.
    if (!key.startsWith(QLatin1Char('S')))
        return 0;
    return key.mid(1).toInt();
}

// A leaf "Fiction" under "Books" shows "Books: Fiction"; a branch shows "None".
QString selectedCaption(const QString& key, const QString& parentText, const QString& text)
{
    if (categoryOfKey(key) == 0)
        return QStringLiteral("None");
    return parentText + QStringLiteral(": ") + text;
}

QString leafKey(int category) { return QLatin1Char('S') + QString::number(category); }

}  // namespace vendelo
