#pragma once

#include <QApplication>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace vendelo::testing {

// Acts on the modal dialog that the next call opens, once its event loop runs.
inline void whenModal(std::function<void(QWidget*)> act)
{
    QTimer::singleShot(0, [act] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        act(dialog);
    });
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
