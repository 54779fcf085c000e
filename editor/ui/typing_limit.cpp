#include "editor/ui/typing_limit.h"

#include <QLineEdit>

#include <algorithm>

namespace vendelo {

TypingLimit::TypingLimit(QLineEdit* box, int limit) : QValidator(box), box_(box), limit_(limit)
{
    connect(box, &QLineEdit::textChanged, this, [this](const QString& text) { lastText_ = text; });
    box->setValidator(this);
}

QValidator::State TypingLimit::validate(QString& input, int& position) const
{
    // A text the program sets (which leaves the box unmodified) is always taken whole. Refusing
    // it would keep it, but mark the box's input invalid, after which the box lets typing grow it.
    if (!box_->isModified())
        return Acceptable;
    const qsizetype allowed = std::max(qsizetype(limit_), lastText_.size());
    if (input.size() <= allowed)
        return Acceptable;
    // The new text ends at the cursor: drop its tail that does not fit.
    const qsizetype excess = std::min(input.size() - allowed, qsizetype(position));
    input.remove(position - excess, excess);
    position -= int(excess);
    if (input.size() > allowed || input == lastText_)
        return Invalid;
    return Acceptable;
}

}  // namespace vendelo
