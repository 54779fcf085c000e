#include "support/modal.h"

#include <QDialog>
#include <QTest>
#include <gtest/gtest-spi.h>

using vendelo::testing::ModalScript;
using vendelo::testing::whenModal;
using namespace std::chrono_literals;

// The helper that answers dialogs in window tests must fail a test, never hang it.
TEST(ModalScript, FailsWhenNoDialogAppearsAndClosesADialogTheScriptLeftOpen)
{
    EXPECT_NONFATAL_FAILURE(
        {
            const ModalScript script = whenModal([](QWidget*) {}, 50ms);
            QTest::qWait(300);
            EXPECT_FALSE(script.acted());
        },
        "no modal dialog appeared");

    EXPECT_NONFATAL_FAILURE(
        {
            const ModalScript script = whenModal([](QWidget*) {}, 50ms);  // acts, but never closes it
            QDialog dialog;
            EXPECT_EQ(dialog.exec(), QDialog::Rejected);
            EXPECT_TRUE(script.acted());
        },
        "was still open");

    QDialog answered;
    const ModalScript script = whenModal([](QWidget* d) { d->close(); });
    answered.exec();
    EXPECT_TRUE(script.acted());
}
