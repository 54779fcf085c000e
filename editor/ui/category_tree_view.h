#pragma once

#include <QTreeWidget>

class QLabel;

namespace vendelo {

namespace db {
class Database;
}

// A site's category tree as the listing editor and the defaults editor show it, with the
// "Selected:" caption it keeps up to date and the category it has chosen.
class CategoryTreeView : public QTreeWidget {
    Q_OBJECT
public:
    explicit CategoryTreeView(QWidget* parent = nullptr);

    // The label that shows the chosen category ("None" or "Parent: Leaf"). Category names come
    // from the sites' pages, so the label shows them as plain text.
    void setSelectedLabel(QLabel* label);

    // Empties the tree; nothing is chosen.
    void clearTree();
    // Fills the tree with the site's categories; nothing is chosen afterwards.
    void build(db::Database& database, int site);
    // Chooses the leaf with this id as a click on it would, scrolled into view. A leaf the tree
    // does not hold (deleted by a category update since it was stored) leaves nothing chosen.
    void chooseCategory(int id);

    // The id of the chosen leaf; 0 for none.
    int chosenCategory() const { return chosenCategory_; }
    // The node marked as chosen; the mark stays visible when the tree loses the focus.
    QTreeWidgetItem* dropHighlight() const { return dropHighlight_; }

Q_SIGNALS:
    // A node was clicked or chosen.
    void nodeChosen();

protected:
    // The keyboard chooses as a click does: Enter or Space on the current node, and each node
    // the current item moves to.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void nodeClicked(QTreeWidgetItem* item);
    void setDropHighlight(QTreeWidgetItem* item);
    void showCaption(const QString& caption);

    QLabel* selectedLabel_ = nullptr;
    QTreeWidgetItem* dropHighlight_ = nullptr;
    int chosenCategory_ = 0;
};

}  // namespace vendelo
