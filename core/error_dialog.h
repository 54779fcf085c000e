#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace vendelo {

// The site-error dialog: a site's unexpected answer, with the choice to look at it in the browser.
class FRMerror : public QDialog {
    Q_OBJECT
public:
    explicit FRMerror(QWidget* parent = nullptr);

    // Shows the message modally. 0 for "Continue", or when the dialog is closed by its frame;
    // 1 for "View Error".
    int errorMessage(const QString& ask);

    QLabel* lblError;
    QPushButton* CMDcontinue;
    QPushButton* CMDviewError;

private:
    int result_ = 0;
};

}  // namespace vendelo
