#pragma once

#include "editor/description_html.h"

#include <QDialog>

class QPushButton;

namespace vendelo {

class TemplateChooser;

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
    TemplateChooser* chooser_;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
};

}  // namespace vendelo
