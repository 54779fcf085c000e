#pragma once

#include <QDialog>

namespace vendelo {

// The about box: the product's name and version, what it does and its web address.
// Shown modally, closed by its OK button, Enter, Escape or its frame.
class FRMabout : public QDialog {
    Q_OBJECT
public:
    FRMabout(const QString& productWebSite, QWidget* parent = nullptr);
};

}  // namespace vendelo
