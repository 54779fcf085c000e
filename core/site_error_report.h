#pragma once

#include "core/app_state.h"
#include "core/browser.h"
#include "core/user_interface.h"

namespace vendelo {

// Whether a site error ends the site's session, so that the next exchange asks for the password again.
enum class SessionAfterError { Keep, ForgetPassword };

// The site-error report that every adapter makes when a site gives an unexpected answer: the
// site-error dialog with the operation's message; on "View Error" the answer, followed by a
// line break, written to error.htm and shown in the browser; then the session password emptied
// when the caller says so. A site's answer can echo the password back, so every occurrence of it
// (as typed, URL-encoded and HTML-escaped) is masked before the file is written.
// Returns the dialog's result: 0 for Continue, 1 for View Error.
int reportSiteError(UserInterface& ui, Browser& browser, Credentials& session, const QString& message,
                    const QString& answer, SessionAfterError after);

// The answer with every form of the password replaced by asterisks; unchanged for an empty password.
QString maskPassword(const QString& answer, const QString& password);

}  // namespace vendelo
