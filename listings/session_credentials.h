#pragma once

#include "core/app_state.h"
#include "core/db/recordset.h"
#include "core/user_interface.h"

#include <optional>

namespace vendelo {

// Asks the user for a site's password. The windows implement it with FRMpassword; tests
// script it. Returns nothing when the prompt was cancelled or closed by its frame.
class PasswordPrompt {
public:
    virtual ~PasswordPrompt() = default;
    virtual std::optional<QString> askPassword(Site site, const QString& request, const QString& userName) = 0;
};

namespace credentials {

// The site's name as the messages write it.
QString siteName(Site site);
// "Enter the password for eBay User ID:" and so on.
QString passwordRequest(Site site);
// The two-line message of a site without a user name in the defaults.
QString missingUserNameMessage(Site site);
// The Defaults field that holds the site's user name.
QString userNameField(Site site);

// Passes when the site's session user name is set; otherwise takes it from the Defaults row,
// as stored (surrounding spaces kept), when the field holds more than spaces. A failed check
// shows the site's message and returns false.
bool checkUserName(AppState& state, Site site, const db::Recordset& defaults, UserInterface& ui);

// Makes sure the site's session password is set, asking once: with no user name it shows the
// user-name message instead; an accepted prompt stores the typed text (a text of spaces only
// counts as empty); a prompt closed any other way empties the password. The caller tests the
// password afterwards.
void getPassword(AppState& state, Site site, UserInterface& ui, PasswordPrompt& prompt);

// A site error, or a change of the user name in the defaults editor, makes the next exchange ask again.
void forgetPassword(AppState& state, Site site);
void forgetUserName(AppState& state, Site site);

}  // namespace credentials
}  // namespace vendelo
