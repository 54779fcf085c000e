#pragma once

#include <QString>

namespace vendelo {

// Gives a control its system name as its objectName, so a test or a reader finds it by that name.
template <typename Widget>
Widget* named(Widget* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

template <typename Widget>
Widget* named(Widget* widget, const char* name)
{
    return named(widget, QString::fromLatin1(name));
}

}  // namespace vendelo
