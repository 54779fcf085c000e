#include "listings/password_prompt.h"

#include "core/ui/named.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace vendelo {

FRMpassword::FRMpassword(QWidget* parent)
    : QDialog(parent), lblRequest(named(new QLabel(this), "lblRequest")), lblUserID(named(new QLabel(this), "lblUserID")),
      TXTpassword(named(new QLineEdit(this), "TXTpassword")), CMDok(named(new QPushButton(QStringLiteral("OK"), this), "CMDok")),
      CMDcancel(named(new QPushButton(QStringLiteral("Cancel"), this), "CMDcancel"))
{
    setObjectName(QStringLiteral("FRMpassword"));
    setWindowTitle(QStringLiteral("Vendelo(tm)"));
    setModal(true);
    resize(5760 / 15, 1830 / 15);
    QFont requestFont = lblRequest->font();
    requestFont.setPointSizeF(9.75);
    lblRequest->setFont(requestFont);
    TXTpassword->setEchoMode(QLineEdit::Password);
    // The request above the box changes with the site; the box itself is always the password.
    spokenAs(captioned(lblRequest, TXTpassword), QStringLiteral("Password"));
    CMDok->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(lblRequest);
    // The user name comes from the database: shown as it is written.
    lblUserID->setTextFormat(Qt::PlainText);
    top->addWidget(lblUserID, 1);
    layout->addLayout(top);
    layout->addWidget(TXTpassword);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CMDok);
    buttons->addWidget(CMDcancel);
    layout->addLayout(buttons);

    connect(CMDok, &QPushButton::clicked, this, &FRMpassword::accept);
    connect(CMDcancel, &QPushButton::clicked, this, &FRMpassword::reject);
}

void FRMpassword::accept()
{
    accepted_ = true;
    QDialog::accept();
}

std::optional<QString> FRMpassword::askPassword(Site, const QString& request, const QString& userName)
{
    lblRequest->setText(request);
    lblUserID->setText(userName);
    TXTpassword->clear();
    TXTpassword->setFocus();
    accepted_ = false;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // The arrow pointer while the prompt is up, whatever the run had set; put back on every way out.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    exec();
    QApplication::restoreOverrideCursor();
    // The password lives on only in the session credentials, never in the hidden window.
    const QString typed = TXTpassword->text();
    TXTpassword->clear();
    if (!accepted_)
        return std::nullopt;
    return typed;
}

}  // namespace vendelo
