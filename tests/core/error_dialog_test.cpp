/*
 * Runs FRMerror's modal loop with a zero-delay timer that acts on the dialog once it is showing.
 * The tests check what errorMessage returns for each way of closing it, and the dialog's fixed
 * caption, size, button texts and wrapping label.
 */
#include "core/error_dialog.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using vendelo::FRMerror;

TEST(FRMerror, ViewErrorGivesOneContinueAndTheFrameGiveZero)
{
    const struct {
        const char* how;
        int expected;
    } cases[] = {{"CMDviewError", 1}, {"CMDcontinue", 0}, {"frame", 0}, {"Return", 0}};
    for (const auto& c : cases) {
        FRMerror dialog;
        QString shownText;
        // The zero-delay timer fires only when the modal loop inside errorMessage processes
        // events, so the dialog is already up.
        QTimer::singleShot(0, [&] {
            auto* modal = qobject_cast<FRMerror*>(QApplication::activeModalWidget());
            ASSERT_NE(modal, nullptr);
            // The label's text is captured while the dialog is open, to compare with the text
            // passed in.
            shownText = modal->findChild<QLabel*>(QStringLiteral("lblError"))->text();
            const QString how = QString::fromLatin1(c.how);
            if (how == QLatin1String("frame"))
                modal->close();
            else if (how == QLatin1String("Return"))
                QTest::keyClick(modal, Qt::Key_Return);
            else
                QTest::mouseClick(modal->findChild<QPushButton*>(how), Qt::LeftButton);
        });
        // The message passed in must be returned unchanged in the label, checked below.
        EXPECT_EQ(dialog.errorMessage(QStringLiteral("An error has occured while ending your auction.")), c.expected) << c.how;
        EXPECT_EQ(shownText, QStringLiteral("An error has occured while ending your auction."));
    }
}

TEST(FRMerror, CaptionSizeAndButtons)
{
    FRMerror dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("The Lotkeep"));
    EXPECT_EQ(dialog.size(), QSize(296, 123));
    EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("CMDcontinue"))->text(), QStringLiteral("Continue"));
    EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("CMDviewError"))->text(), QStringLiteral("View Error"));
    EXPECT_TRUE(dialog.findChild<QLabel*>(QStringLiteral("lblError"))->wordWrap());
}
