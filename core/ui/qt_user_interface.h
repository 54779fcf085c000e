#pragma once

#include "core/user_interface.h"

class QWidget;

namespace vendelo {

// The user interface of the running program: message boxes, the site-error dialog, the
// hourglass pointer and the event loop.
class QtUserInterface : public UserInterface {
public:
    explicit QtUserInterface(QWidget* owner = nullptr) : owner_(owner) {}
    void setOwner(QWidget* owner) { owner_ = owner; }

    void showMessage(const QString& text, const QString& title, Icon icon) override;
    bool askYesNo(const QString& question, const QString& title) override;
    bool askOkCancel(const QString& question, const QString& title) override;
    int siteError(const QString& message) override;
    void processEvents() override;
    void setBusy(bool busy) override;

private:
    QWidget* owner_;
};

}  // namespace vendelo
