/*
 * Modal dialog around a TemplateChooser with OK and Cancel buttons. getTemplate builds it, loads
 * the caller's current style, centres it on its screen and, only when OK accepts it, copies the
 * chooser's style back into the caller's three variables.
 */
#include "editor/template_dialog.h"

#include "editor/ui/template_chooser.h"
#include "editor/ui/twips.h"

#include <QPushButton>
#include <QScreen>

namespace vendelo {

frmTemplates::frmTemplates(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTemplates"));
    setWindowTitle(QStringLiteral("Edit Template"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The fixed size keeps the dialog from being resized around the chooser's twip-placed layout.
    setFixedSize(twips(4620), twips(5010));

    chooser_ = new TemplateChooser(this);
    chooser_->move(0, 0);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    placeTwips(cmdOK, 360, 4440, 1095, 375);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    placeTwips(cmdCancel, 3120, 4440, 1095, 375);

    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmTemplates::getTemplate(int& templateNumber, ColorValue& foreColor, ColorValue& backColor, QWidget* parent)
{
    frmTemplates dialog(parent);
    dialog.chooser_->setStyle({templateNumber, foreColor, backColor});
    // Centres on the screen's whole geometry; without a screen the dialog stays where Qt puts it.
    if (const QScreen* screen = dialog.screen())
        dialog.move(screen->geometry().center() - dialog.rect().center());
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The chooser's style keeps both colours even when "No Template" is chosen, so they are copied
    // in every case.
    const TemplateStyle chosen = dialog.chooser_->style();
    foreColor = chosen.foreColor;
    backColor = chosen.backColor;
    templateNumber = chosen.number;
}

}  // namespace vendelo
