#pragma once

#include "listings/listing_actions.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vendelo {

// FRMenterBidderInformation: after a shop item has been taken out of the shop by "Move To Sold",
// asks for the buyer's e-mail address. "Enter" records the sale; closing the window any other
// way writes nothing.
class FRMenterBidderInformation : public QDialog, public BuyerPrompt {
    Q_OBJECT
public:
    explicit FRMenterBidderInformation(UserInterface& ui, QWidget* parent = nullptr);

    void getBuyerInformation(db::Recordset& listing) override;

    QLabel* lblExplanation;
    QLabel* lblEmail;
    QLineEdit* txtEmail;
    QPushButton* cmdEnter;

private:
    void enter();

    UserInterface& ui_;
    db::Recordset* listing_ = nullptr;
};

}  // namespace vendelo
