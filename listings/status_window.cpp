/*
 * Shows a run's current action and listing title in a small fixed-size window, and turns every
 * attempt to close it into a stop request. start clears the stop flag and shows the window. finish
 * marks the close as the run's own, so closeEvent does not count it as a stop. When the window
 * loses activation, it schedules its own return to the front on the next pass of the event loop,
 * unless a modal window is up.
 */
#include "listings/status_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace vendelo {

FRMstatus::FRMstatus(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      lblCaption1(new QLabel(this)), Label1(new QLabel(QStringLiteral("Title:"), this)), lblCaption2(new QLabel(this)),
      cmdCancel(new QPushButton(QStringLiteral("Stop"), this))
{
    setObjectName(QStringLiteral("FRMstatus"));
    lblCaption1->setObjectName(QStringLiteral("lblCaption1"));
    Label1->setObjectName(QStringLiteral("Label1"));
    lblCaption2->setObjectName(QStringLiteral("lblCaption2"));
    // A listing's title is the seller's text, shown as it is written.
    lblCaption2->setTextFormat(Qt::PlainText);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    setWindowTitle(QStringLiteral("Status"));
    setFixedSize(5190 / 15, 1815 / 15);

    QFont bold = lblCaption1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    // bold has already been copied into Label1, so Label1 keeps the default size while lblCaption1
    // gets the larger bold font.
    bold.setPointSizeF(9.75);
    lblCaption1->setFont(bold);
    QFont large = lblCaption2->font();
    large.setPointSizeF(9.75);
    lblCaption2->setFont(large);

    auto* layout = new QGridLayout(this);
    layout->addWidget(lblCaption1, 0, 0, 1, 2);
    layout->addWidget(Label1, 1, 0);
    layout->addWidget(lblCaption2, 1, 1);
    layout->addWidget(cmdCancel, 2, 1, Qt::AlignRight);
    layout->setColumnStretch(1, 1);

    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        // The flag is set before close, so the stop request holds whichever way the close is
        // processed.
        stopSubmitting = true;
        close();
    });
}

void FRMstatus::start()
{
    // Both flags are cleared, so a window reused for a later run starts with no stop pending and
    // treats closes as stops again.
    stopSubmitting = false;
    finishing_ = false;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
}

void FRMstatus::setAction(const QString& text) { lblCaption1->setText(text); }
void FRMstatus::setTitle(const QString& title) { lblCaption2->setText(title); }

void FRMstatus::finish()
{
    // Set before close so closeEvent recognises the run's own closing and leaves stopSubmitting as
    // it was.
    finishing_ = true;
    close();
}

void FRMstatus::closeEvent(QCloseEvent* event)
{
    // Any closing during a run is a request to stop.
    if (!finishing_)
        stopSubmitting = true;
    event->accept();
}

void FRMstatus::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Acts only when the window is still shown and has just lost activation.
    if (event->type() != QEvent::ActivationChange || isActiveWindow() || !isVisible())
        return;
    // Deferred with a zero timer so the activation change completes first. The conditions are
    // checked again then, because the window may have been hidden or a modal prompt opened in the
    // meantime.
    QTimer::singleShot(0, this, [this] {
        if (isVisible() && !QApplication::activeModalWidget()) {
            raise();
            activateWindow();
        }
    });
}

}  // namespace vendelo
