/*
 * Implements the buyer prompt behind BuyerPrompt. The constructor builds a modal dialog on a grid:
 * an explanation across the top, a captioned e-mail box, and a default Enter button.
 * getBuyerInformation shows the dialog for one listing and blocks until it closes. The listing
 * pointer is set only for the length of that blocking run, and enter, the button's slot, hands the
 * typed text and that listing to ListingActions::recordSale.
 */
#include "listings/enter_bidder_information_prompt.h"

#include "core/ui/named.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace vendelo {

FRMenterBidderInformation::FRMenterBidderInformation(UserInterface& ui, QWidget* parent)
    : QDialog(parent),
      lblExplanation(named(new QLabel(QStringLiteral("To maintain a record of your buyers and the sales price, you have "
                                                     "the option to enter that information here"),
                                      this),
                           "lblExplanation")),
      lblEmail(named(new QLabel(QStringLiteral("Buyer's Email Address:"), this), "lblEmail")),
      txtEmail(named(new QLineEdit(this), "txtEmail")),
      cmdEnter(named(new QPushButton(QStringLiteral("Enter"), this), "cmdEnter")), ui_(ui)
{
    setObjectName(QStringLiteral("FRMenterBidderInformation"));
    setWindowTitle(QStringLiteral("Enter Buyer Email Address"));
    setModal(true);
    // The texts are the program's own; none comes from a site.
    lblExplanation->setTextFormat(Qt::PlainText);
    lblExplanation->setWordWrap(true);
    lblEmail->setTextFormat(Qt::PlainText);
    QFont bold = lblEmail->font();
    bold.setBold(true);
    lblEmail->setFont(bold);
    lblEmail->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cmdEnter->setDefault(true);
    captioned(lblEmail, txtEmail);

    auto* layout = new QGridLayout(this);
    layout->addWidget(lblExplanation, 0, 0, 1, 2);
    layout->addWidget(lblEmail, 1, 0);
    layout->addWidget(txtEmail, 1, 1);
    layout->addWidget(cmdEnter, 2, 1, Qt::AlignRight);
    layout->setColumnStretch(1, 1);
    // 420 pixels wide, and as tall as the layout asks for.
    resize(420, sizeHint().height());

    connect(cmdEnter, &QPushButton::clicked, this, &FRMenterBidderInformation::enter);
}

void FRMenterBidderInformation::getBuyerInformation(db::Recordset& listing)
{
    listing_ = &listing;
    // Cleared on each showing, so the address typed for one listing is never offered for the next.
    txtEmail->clear();
    // Centred on the screen the dialog belongs to each time it is shown; with no screen, the
    // dialog keeps its place.
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    txtEmail->setFocus();
    // The arrow pointer while the prompt is up, whatever the action had set; put back after.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    exec();
    QApplication::restoreOverrideCursor();
    // Cleared once exec returns, however the dialog was closed.
    listing_ = nullptr;
}

void FRMenterBidderInformation::enter()
{
    // The sale is recorded as typed, an empty address included; a refused write has been reported.
    ListingActions::recordSale(*listing_, txtEmail->text(), ui_);
    // Accepts even when recordSale returned false, because the error has already been shown.
    accept();
}

}  // namespace vendelo
