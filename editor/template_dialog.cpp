#include "editor/template_dialog.h"

#include "core/ui/named.h"

#include "editor/color_dialog.h"
#include "editor/ui/choice_combo.h"
#include "editor/ui/color_swatch.h"
#include "editor/ui/twips.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace vendelo {

namespace {

void makeBold(QWidget* widget)
{
    QFont font = widget->font();
    font.setBold(true);
    widget->setFont(font);
}

}  // namespace

frmTemplates::frmTemplates(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTemplates"));
    setWindowTitle(QStringLiteral("Edit Template"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twips(4620), twips(5010));

    Label1 = named(new QLabel(QStringLiteral("Template: "), this), "Label1");
    placeTwips(Label1, 480, 240, 1095, 255);
    makeBold(Label1);
    cmbTemplate = named(new ChoiceCombo(this), "cmbTemplate");
    placeTwips(cmbTemplate, 1680, 240, 2295, 315);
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

    cmdOK = named(new QPushButton(QStringLiteral("OK"), this), "cmdOK");
    placeTwips(cmdOK, 360, 4440, 1095, 375);
    cmdCancel = named(new QPushButton(QStringLiteral("Cancel"), this), "cmdCancel");
    placeTwips(cmdCancel, 3120, 4440, 1095, 375);

    connect(cmbTemplate, &ChoiceCombo::chosen, this, &frmTemplates::templateChosen);
    connect(cmdBackColor, &ColorSwatch::clicked, this, &frmTemplates::pickBackColor);
    connect(cmdFontColor, &ColorSwatch::clicked, this, &frmTemplates::pickFontColor);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmTemplates::templateChosen()
{
    const std::optional<int> code = cmbTemplate->selectedCode();
    if (!code)
        return;
    templateNumber_ = *code;
    const bool sample = templateNumber_ == kTemplate1;
    for (QWidget* w : std::initializer_list<QWidget*>{fraTemplate1, lblBackgroundColor, cmdBackColor, lblFontColor, cmdFontColor})
        w->setVisible(sample);
    if (sample) {
        cmdBackColor->setColor(backColor_);
        cmdFontColor->setColor(foreColor_);
        paintSample();
    }
}

void frmTemplates::paintSample()
{
    for (QWidget* w : std::initializer_list<QWidget*>{pctPicture, pctMain, lblPicture, lblTitle, lblDescription})
        paintBackground(w, backColor_);
    for (QWidget* w : std::initializer_list<QWidget*>{lblPicture, lblTitle, lblDescription})
        paintText(w, foreColor_);
}

void frmTemplates::pickBackColor()
{
    backColor_ = FRMcolor::getColor(cmdBackColor->color(), this);
    cmdBackColor->setColor(backColor_);
    paintSample();
}

void frmTemplates::pickFontColor()
{
    foreColor_ = FRMcolor::getColor(cmdFontColor->color(), this);
    cmdFontColor->setColor(foreColor_);
    paintSample();
}

void frmTemplates::getTemplate(int& templateNumber, ColorValue& foreColor, ColorValue& backColor, QWidget* parent)
{
    frmTemplates dialog(parent);
    dialog.foreColor_ = foreColor;
    dialog.backColor_ = backColor;
    dialog.templateNumber_ = templateNumber;
    if (dialog.cmbTemplate->selectPosition(templateNumber))
        dialog.templateChosen();
    if (const QScreen* screen = dialog.screen())
        dialog.move(screen->geometry().center() - dialog.rect().center());
    if (dialog.exec() != QDialog::Accepted)
        return;
    foreColor = dialog.foreColor_;
    backColor = dialog.backColor_;
    templateNumber = dialog.templateNumber_;
}

}  // namespace vendelo
