#pragma once

#include <QString>

namespace vendelo {

// The only way logic reaches the user. The windows implement it with message boxes and dialogs;
// tests implement it with a scripted fake that records what was shown and answers as told.
class UserInterface {
public:
    static constexpr char kTitle[] = "Vendelo (tm)";

    enum class Icon { None, Warning };

    virtual ~UserInterface() = default;

    // A message box with an OK button.
    virtual void showMessage(const QString& text, const QString& title = QString::fromLatin1(kTitle),
                             Icon icon = Icon::None) = 0;
    // A question with Yes and No and no icon; true for Yes.
    virtual bool askYesNo(const QString& question, const QString& title = QString::fromLatin1(kTitle)) = 0;
    // A question with OK and Cancel and no icon; true for OK.
    virtual bool askOkCancel(const QString& question, const QString& title = QString::fromLatin1(kTitle)) = 0;
    // The site-error dialog: 0 for "Continue" (or its frame closed), 1 for "View Error".
    virtual int siteError(const QString& message) = 0;
    // Lets queued window events run while a site exchange waits.
    virtual void processEvents() = 0;
    // The hourglass pointer on (true) or back to what it was (false).
    virtual void setBusy(bool busy) = 0;
};

// Shows the busy pointer for as long as it lives, so every way out restores the pointer.
class BusyPointer {
public:
    explicit BusyPointer(UserInterface& ui) : ui_(ui) { ui_.setBusy(true); }
    ~BusyPointer() { ui_.setBusy(false); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    UserInterface& ui_;
};

}  // namespace vendelo
