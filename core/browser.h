#pragma once

#include "core/user_interface.h"

#include <QStringList>
#include <optional>

namespace vendelo {

// The program the desktop opens HTML files with, as its desktop entry states the command:
// the arguments may hold the entry's field codes ("%u", "%f", ...) where the target goes.
struct BrowserProgram {
    QString program;
    QStringList arguments;
};

// The desktop's side of starting the browser, behind an interface so tests use a fake.
class BrowserLauncher {
public:
    virtual ~BrowserLauncher() = default;
    // The program associated with HTML files, looked up for an existing file; nothing when the
    // file is missing or the desktop names no program.
    virtual std::optional<BrowserProgram> programFor(const QString& htmlFile) = 0;
    // Starts the program with an argument list, never through a shell; false when it cannot start.
    virtual bool start(const QString& program, const QStringList& arguments) = 0;
};

// The real desktop: `xdg-mime query default text/html` names a desktop entry, whose Exec
// line gives the program. The program is started detached; the browser outlives no request.
class DesktopBrowserLauncher : public BrowserLauncher {
public:
    std::optional<BrowserProgram> programFor(const QString& htmlFile) override;
    bool start(const QString& program, const QStringList& arguments) override;
};

// Reads a desktop entry's Exec value: quoted arguments, escapes, and "%%" for a percent sign.
std::optional<BrowserProgram> parseDesktopExec(const QString& exec);
// The arguments that open the target: the file or URL field codes replaced by it, other field
// codes dropped, the target appended when the entry has no place for it.
QStringList browserArguments(const BrowserProgram& program, const QString& target);

// Starting the browser on an address or on a file of the program folder.
class Browser {
public:
    static constexpr char kErrorPage[] = "error.htm";
    static constexpr char kPreviewPage[] = "preview.htm";
    static constexpr char kUserManual[] = "docs/index.html";

    // The user manual is the program folder's docs/index.html unless its installed place is given.
    Browser(const QString& appFolder, BrowserLauncher& launcher, UserInterface& ui, const QString& userManual = {});

    QString appFolder() const { return appFolder_; }

    // Opens an address. error.htm is replaced by a single line break first, as the lookup file.
    bool OpenUrl(const QString& address);
    // Opens error.htm, which the caller has written.
    bool ShowErrorPage();
    // Opens the user manual; preview.htm is replaced by a single line break first, as the lookup file.
    bool openUserManual();

    // Writes error.htm: the text followed by a line break. False when it cannot be written.
    bool writeErrorPage(const QString& text);

    // The common core: finds the browser for a lookup file of the program folder and starts it
    // on the target. Reports "Could not find Browser" or "Unable to Open Web Browser" itself.
    bool open(const QString& lookupFile, const QString& target);

private:
    QString appFolder_;
    QString userManual_;
    BrowserLauncher& launcher_;
    UserInterface& ui_;
};

}  // namespace vendelo
