#pragma once

#include <QList>
#include <QString>

namespace vendelo {

namespace db {
class Database;
}

// One node of a site's category tree, in the order the tree adds them.
struct CategoryNode {
    QString key;        // "C" + id for a branch, "S" + id for a leaf
    QString parentKey;  // empty for a top-level node
    QString text;
    bool operator==(const CategoryNode&) const = default;
};

// The chosen category is held in a 16-bit field; a leaf with a larger id cannot be chosen.
inline constexpr qint64 kLargestCategoryId = 32767;

// The nodes of site code `site`'s category tree: the branches in name order, then the leaves in
// name order, each under its parent. A row whose parent node is not in the tree, and a leaf
// whose id a listing cannot hold, are left out.
QList<CategoryNode> categoryTreeNodes(db::Database& database, int site);

// What clicking a node chooses: the leaf's id, or 0 for a branch.
int categoryOfKey(const QString& key);
// The caption of LBLselected for a chosen leaf, or "None".
QString selectedCaption(const QString& key, const QString& parentText, const QString& text);

QString leafKey(int category);

}  // namespace vendelo
