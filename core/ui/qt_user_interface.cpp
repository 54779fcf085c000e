/*
 * Carries out the user interface with modal Qt boxes and the site-error dialog, each parented to
 * the widget given at construction or by setOwner. Every message box goes through execPlain, which
 * fixes the text format to plain. setBusy pushes and pops Qt's override cursor, so calls must come
 * in pairs, as BusyPointer makes them.
 */
#include "core/ui/qt_user_interface.h"

#include "core/error_dialog.h"

#include <QApplication>
#include <QMessageBox>

namespace vendelo {

namespace {

// Messages carry titles, names and error texts from the database and the sites: never rich text.
int execPlain(QMessageBox::Icon icon, const QString& title, const QString& text, QMessageBox::StandardButtons buttons,
              QWidget* owner)
{
    QMessageBox box(icon, title, text, buttons, owner);
    // Qt's default format guesses, so a message that looks like markup would otherwise be shown as
    // rich text.
    box.setTextFormat(Qt::PlainText);
    return box.exec();
}

}  // namespace

void QtUserInterface::showMessage(const QString& text, const QString& title, Icon icon)
{
    // Only Icon::Warning shows an icon; every other value shows none.
    execPlain(icon == Icon::Warning ? QMessageBox::Warning : QMessageBox::NoIcon, title, text, QMessageBox::Ok, owner_);
}

bool QtUserInterface::askYesNo(const QString& question, const QString& title)
{
    return execPlain(QMessageBox::NoIcon, title, question, QMessageBox::Yes | QMessageBox::No, owner_) == QMessageBox::Yes;
}

bool QtUserInterface::askOkCancel(const QString& question, const QString& title)
{
    return execPlain(QMessageBox::NoIcon, title, question, QMessageBox::Ok | QMessageBox::Cancel, owner_) == QMessageBox::Ok;
}

int QtUserInterface::siteError(const QString& message)
{
    FRMerror dialog(owner_);
    return dialog.errorMessage(message);
}

void QtUserInterface::processEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void QtUserInterface::setBusy(bool busy)
{
    // Override cursors stack, so each setBusy(true) needs its own setBusy(false) or the hourglass
    // stays.
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

}  // namespace vendelo
