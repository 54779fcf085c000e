#pragma once

#include <QLabel>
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

// Links a caption to the control it stands beside: a screen reader speaks the caption as the
// control's name, and an "&" in the caption becomes the control's accelerator.
// Item views and trees do not look for a buddy label, so the caption is also set as the name.
template <typename Widget>
Widget* captioned(QLabel* caption, Widget* control)
{
    caption->setBuddy(control);
    QString name = caption->text().remove(QLatin1Char('&')).trimmed();
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    control->setAccessibleName(name);
    return control;
}

// The name a screen reader speaks for a control that has no caption of its own.
template <typename Widget>
Widget* spokenAs(Widget* control, const QString& name)
{
    control->setAccessibleName(name);
    return control;
}

}  // namespace vendelo
