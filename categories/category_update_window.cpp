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

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(lstUpdates, 1);
}

void frmCategoryUpdate::begin(const QString& caption)
{
    setWindowTitle(caption);
    lstUpdates->clear();
    if (!placed_) {
        // Centred on the screen when it is first shown; later runs find it where the user left it.
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
        placed_ = true;
    }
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
    unsetCursor();
}

void frmCategoryUpdate::addLine(const QString& line) { lstUpdates->addItem(line); }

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
