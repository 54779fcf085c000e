/*
 * Lets the user pick no template or "Template 1" and, for Template 1, its background and font
 * colours, all placed in twips by placeTwips. style_ holds the current choice. setStyle loads it,
 * templateChosen shows or hides the sample and the colour swatches, and pickBackColor and
 * pickFontColor ask FRMcolor for a colour and repaint the sample. The colours stay in style_ while
 * hidden, so switching templates back and forth keeps them.
 */
#include "editor/ui/template_chooser.h"

#include "core/ui/named.h"

#include "editor/color_dialog.h"
#include "editor/ui/choice_combo.h"
#include "editor/ui/color_swatch.h"
#include "editor/ui/twips.h"

#include <QLabel>

namespace vendelo {

namespace {

void makeBold(QWidget* widget)
{
    QFont font = widget->font();
    font.setBold(true);
    widget->setFont(font);
}

}  // namespace

TemplateChooser::TemplateChooser(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TemplateChooser"));
    resize(twips(4620), twips(4200));

    Label1 = named(new QLabel(QStringLiteral("Template: "), this), "Label1");
    placeTwips(Label1, 480, 240, 1095, 255);
    makeBold(Label1);
    cmbTemplate = named(new ChoiceCombo(this), "cmbTemplate");
    placeTwips(cmbTemplate, 1680, 240, 2295, 315);
    // setStyle selects the entry by position using the style's number, so each entry's position is
    // expected to match its code.
    cmbTemplate->addChoice(QStringLiteral("No Template"), kNoTemplate);
    cmbTemplate->addChoice(QStringLiteral("Template 1"), kTemplate1);

    fraTemplate1 = named(new QFrame(this), "fraTemplate1");
    placeTwips(fraTemplate1, 240, 720, 4095, 1935);
    Frame1 = named(new QFrame(fraTemplate1), "Frame1");
    placeTwips(Frame1, 0, 0, 1575, 1935);
    Frame1->setFrameShape(QFrame::Box);
    paintBackground(Frame1, 0xC0C0C0);
    pctPicture = named(new QFrame(Frame1), "pctPicture");
    placeTwips(pctPicture, 120, 120, 1335, 1695);
    lblPicture = named(new QLabel(QStringLiteral("Picture"), pctPicture), "lblPicture");
    lblPicture->setAlignment(Qt::AlignCenter);
    placeTwips(lblPicture, 120, 720, 1095, 255);
    makeBold(lblPicture);
    Frame2 = named(new QFrame(fraTemplate1), "Frame2");
    placeTwips(Frame2, 1560, 0, 2535, 1935);
    Frame2->setFrameShape(QFrame::Box);
    pctMain = named(new QFrame(Frame2), "pctMain");
    placeTwips(pctMain, 120, 120, 2295, 1695);
    lblTitle = named(new QLabel(QStringLiteral("Title"), pctMain), "lblTitle");
    lblTitle->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    placeTwips(lblTitle, 120, 120, 2055, 255);
    makeBold(lblTitle);
    lblDescription = named(new QLabel(QStringLiteral("Description"), pctMain), "lblDescription");
    lblDescription->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    placeTwips(lblDescription, 120, 600, 2055, 255);
    // The sample and the colour controls start hidden; only templateChosen shows them, and only
    // for Template 1.
    fraTemplate1->hide();

    lblBackgroundColor = named(new QLabel(QStringLiteral("Background Color"), this), "lblBackgroundColor");
    placeTwips(lblBackgroundColor, 960, 3000, 1935, 255);
    cmdBackColor = named(new ColorSwatch(this), "cmdBackColor");
    placeTwips(cmdBackColor, 3120, 2880, 495, 495);
    cmdBackColor->setColor(kWhite);
    lblFontColor = named(new QLabel(QStringLiteral("Font Color"), this), "lblFontColor");
    placeTwips(lblFontColor, 960, 3720, 1935, 255);
    cmdFontColor = named(new ColorSwatch(this), "cmdFontColor");
    placeTwips(cmdFontColor, 3120, 3600, 495, 495);
    cmdFontColor->setColor(kBlack);
    for (QWidget* w : std::initializer_list<QWidget*>{lblBackgroundColor, cmdBackColor, lblFontColor, cmdFontColor})
        w->hide();

    captioned(Label1, cmbTemplate);
    captioned(lblBackgroundColor, cmdBackColor);
    captioned(lblFontColor, cmdFontColor);

    connect(cmbTemplate, &ChoiceCombo::chosen, this, &TemplateChooser::templateChosen);
    connect(cmdBackColor, &ColorSwatch::clicked, this, &TemplateChooser::pickBackColor);
    connect(cmdFontColor, &ColorSwatch::clicked, this, &TemplateChooser::pickFontColor);
}

void TemplateChooser::setStyle(const TemplateStyle& style)
{
    style_ = style;
    // A number outside the list selects nothing, so every sample control stays hidden while style_
    // still keeps the given colours.
    if (cmbTemplate->selectPosition(style.number))
        templateChosen();
}

void TemplateChooser::templateChosen()
{
    const std::optional<int> code = cmbTemplate->selectedCode();
    // While the text was typed there is no code, and the previous choice stands.
    if (!code)
        return;
    style_.number = *code;
    const bool sample = style_.number == kTemplate1;
    for (QWidget* w : std::initializer_list<QWidget*>{fraTemplate1, lblBackgroundColor, cmdBackColor, lblFontColor, cmdFontColor})
        w->setVisible(sample);
    if (sample) {
        // The swatches take style_'s colours each time the sample is shown, so they match the
        // colours the sample is painted with.
        cmdBackColor->setColor(style_.backColor);
        cmdFontColor->setColor(style_.foreColor);
        paintSample();
    }
}

void TemplateChooser::paintSample()
{
    // Each part of the sample takes the background colour, and the three labels also take the font
    // colour.
    for (QWidget* w : std::initializer_list<QWidget*>{pctPicture, pctMain, lblPicture, lblTitle, lblDescription})
        paintBackground(w, style_.backColor);
    for (QWidget* w : std::initializer_list<QWidget*>{lblPicture, lblTitle, lblDescription})
        paintText(w, style_.foreColor);
}

void TemplateChooser::pickBackColor()
{
    // The current colour is passed in, and whatever getColor returns is stored, shown on the
    // swatch and painted into the sample.
    style_.backColor = FRMcolor::getColor(cmdBackColor->color(), window());
    cmdBackColor->setColor(style_.backColor);
    paintSample();
}

void TemplateChooser::pickFontColor()
{
    style_.foreColor = FRMcolor::getColor(cmdFontColor->color(), window());
    cmdFontColor->setColor(style_.foreColor);
    paintSample();
}

}  // namespace vendelo
