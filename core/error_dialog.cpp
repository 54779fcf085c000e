/*
 * Builds the site-error dialog with a wrapping label and two buttons. errorMessage fills the
 * label, centres the dialog on the primary screen, runs it modally and returns which button ended
 * it. Each button stores its code in result_ before accept(). errorMessage resets result_ to 0
 * before running, so closing by the window frame reports 0.
 */
#include "core/error_dialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace vendelo {

namespace {
constexpr int kTwipsPerPixel = 15;
}

FRMerror::FRMerror(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FRMerror"));
    setWindowTitle(QStringLiteral("The Lotkeep"));
    // Sizes are given in twips and divided down, so 4440 by 1845 becomes 296 by 123 pixels.
    setFixedSize(4440 / kTwipsPerPixel, 1845 / kTwipsPerPixel);

    lblError = new QLabel(this);
    lblError->setObjectName(QStringLiteral("lblError"));
    lblError->setWordWrap(true);
    // Plain text, so a site's answer that contains markup is shown exactly as written.
    lblError->setTextFormat(Qt::PlainText);
    QFont font = lblError->font();
    font.setPointSizeF(9.75);
    lblError->setFont(font);

    CMDcontinue = new QPushButton(QStringLiteral("Continue"), this);
    CMDcontinue->setObjectName(QStringLiteral("CMDcontinue"));
    CMDcontinue->setDefault(true);
    CMDviewError = new QPushButton(QStringLiteral("View Error"), this);
    CMDviewError->setObjectName(QStringLiteral("CMDviewError"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CMDcontinue);
    buttons->addWidget(CMDviewError);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblError, 1);
    layout->addLayout(buttons);

    connect(CMDcontinue, &QPushButton::clicked, this, [this] {
        result_ = 0;
        accept();
    });
    connect(CMDviewError, &QPushButton::clicked, this, [this] {
        result_ = 1;
        accept();
    });
}

int FRMerror::errorMessage(const QString& ask)
{
    result_ = 0;
    lblError->setText(ask);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // The arrow pointer while the dialog waits, even during a busy run; the run's pointer comes back after.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    exec();
    QApplication::restoreOverrideCursor();
    return result_;
}

}  // namespace vendelo
