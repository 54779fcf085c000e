/*
 * Builds the whole about box in its constructor: four labels stacked in a vertical layout above a
 * centred OK button, at a fixed width. The labels hold the bold, enlarged product name, the
 * version from the VENDELO_VERSION macro fixed at build time, a wrapped description of the
 * program, and the web address the caller passes in.
 */
#include "listings/about_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vendelo {

FRMabout::FRMabout(const QString& productWebSite, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FRMabout"));
    setWindowTitle(QStringLiteral("About Vendelo"));
    setModal(true);

    auto* name = new QLabel(QStringLiteral("Vendelo"), this);
    name->setObjectName(QStringLiteral("lblProduct"));
    QFont big = name->font();
    big.setBold(true);
    // Half as large again as the label's own font, so a 10-point font becomes 15 points.
    big.setPointSizeF(big.pointSizeF() * 1.5);
    name->setFont(big);

    auto* version = new QLabel(QStringLiteral("Version ") + QStringLiteral(VENDELO_VERSION), this);
    version->setObjectName(QStringLiteral("lblVersion"));

    auto* purpose = new QLabel(QStringLiteral("Composes your listings offline, sends them to eBay, uAuction, Amazon "
                                              "auctions and your Shoporium shop, and follows each one to its end."),
                               this);
    purpose->setObjectName(QStringLiteral("lblPurpose"));
    purpose->setWordWrap(true);

    auto* site = new QLabel(productWebSite, this);
    site->setObjectName(QStringLiteral("lblWebSite"));
    site->setAccessibleName(QStringLiteral("Web site"));
    // Plain text, so the caller's address is shown as given and never read as rich text; it can be
    // selected and copied but is not a clickable link.
    site->setTextFormat(Qt::PlainText);
    site->setTextInteractionFlags(Qt::TextSelectableByMouse);

    // Enter (default button) and Escape (any dialog) both close the box.
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    ok->setFocus();
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    for (QLabel* label : {name, version, purpose, site})
        layout->addWidget(label);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    // Only the width is fixed; the height follows the layout, which the wrapped description makes
    // taller.
    setFixedWidth(360);
}

}  // namespace vendelo
