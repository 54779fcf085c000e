#include "categories/category_update_window.h"

#include "core/ui/named.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QVBoxLayout>

namespace vendelo {

frmCategoryUpdate::frmCategoryUpdate(QWidget* mainWindow)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint),
      Label1(named(new QLabel(QStringLiteral("Category Changes"), this), "Label1")),
      lstUpdates(named(new QListWidget(this), "lstUpdates")), mainWindow_(mainWindow)
{
    setObjectName(QStringLiteral("frmCategoryUpdate"));
    resize(6900 / 15, 5340 / 15);
    QFont heading(QStringLiteral("MS Sans Serif"));
    heading.setPointSize(12);
    heading.setBold(true);
    Label1->setFont(heading);
    Label1->setAlignment(Qt::AlignHCenter);
    // Names come from a site's page: the list shows them as they are, never as markup.
    Label1->setTextFormat(Qt::PlainText);

    // One line of text per change: with every line the same height, a list of 30,000 changes
    // is not laid out again in full each time window events run during the refresh.
    lstUpdates->setUniformItemSizes(true);
    captioned(Label1, lstUpdates);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(lstUpdates, 1);
}

void frmCategoryUpdate::begin(const QString& caption)
{
    setWindowTitle(caption);
    lstUpdates->clear();
    pendingLines_.clear();
    lastShown_.invalidate();
    if (!placed_) {
        // Centred on the screen when it is first shown; later runs find it where the user left it.
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
        placed_ = true;
    }
    // The refresh reconciles inside one transaction while window events run; an editor saving
    // meanwhile would have its save undone with a failed refresh. Nothing else takes input
    // until the user has seen the changes and closed the window.
    if (isVisible())
        hide();
    setWindowModality(Qt::ApplicationModal);
    show();
    if (mainWindow_)
        mainWindow_->hide();
    start();
}

void frmCategoryUpdate::start()
{
    finished_ = false;
    setCursor(Qt::WaitCursor);
}

void frmCategoryUpdate::done()
{
    finished_ = true;
    showPendingLines();
    unsetCursor();
}

void frmCategoryUpdate::addLine(const QString& line)
{
    // Lines join the list in batches, at most every few hundredths of a second: the list grows
    // as the refresh goes, and one that adds thousands of categories is not laid out again for
    // each of them.
    pendingLines_ << line;
    if (!lastShown_.isValid() || lastShown_.hasExpired(kShowInterval))
        showPendingLines();
}

void frmCategoryUpdate::showPendingLines()
{
    lstUpdates->addItems(pendingLines_);
    pendingLines_.clear();
    lastShown_.start();
}

void frmCategoryUpdate::abandon()
{
    if (mainWindow_)
        mainWindow_->show();
    done();
    hide();
}

void frmCategoryUpdate::closeEvent(QCloseEvent* event)
{
    if (!finished_) {
        event->ignore();
        return;
    }
    event->accept();
    if (mainWindow_)
        mainWindow_->show();
}

}  // namespace vendelo
