/*
 * A modal colour picker in which three red, green and blue bars and a grid of 48 fixed swatches
 * drive one patch that shows the current colour. getColor builds the dialog, seeds it through
 * start, centres it and runs it. Each bar's value change goes through barChanged, and a swatch
 * click sets all three bars through swatchClicked. result_ follows the bars and the patch while
 * given_ keeps the colour the dialog opened with, and getColor returns one or the other only by
 * whether the dialog was accepted.
 */
#include "editor/color_dialog.h"

#include "core/ui/named.h"
#include "editor/ui/color_swatch.h"
#include "editor/ui/twips.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

namespace vendelo {

const std::array<ColorValue, FRMcolor::kSwatchCount> FRMcolor::kSwatchColors = {
    0xFFFFFF, 0xC0C0FF, 0xC0E0FF, 0xC0FFFF, 0xC0FFC0, 0xFFFFC0, 0xFFC0C0, 0xFFC0FF,
    0xE0E0E0, 0x8080FF, 0x80C0FF, 0x80FFFF, 0x80FF80, 0xFFFF80, 0xFF8080, 0xFF80FF,
    0xC0C0C0, 0x0000FF, 0x0040C0, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFF0000, 0xFF00FF,
    0x808080, 0x0000C0, 0x0040C0, 0x00C0C0, 0x00C000, 0xC0C000, 0xC00000, 0xC000C0,
    0x404040, 0x000080, 0x004080, 0x008080, 0x008000, 0x808000, 0x800000, 0x800080,
    0x000000, 0x000040, 0x404080, 0x004040, 0x004000, 0x404000, 0x400000, 0x400040,
};

namespace {

// Builds one 0 to 255 bar for a colour channel at the given top, in twips, starting at full
// strength. An arrow step moves it by 8 and a page step by 16.
QScrollBar* colorBar(QWidget* parent, const char* name, int top)
{
    auto* bar = new QScrollBar(Qt::Horizontal, parent);
    bar->setObjectName(QString::fromLatin1(name));
    placeTwips(bar, 840, top, 1455, 255);
    bar->setRange(0, 255);
    bar->setSingleStep(8);
    bar->setPageStep(16);
    bar->setValue(255);
    // The colour follows a bar when its value settles, not while the thumb is dragged.
    bar->setTracking(false);
    // The arrow keys move a bar that has the focus; it is the keyboard's way to a colour.
    bar->setFocusPolicy(Qt::StrongFocus);
    return bar;
}

QLabel* label(QWidget* parent, const char* name, const char* caption, int left, int top, int width, int height)
{
    auto* l = new QLabel(QString::fromLatin1(caption), parent);
    l->setObjectName(QString::fromLatin1(name));
    placeTwips(l, left, top, width, height);
    return l;
}

}  // namespace

FRMcolor::FRMcolor(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FRMcolor"));
    setWindowTitle(QStringLiteral("Pick a Color"));
    setFixedSize(twips(3705), twips(4305));

    Label1 = label(this, "Label1", "Red", 240, 240, 555, 255);
    Label2 = label(this, "Label2", "Green", 240, 600, 555, 255);
    Label3 = label(this, "Label3", "Blue", 240, 960, 555, 255);
    sclRed = colorBar(this, "sclRed", 240);
    sclGreen = colorBar(this, "sclGreen", 600);
    sclBlue = colorBar(this, "sclBlue", 960);

    pctBackColor = new ColorSwatch(this);
    pctBackColor->setObjectName(QStringLiteral("pctBackColor"));
    pctBackColor->setCursor(Qt::ArrowCursor);
    pctBackColor->setFocusPolicy(Qt::NoFocus);  // it shows the colour; clicking it does nothing
    captioned(Label1, sclRed);
    captioned(Label2, sclGreen);
    captioned(Label3, sclBlue);
    placeTwips(pctBackColor, 2400, 240, 975, 975);

    // Lays the swatches out eight to a row, 360 twips apart, so swatch 10 sits in column 2 of row
    // 1, at 1200 by 1800 twips. Each click lambda captures its own index.
    for (int i = 0; i < kSwatchCount; ++i) {
        auto* swatch = new ColorSwatch(this);
        swatch->setObjectName(QStringLiteral("Picture1(%1)").arg(i));
        placeTwips(swatch, 480 + 360 * (i % 8), 1440 + 360 * (i / 8), 255, 255);
        swatch->setColor(kSwatchColors[size_t(i)]);
        spokenAs(swatch, QStringLiteral("Color %1").arg(i + 1));
        connect(swatch, &ColorSwatch::clicked, this, [this, i] { swatchClicked(i); });
        Picture1[size_t(i)] = swatch;
    }

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    placeTwips(cmdOK, 480, 3720, 1095, 375);
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    placeTwips(cmdCancel, 2160, 3720, 1095, 375);

    for (QScrollBar* bar : {sclRed, sclGreen, sclBlue})
        connect(bar, &QScrollBar::valueChanged, this, &FRMcolor::barChanged);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// A bar whose value changes here emits valueChanged and runs barChanged, so result_ ends up as the
// bars' composition. The patch is then set to the given colour itself. For 0x0080FF the bars read
// red 255, green 128 and blue 0.
void FRMcolor::start(ColorValue color)
{
    given_ = color;
    result_ = color;
    const quint32 c = quint32(color);
    sclBlue->setValue(int((c >> 16) & 0xFF));
    sclGreen->setValue(int((c >> 8) & 0xFF));
    sclRed->setValue(int(c & 0xFF));
    pctBackColor->setColor(color);
}

// Composes the stored value from the three bars with blue highest: blue 0, green 128 and red 255
// give 0*65536 + 128*256 + 255 = 0x0080FF.
void FRMcolor::barChanged()
{
    result_ = ColorValue(sclBlue->value() * 65536 + sclGreen->value() * 256 + sclRed->value());
    pctBackColor->setColor(result_);
}

// The patch is set first, so it shows the swatch even when no bar moves. Each bar whose value does
// change re-enters barChanged, which repaints the patch from the bars. Once all three are set, the
// patch and result_ hold the swatch's colour.
void FRMcolor::swatchClicked(int index)
{
    const ColorValue color = kSwatchColors[size_t(index)];
    pctBackColor->setColor(color);
    const quint32 c = quint32(color);
    sclGreen->setValue(int((c >> 8) & 0xFF));
    sclRed->setValue(int(c & 0xFF));
    sclBlue->setValue(int((c >> 16) & 0xFF));
    result_ = pctBackColor->color();
}

// The picker is a local, so it is destroyed when getColor returns. It is centred on the whole
// geometry of its screen, not on the parent.
ColorValue FRMcolor::getColor(ColorValue color, QWidget* parent)
{
    FRMcolor picker(parent);
    picker.start(color);
    if (const QScreen* screen = picker.screen())
        picker.move(screen->geometry().center() - picker.rect().center());
    // Cancel and the window's frame both reject: the colour it was opened with comes back.
    return picker.exec() == QDialog::Accepted ? picker.result_ : picker.given_;
}

}  // namespace vendelo
