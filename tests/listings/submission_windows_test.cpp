/*
 * Exercises the two windows behind the prompt and progress interfaces. FRMpassword is driven
 * through whenModal, whose callback gets the dialog while askPassword waits. The same window
 * answers OK, Cancel and a closed frame in turn, and the field must be empty after each answer.
 * FRMstatus is checked for which ways of hiding it count as a stop request.
 */
#include "listings/password_prompt.h"
#include "support/modal.h"
#include "listings/status_window.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace vendelo;
using vendelo::testing::whenModal;

TEST(PasswordPromptWindow, OkKeepsTheTypedTextCancelAndFrameGiveNothing)
{
    FRMpassword prompt;
    whenModal([](QWidget* d) {
        QTest::keyClicks(d->findChild<QLineEdit*>(QStringLiteral("TXTpassword")), QStringLiteral(" s3cret"));
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("CMDok")), Qt::LeftButton);
    });
    EXPECT_EQ(prompt.askPassword(Site::EBay, QStringLiteral("Enter the password for eBay User ID:"), QStringLiteral("me")),
              QStringLiteral(" s3cret"));
    EXPECT_EQ(prompt.lblRequest->text(), QStringLiteral("Enter the password for eBay User ID:"));
    EXPECT_EQ(prompt.lblUserID->text(), QStringLiteral("me"));
    EXPECT_EQ(prompt.TXTpassword->echoMode(), QLineEdit::Password);
    EXPECT_EQ(prompt.TXTpassword->text(), QString());  // read once, then gone from the window

    whenModal([](QWidget* d) {
        QTest::keyClicks(d->findChild<QLineEdit*>(QStringLiteral("TXTpassword")), QStringLiteral("typed"));
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("CMDcancel")), Qt::LeftButton);
    });
    EXPECT_EQ(prompt.askPassword(Site::EBay, QString(), QString()), std::nullopt);
    EXPECT_EQ(prompt.TXTpassword->text(), QString());

    whenModal([](QWidget* d) {
        QTest::keyClicks(d->findChild<QLineEdit*>(QStringLiteral("TXTpassword")), QStringLiteral("typed"));
        // Closing the frame counts as a cancel even when text has been typed.
        d->close();
    });
    EXPECT_EQ(prompt.askPassword(Site::EBay, QString(), QString()), std::nullopt);
    // No override cursor may be left set once the prompt has returned.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(StatusWindow, StopAndClosingRequestAStopButFinishingDoesNot)
{
    FRMstatus status;
    status.start();
    EXPECT_TRUE(status.isVisible());
    EXPECT_EQ(status.windowTitle(), QStringLiteral("Status"));
    EXPECT_FALSE(status.stopRequested());
    // The Stop button both hides the window and requests a stop.
    QTest::mouseClick(status.cmdCancel, Qt::LeftButton);
    EXPECT_TRUE(status.stopRequested());
    EXPECT_FALSE(status.isVisible());

    // start clears the stop left over from the click above.
    status.start();
    EXPECT_FALSE(status.stopRequested());
    status.close();
    EXPECT_TRUE(status.stopRequested());

    status.start();
    // finish hides the window without counting as a stop, unlike close.
    status.finish();
    EXPECT_FALSE(status.stopRequested());
    EXPECT_FALSE(status.isVisible());
}
