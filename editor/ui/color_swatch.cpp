/*
 * A colour patch widget, and two helpers that colour any widget through its palette. The swatch
 * shows its value by painting its own background with paintBackground. It emits clicked on a left
 * release inside it or on Space, Return or Enter, and shows the focus by its frame's width.
 */
#include "editor/ui/color_swatch.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace vendelo {

ColorSwatch::ColorSwatch(QWidget* parent) : QFrame(parent)
{
    setFrameShape(QFrame::Box);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setColor(kWhite);
}

void ColorSwatch::setColor(ColorValue color)
{
    color_ = color;
    paintBackground(this, color);
}

void ColorSwatch::mouseReleaseEvent(QMouseEvent* event)
{
    // The release must fall inside the swatch, so pressing and then dragging off it emits no
    // click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
    QFrame::mouseReleaseEvent(event);
}

void ColorSwatch::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter: Q_EMIT clicked(); break;
    default: QFrame::keyPressEvent(event); break;
    }
}

void ColorSwatch::focusInEvent(QFocusEvent* event)
{
    setLineWidth(3);
    QFrame::focusInEvent(event);
}

void ColorSwatch::focusOutEvent(QFocusEvent* event)
{
    setLineWidth(1);
    QFrame::focusOutEvent(event);
}

void paintBackground(QWidget* widget, ColorValue color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, toQColor(color));
    widget->setPalette(palette);
    // Without auto-fill the palette's Window colour would not be painted behind the widget.
    widget->setAutoFillBackground(true);
}

void paintText(QWidget* widget, ColorValue color)
{
    QPalette palette = widget->palette();
    // Sets only the text colour; the background is left to paintBackground.
    palette.setColor(QPalette::WindowText, toQColor(color));
    widget->setPalette(palette);
}

}  // namespace vendelo
