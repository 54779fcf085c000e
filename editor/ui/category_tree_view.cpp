/*
 * Shows a site's categories as a tree and tracks one chosen leaf. build fills the tree from
 * categoryTreeNodes. Clicks, keys and chooseCategory all end in nodeClicked, which stores the
 * category id, updates the caption label and moves the painted highlight before emitting
 * nodeChosen. clearTree resets the highlight and the chosen id whenever the items are removed.
 */
#include "editor/ui/category_tree_view.h"

#include "editor/category_tree.h"

#include <QHash>
#include <QKeyEvent>
#include <QLabel>

namespace vendelo {

CategoryTreeView::CategoryTreeView(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setSortingEnabled(false);
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { nodeClicked(item); });
}

void CategoryTreeView::setSelectedLabel(QLabel* label)
{
    selectedLabel_ = label;
    if (label)
        label->setTextFormat(Qt::PlainText);
}

void CategoryTreeView::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && currentItem()) {
        // Taken here, so Enter does not also press the window's default button.
        nodeClicked(currentItem());
        event->accept();
        return;
    }
    // Navigation keys go to the base class; if they move the current item, the new item is chosen
    // as a click would choose it.
    QTreeWidgetItem* before = currentItem();
    QTreeWidget::keyPressEvent(event);
    if (currentItem() && currentItem() != before)
        nodeClicked(currentItem());
}

void CategoryTreeView::clearTree()
{
    clear();
    // clear() deletes every item, so the pointer is dropped first; otherwise setDropHighlight
    // would later touch a deleted item.
    dropHighlight_ = nullptr;
    chosenCategory_ = 0;
    showCaption(QStringLiteral("None"));
}

void CategoryTreeView::build(db::Database& database, int site)
{
    clearTree();
    QHash<QString, QTreeWidgetItem*> byKey;
    // A parent must come before its children here, because byKey only holds items already made.
    for (const CategoryNode& node : categoryTreeNodes(database, site)) {
        QTreeWidgetItem* item = node.parentKey.isEmpty() ? new QTreeWidgetItem(this)
                                                         : new QTreeWidgetItem(byKey.value(node.parentKey));
        item->setText(0, node.text);
        item->setData(0, Qt::UserRole, node.key);
        byKey.insert(node.key, item);
    }
}

void CategoryTreeView::nodeClicked(QTreeWidgetItem* item)
{
    const QString key = item->data(0, Qt::UserRole).toString();
    chosenCategory_ = categoryOfKey(key);
    // The caption joins the parent's text with the item's; a top-level node passes an empty parent
    // text.
    showCaption(selectedCaption(key, item->parent() ? item->parent()->text(0) : QString(), item->text(0)));
    // The highlight follows the current item; chooseCategory and the key handler make item current
    // before calling.
    setDropHighlight(currentItem());
    Q_EMIT nodeChosen();
}

void CategoryTreeView::chooseCategory(int id)
{
    const QString key = leafKey(id);
    QTreeWidgetItem* found = nullptr;
    for (QTreeWidgetItemIterator it(this); *it && !found; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == key)
            found = *it;
    // An id with no matching node clears the choice, the caption and the highlight alike.
    if (!found) {
        chosenCategory_ = 0;
        showCaption(QStringLiteral("None"));
        setDropHighlight(nullptr);
        return;
    }
    // Marks, selects and reveals the item (expanding only its direct parent), then takes the click
    // path so the caption and the signal follow too.
    setDropHighlight(found);
    setCurrentItem(found);
    if (found->parent())
        found->parent()->setExpanded(true);
    scrollToItem(found);
    nodeClicked(found);
}

void CategoryTreeView::setDropHighlight(QTreeWidgetItem* item)
{
    if (dropHighlight_) {
        // Clearing both roles gives the old item back the view's own colours.
        dropHighlight_->setData(0, Qt::BackgroundRole, QVariant());
        dropHighlight_->setData(0, Qt::ForegroundRole, QVariant());
    }
    dropHighlight_ = item;
    if (item) {
        // Painted on the item itself, so the mark stays when the tree loses the focus.
        item->setBackground(0, palette().brush(QPalette::Active, QPalette::Highlight));
        item->setForeground(0, palette().brush(QPalette::Active, QPalette::HighlightedText));
    }
}

void CategoryTreeView::showCaption(const QString& caption)
{
    if (selectedLabel_)
        selectedLabel_->setText(caption);
}

}  // namespace vendelo
