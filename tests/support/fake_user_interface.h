#pragma once

#include "core/user_interface.h"

#include <QList>
#include <QStringList>

namespace vendelo::testing {

// Records everything shown and answers as the test told it; an unscripted question is
// answered No, an unscripted site error Continue.
class FakeUserInterface : public UserInterface {
public:
    struct Message {
        QString text;
        QString title;
        Icon icon;
    };

    void showMessage(const QString& text, const QString& title, Icon icon) override;
    bool askYesNo(const QString& question, const QString& title) override;
    bool askOkCancel(const QString& question, const QString& title) override;
    int siteError(const QString& message) override;
    void processEvents() override;
    void setBusy(bool busy) override;

    QList<Message> messages;
    QStringList questions;
    QStringList siteErrors;
    QList<bool> yesNoAnswers;
    QList<bool> okCancelAnswers;  // an unscripted OK/Cancel question is answered Cancel
    QList<int> siteErrorAnswers;
    int busyDepth = 0;
    int processEventsCalls = 0;
};

}  // namespace vendelo::testing
