#pragma once

#include "editor/description_html.h"

#include <QWidget>

class QFrame;
class QLabel;

namespace vendelo {

class ChoiceCombo;
class ColorSwatch;

// The choice between no template and "Template 1", with a small picture of the layout and the
// two colour swatches that open the colour picker. The template dialog and the defaults
// editor's "Templates" tab both show it. Places are those of the template dialog.
class TemplateChooser : public QWidget {
    Q_OBJECT
public:
    explicit TemplateChooser(QWidget* parent = nullptr);

    // Takes the template and colours, then selects the template's entry, which shows or hides
    // the picture as a click on it would. A number without an entry selects nothing.
    void setStyle(const TemplateStyle& style);
    TemplateStyle style() const { return style_; }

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

    TemplateStyle style_;
};

}  // namespace vendelo
