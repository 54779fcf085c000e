#include "editor/ui/description_box.h"

#include <QTextDocument>

namespace vendelo {

namespace {

// The line break a text writes first; none gives CR LF.
QString firstLineEnd(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('\n'))
            return QStringLiteral("\n");
        if (text.at(i) == QLatin1Char('\r'))
            return i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n') ? QStringLiteral("\r\n") : QStringLiteral("\r");
    }
    return QStringLiteral("\r\n");
}

}  // namespace

DescriptionBox::DescriptionBox(QWidget* parent) : QPlainTextEdit(parent)
{
    // Tab leaves the box, so the keyboard alone can move on past it.
    setTabChangesFocus(true);
}

void DescriptionBox::setText(const QString& text)
{
    setPlainText(text);
    loaded_ = text;
    shownAtLoad_ = document()->toRawText();
    lineEnd_ = firstLineEnd(text);
}

QString DescriptionBox::text() const
{
    const QString raw = document()->toRawText();
    if (raw == shownAtLoad_)
        return loaded_;
    // The document keeps no-break spaces in its raw text and marks each line break with a
    // separator character of its own.
    QString text;
    text.reserve(raw.size());
    for (QChar c : raw) {
        switch (c.unicode()) {
        case QChar::ParagraphSeparator:
        case QChar::LineSeparator:
            text += lineEnd_;
            break;
        default:
            text += c;
        }
    }
    return text;
}

}  // namespace vendelo
