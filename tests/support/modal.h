#pragma once

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace vendelo::testing {

// Whether the script of whenModal has found its dialog and acted on it.
class ModalScript {
public:
    explicit ModalScript(std::shared_ptr<bool> acted) : acted_(std::move(acted)) {}
    bool acted() const { return *acted_; }

private:
    std::shared_ptr<bool> acted_;
};

// Acts on the modal dialog that the next call opens, once its event loop runs. A test fails,
// rather than hangs, when no modal dialog appears within the deadline or when the dialog is still
// open a deadline after the script acted on it (the dialog is then closed, so its caller returns).
// The script ends with the test that wrote it; a test whose call may open no event loop at all
// checks acted() after the call.
inline ModalScript whenModal(std::function<void(QWidget*)> act,
                             std::chrono::milliseconds deadline = std::chrono::seconds(10))
{
    auto acted = std::make_shared<bool>(false);
    auto* poll = new QTimer;
    poll->setInterval(5);
    auto since = std::make_shared<QElapsedTimer>();
    since->start();
    auto dialog = std::make_shared<QPointer<QWidget>>();
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    QObject::connect(poll, &QTimer::timeout, poll, [=] {
        auto stop = [poll] {
            poll->stop();
            poll->deleteLater();
        };
        if (::testing::UnitTest::GetInstance()->current_test_info() != test)
            return stop();
        if (!*acted) {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                *acted = true;
                *dialog = modal;
                since->restart();
                act(modal);
            } else if (since->hasExpired(deadline.count())) {
                ADD_FAILURE() << "no modal dialog appeared within " << deadline.count() << " ms";
                stop();
            }
            return;
        }
        QWidget* shown = dialog->data();
        if (!shown || !shown->isVisible())
            return stop();
        if (since->hasExpired(deadline.count())) {
            ADD_FAILURE() << "the dialog " << shown->objectName().toStdString() << " was still open "
                          << deadline.count() << " ms after the script acted on it";
            if (auto* d = qobject_cast<QDialog*>(shown))
                d->reject();
            else
                shown->close();
            stop();
        }
    });
    poll->start();
    return ModalScript(acted);
}

// whenModal with a deadline: a dialog still open when it passes is closed and the test fails,
// instead of hanging. The deadline lapses with the object.
class ModalAnswer {
public:
    explicit ModalAnswer(std::function<void(QWidget*)> act, int deadlineMs = 10000)
    {
        whenModal(std::move(act));
        QTimer::singleShot(deadlineMs, &guard_, [] {
            if (QWidget* dialog = QApplication::activeModalWidget()) {
                ADD_FAILURE() << "a dialog was still open at the deadline";
                dialog->close();
            }
        });
    }

private:
    QObject guard_;
};

}  // namespace vendelo::testing
