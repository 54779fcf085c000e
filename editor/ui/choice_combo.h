#pragma once

#include <QComboBox>
#include <optional>

namespace vendelo {

// A drop-down list whose text field can also be typed into. Typed text leaves no entry selected
// and runs no choice; each entry carries a code (the site, the auction type, the days).
class ChoiceCombo : public QComboBox {
    Q_OBJECT
public:
    explicit ChoiceCombo(QWidget* parent = nullptr);

    void addChoice(const QString& text, int code);
    // Removes every entry and any typed text.
    void clearChoices();
    // The selected entry's code; none while the text was typed or no entry is selected.
    std::optional<int> selectedCode() const;
    // The selected entry's position (from 0); -1 while the text was typed or no entry is selected.
    int selectedPosition() const;
    // Selects the entry at a position (from 0); a position outside the list changes nothing.
    bool selectPosition(int position);
    bool selectCode(int code);
    // Empties the typed text and leaves no entry selected.
    void clearSelection();

Q_SIGNALS:
    // The user picked an entry from the list.
    void chosen();

private:
    bool typed_ = false;
};

}  // namespace vendelo
