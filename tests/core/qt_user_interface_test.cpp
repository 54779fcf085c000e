#include "core/ui/qt_user_interface.h"
#include "support/modal.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <gtest/gtest.h>

using namespace vendelo;
using vendelo::testing::whenModal;

// Messages carry names and error texts from the database and the sites; markup in them is shown
// as it stands, never rendered.
TEST(QtUserInterface, MessagesAndQuestionsShowTheirTextAsPlainText)
{
    const QString text = QStringLiteral("<b>Brass lamp</b> & <i>chair</i>");
    auto answer = [text](QMessageBox::StandardButton button) {
        whenModal([text, button](QWidget* d) {
            auto* box = qobject_cast<QMessageBox*>(d);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->text(), text);
            EXPECT_EQ(box->textFormat(), Qt::PlainText);
            box->button(button)->click();
        });
    };
    QtUserInterface ui;
    answer(QMessageBox::Ok);
    ui.showMessage(text, QStringLiteral("Vendelo (tm)"), UserInterface::Icon::None);
    answer(QMessageBox::Yes);
    EXPECT_TRUE(ui.askYesNo(text, QStringLiteral("Vendelo (tm)")));
    answer(QMessageBox::Ok);
    EXPECT_TRUE(ui.askOkCancel(text, QStringLiteral("Vendelo (tm)")));
}
