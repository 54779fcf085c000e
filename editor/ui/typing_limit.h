#pragma once

#include <QValidator>

class QLineEdit;

namespace vendelo {

// A box's length limit binds what the user types, as the old text boxes did: a text the program
// put there that is already longer than the limit is kept (saving it again loses nothing), but
// typing may not make it grow. QLineEdit's own maximum would cut such a text on setText.
// Text typed or pasted past the limit is cut to fit, as the old boxes cut a paste, rather than
// refused whole.
class TypingLimit : public QValidator {
public:
    TypingLimit(QLineEdit* box, int limit);

    void setLimit(int limit) { limit_ = limit; }
    int limit() const { return limit_; }
    State validate(QString& input, int& position) const override;

private:
    const QLineEdit* box_;
    int limit_;
    QString lastText_;
};

}  // namespace vendelo
