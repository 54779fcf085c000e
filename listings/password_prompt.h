#pragma once

#include "listings/session_credentials.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vendelo {

// FRMpassword: asks for a site's password, modally. Closing it by its frame is Cancel.
class FRMpassword : public QDialog, public PasswordPrompt {
    Q_OBJECT
public:
    explicit FRMpassword(QWidget* parent = nullptr);

    std::optional<QString> askPassword(Site site, const QString& request, const QString& userName) override;

    QLabel* lblRequest;
    QLabel* lblUserID;
    QLineEdit* TXTpassword;
    QPushButton* CMDok;
    QPushButton* CMDcancel;

private:
    void accept() override;
    bool accepted_ = false;
};

}  // namespace vendelo
