#include "editor/ui/typing_limit.h"

#include <QLineEdit>

namespace vendelo {

TypingLimit::TypingLimit(QLineEdit* box, int limit) : QValidator(box), box_(box), limit_(limit)
{
    connect(box, &QLineEdit::textChanged, this, [this](const QString& text) { lastLength_ = int(text.size()); });
    box->setValidator(this);
}

QValidator::State TypingLimit::validate(QString& input, int&) const
{
    // A text the program sets (which leaves the box unmodified) is always taken whole. Refusing
    // it would keep it, but mark the box's input invalid, after which the box lets typing grow it.
    if (!box_->isModified())
        return Acceptable;
    return input.size() <= limit_ || input.size() <= lastLength_ ? Acceptable : Invalid;
}

}  // namespace vendelo
