#pragma once

#include <QString>

namespace vendelo {

// Gives a control its system name as its objectName, so a test or a reader finds it by that name.
template <typename Widget>
Widget* named(Widget* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

}  // namespace vendelo
