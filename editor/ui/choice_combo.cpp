/*
 * Editable combo box that tells typed text apart from a picked entry. Any user edit of the line
 * sets typed_, and activation or any selection made in code clears it. While it is set,
 * selectedPosition reports -1 and selectedCode none.
 */
#include "editor/ui/choice_combo.h"

#include <QLineEdit>

namespace vendelo {

ChoiceCombo::ChoiceCombo(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    setCurrentIndex(-1);
    // textEdited fires only for user edits, not for setEditText, so selecting in code never marks
    // the text as typed.
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { typed_ = true; });
    connect(this, &QComboBox::activated, this, [this](int index) {
        typed_ = false;
        // Puts the entry's exact text back in the line before announcing the choice.
        setEditText(itemText(index));
        Q_EMIT chosen();
    });
}

void ChoiceCombo::addChoice(const QString& text, int code)
{
    addItem(text, code);
    // Adding the first entry must not select it: a new list starts with nothing chosen.
    if (count() == 1) {
        setCurrentIndex(-1);
        setEditText(QString());
    }
}

void ChoiceCombo::clearChoices()
{
    typed_ = false;
    clear();
    setEditText(QString());
}

std::optional<int> ChoiceCombo::selectedCode() const
{
    const int position = selectedPosition();
    if (position < 0)
        return std::nullopt;
    // The code is the item data that addChoice stored with the entry.
    return itemData(position).toInt();
}

int ChoiceCombo::selectedPosition() const { return typed_ ? -1 : currentIndex(); }

bool ChoiceCombo::selectPosition(int position)
{
    if (position < 0 || position >= count())
        return false;
    typed_ = false;
    setCurrentIndex(position);
    setEditText(itemText(position));
    return true;
}

// findData gives -1 for an unknown code, which selectPosition refuses without change.
bool ChoiceCombo::selectCode(int code) { return selectPosition(findData(code)); }

void ChoiceCombo::clearSelection()
{
    typed_ = false;
    setCurrentIndex(-1);
    setEditText(QString());
}

}  // namespace vendelo
