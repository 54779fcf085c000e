#include "editor/ui/typing_limit.h"

#include <QLineEdit>

namespace vendelo {

TypingLimit::TypingLimit(QLineEdit* box, int limit) : QValidator(box), limit_(limit)
{
    connect(box, &QLineEdit::textChanged, this, [this](const QString& text) { lastLength_ = int(text.size()); });
    box->setValidator(this);
}

QValidator::State TypingLimit::validate(QString& input, int&) const
{
    return input.size() <= limit_ || input.size() <= lastLength_ ? Acceptable : Invalid;
}

}  // namespace vendelo
