#include "core/ui/qt_user_interface.h"

#include "core/error_dialog.h"

#include <QApplication>
#include <QMessageBox>

namespace vendelo {

void QtUserInterface::showMessage(const QString& text, const QString& title, Icon icon)
{
    QMessageBox box(icon == Icon::Warning ? QMessageBox::Warning : QMessageBox::NoIcon, title, text, QMessageBox::Ok, owner_);
    box.exec();
}

bool QtUserInterface::askYesNo(const QString& question, const QString& title)
{
    QMessageBox box(QMessageBox::NoIcon, title, question, QMessageBox::Yes | QMessageBox::No, owner_);
    return box.exec() == QMessageBox::Yes;
}

bool QtUserInterface::askOkCancel(const QString& question, const QString& title)
{
    QMessageBox box(QMessageBox::NoIcon, title, question, QMessageBox::Ok | QMessageBox::Cancel, owner_);
    return box.exec() == QMessageBox::Ok;
}

int QtUserInterface::siteError(const QString& message)
{
    FRMerror dialog(owner_);
    return dialog.errorMessage(message);
}

void QtUserInterface::processEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void QtUserInterface::setBusy(bool busy)
{
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

}  // namespace vendelo
