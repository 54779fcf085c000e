/*
 * Drives the modal colour picker (FRMcolor) and the template dialog (frmTemplates) through their
 * named child widgets. Each test hands whenModal a handler before making the blocking call that
 * shows the dialog. The handler moves scroll bars, clicks swatches or buttons and checks the
 * preview swatch, and the test then checks what the call handed back. Colours are compared as
 * stored values, with red in the low byte, green in the middle byte and blue above it.
 */
#include "editor/color_dialog.h"
#include "support/modal.h"
#include "editor/template_dialog.h"
#include "editor/ui/color_swatch.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace vendelo;
using vendelo::testing::whenModal;

namespace {


// Finds a named child of the dialog and records a test failure when it is missing; the null it
// then returns makes any later use fail as well.
template <typename W = QWidget>
W* child(QWidget* dialog, const QString& name)
{
    W* w = dialog->findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name.toStdString();
    return w;
}

void click(QWidget* dialog, const QString& name) { QTest::mouseClick(child(dialog, name), Qt::LeftButton); }

}  // namespace

TEST(ColorPicker, OkReturnsTheColourAndCancelOrTheFrameReturnsTheOpeningColour)
{
    // OK hands back what the user moved the bars to, not the colour the picker opened with.
    whenModal([](QWidget* d) {
        // A page step moves a bar by 0x10: green drops from 0xFF to 0xEF, so white comes back as
        // 0xFFEFFF.
        child<QScrollBar>(d, "sclGreen")->triggerAction(QAbstractSlider::SliderPageStepSub);
        click(d, "cmdOK");
    });
    EXPECT_EQ(FRMcolor::getColor(kWhite), 0xFFEFFF);

    whenModal([](QWidget* d) {
        // Red is the low byte, so the same page step turns 0x00FFFF into 0x00FFEF on the swatch.
        child<QScrollBar>(d, "sclRed")->triggerAction(QAbstractSlider::SliderPageStepSub);
        EXPECT_EQ(child<ColorSwatch>(d, "pctBackColor")->color(), 0x00FFEF);
        click(d, "cmdCancel");
    });
    EXPECT_EQ(FRMcolor::getColor(0x00FFFF), 0x00FFFF);

    whenModal([](QWidget* d) {
        // Blue, the high byte, rises by 0x10, so 0x123456 becomes 0x223456 on the swatch, yet
        // closing the frame returns the opening colour.
        child<QScrollBar>(d, "sclBlue")->triggerAction(QAbstractSlider::SliderPageStepAdd);
        EXPECT_EQ(child<ColorSwatch>(d, "pctBackColor")->color(), 0x223456);
        d->close();
    });
    EXPECT_EQ(FRMcolor::getColor(0x123456), 0x123456);
}

TEST(ColorPicker, OpensWithTheBarsOnTheGivenColour)
{
    whenModal([](QWidget* d) {
        EXPECT_EQ(child<QScrollBar>(d, "sclRed")->value(), 0x56);
        EXPECT_EQ(child<QScrollBar>(d, "sclGreen")->value(), 0x34);
        EXPECT_EQ(child<QScrollBar>(d, "sclBlue")->value(), 0x12);
        // A single step is 8: green goes from 0x34 to 0x3C, giving 0x123C56.
        child<QScrollBar>(d, "sclGreen")->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        click(d, "cmdOK");
    });
    EXPECT_EQ(FRMcolor::getColor(0x123456), 0x123C56);
}

TEST(ColorPicker, SwatchSeventeenIsRed)
{
    whenModal([](QWidget* d) {
        // Forty-eight swatches share the Picture1(n) name pattern; clicking number 17 sets the
        // bars to red 255, green 0 and blue 0.
        EXPECT_EQ(d->findChildren<ColorSwatch*>(QRegularExpression("^Picture1\\(\\d+\\)$")).size(), 48);
        click(d, "Picture1(17)");
        EXPECT_EQ(child<ColorSwatch>(d, "pctBackColor")->color(), 0x0000FF);
        EXPECT_EQ(child<QScrollBar>(d, "sclRed")->value(), 255);
        EXPECT_EQ(child<QScrollBar>(d, "sclGreen")->value(), 0);
        EXPECT_EQ(child<QScrollBar>(d, "sclBlue")->value(), 0);
        click(d, "cmdOK");
    });
    EXPECT_EQ(FRMcolor::getColor(kWhite), 0x0000FF);
}

TEST(TemplateDialog, CancelKeepsTemplateAndColoursAfterNewColoursWerePicked)
{
    int templateNumber = kTemplate1;
    ColorValue fore = kBlack;
    ColorValue back = kWhite;
    whenModal([](QWidget* d) {
        EXPECT_TRUE(child(d, "fraTemplate1")->isVisible());
        // This handler is set before cmdBackColor opens the nested picker, so it runs while the
        // template dialog's own handler is still waiting.
        whenModal([](QWidget* picker) {
            click(picker, "Picture1(21)");
            click(picker, "cmdOK");
        });
        click(d, "cmdBackColor");
        // The button shows the picked colour, yet the Cancel below leaves template number and both
        // colours as they were passed in.
        EXPECT_EQ(child<ColorSwatch>(d, "cmdBackColor")->color(), 0xFFFF00);
        click(d, "cmdCancel");
    });
    frmTemplates::getTemplate(templateNumber, fore, back);
    EXPECT_EQ(templateNumber, kTemplate1);
    EXPECT_EQ(fore, kBlack);
    EXPECT_EQ(back, kWhite);
}

TEST(TemplateDialog, OkHandsBackTheColoursEvenWithNoTemplateChosen)
{
    int templateNumber = kTemplate1;
    ColorValue fore = kBlack;
    ColorValue back = kWhite;
    whenModal([](QWidget* d) {
        whenModal([](QWidget* picker) {
            click(picker, "Picture1(38)");
            click(picker, "cmdOK");
        });
        click(d, "cmdFontColor");
        auto* combo = child<QComboBox>(d, "cmbTemplate");
        // Setting the index sends no activated signal, so it is emitted by hand; index 0 means no
        // template and hides the template frame and the font colour button.
        combo->setCurrentIndex(0);
        Q_EMIT combo->activated(0);
        EXPECT_FALSE(child(d, "fraTemplate1")->isVisible());
        EXPECT_FALSE(child(d, "cmdFontColor")->isVisible());
        click(d, "cmdOK");
    });
    frmTemplates::getTemplate(templateNumber, fore, back);
    EXPECT_EQ(templateNumber, kNoTemplate);
    // The fore colour picked before the template was cleared still comes back.
    EXPECT_EQ(fore, 0x800000);
    EXPECT_EQ(back, kWhite);
}

TEST(TemplateDialog, TypedTemplateTextKeepsTheTemplateNumber)
{
    int templateNumber = kTemplate1;
    ColorValue fore = kBlack;
    ColorValue back = kWhite;
    whenModal([](QWidget* d) {
        auto* combo = child<QComboBox>(d, "cmbTemplate");
        // Typing over the combo's text picks no entry, so the template number passed in stays.
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), "Fancy");
        click(d, "cmdOK");
    });
    frmTemplates::getTemplate(templateNumber, fore, back);
    EXPECT_EQ(templateNumber, kTemplate1);
}
