#pragma once

#include "editor/description_html.h"

#include <QColor>
#include <QFrame>

namespace vendelo {

// A stored colour value (red in the low byte) as Qt's colour.
inline QColor toQColor(ColorValue color)
{
    const quint32 c = quint32(color);
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// A clickable patch of colour that remembers the stored value it shows. It takes the keyboard's
// focus (its frame thickens) and Space or Enter clicks it, as they click a button.
class ColorSwatch : public QFrame {
    Q_OBJECT
public:
    explicit ColorSwatch(QWidget* parent = nullptr);
    void setColor(ColorValue color);
    ColorValue color() const { return color_; }

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    ColorValue color_ = kWhite;
};

// Paints a widget's background (and, for a label, its text) with stored colour values.
void paintBackground(QWidget* widget, ColorValue color);
void paintText(QWidget* widget, ColorValue color);

}  // namespace vendelo
