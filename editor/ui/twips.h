#pragma once

#include <QRect>
#include <QWidget>

namespace vendelo {

// The window designs give places and sizes in twips; fifteen make one pixel.
constexpr int twips(int value) { return (value + 7) / 15; }

inline void placeTwips(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(twips(left), twips(top), twips(width), twips(height));
}

}  // namespace vendelo
