#pragma once

#include "editor/description_html.h"

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace vendelo {

class ChoiceCombo;
class ColorSwatch;

// The template dialog: the choice between no template and "Template 1", with a sample of the
// layout and the two colours it uses.
class frmTemplates : public QDialog {
    Q_OBJECT
public:
    explicit frmTemplates(QWidget* parent = nullptr);

    // Shows the dialog modally. On OK the three values become the dialog's choice (the colours
    // whatever template was chosen); on Cancel or the window's frame they stay as they were.
    static void getTemplate(int& templateNumber, ColorValue& foreColor, ColorValue& backColor, QWidget* parent = nullptr);

private:
    void templateChosen();
    void paintSample();
    void pickBackColor();
    void pickFontColor();

    QLabel* Label1;
    ChoiceCombo* cmbTemplate;
    QFrame* fraTemplate1;
    QFrame* Frame1;
    QFrame* pctPicture;
    QLabel* lblPicture;
    QFrame* Frame2;
    QFrame* pctMain;
    QLabel* lblTitle;
    QLabel* lblDescription;
    QLabel* lblBackgroundColor;
    ColorSwatch* cmdBackColor;
    QLabel* lblFontColor;
    ColorSwatch* cmdFontColor;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    int templateNumber_ = kNoTemplate;
    ColorValue foreColor_ = kBlack;
    ColorValue backColor_ = kWhite;
};

}  // namespace vendelo
