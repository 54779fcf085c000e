#pragma once

#include "editor/description_html.h"

#include <QDialog>
#include <array>

class QLabel;
class QPushButton;
class QScrollBar;

namespace vendelo {

class ColorSwatch;

// The colour picker: three bars for red, green and blue, a patch showing the colour, and 48
// ready-made colours.
class FRMcolor : public QDialog {
    Q_OBJECT
public:
    static constexpr int kSwatchCount = 48;
    // The ready-made colours as stored values, row by row, eight to a row.
    static const std::array<ColorValue, kSwatchCount> kSwatchColors;

    explicit FRMcolor(QWidget* parent = nullptr);

    // Shows the picker modally on `color`; returns the chosen colour, or `color` itself when the
    // user cancels or closes the window by its frame.
    static ColorValue getColor(ColorValue color, QWidget* parent = nullptr);

private:
    void start(ColorValue color);
    void barChanged();
    void swatchClicked(int index);

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QScrollBar* sclRed;
    QScrollBar* sclGreen;
    QScrollBar* sclBlue;
    ColorSwatch* pctBackColor;
    std::array<ColorSwatch*, kSwatchCount> Picture1{};
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    ColorValue given_ = kWhite;
    ColorValue result_ = kWhite;
};

}  // namespace vendelo
