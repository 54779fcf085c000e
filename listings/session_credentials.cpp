/*
 * Keeps each site's session user name and password in the application state. The user name is
 * taken from the Defaults row the first time it is needed, and the password from a prompt. Either
 * can be cleared so the next exchange fills it again. checkUserName has to run before getPassword,
 * because getPassword will not prompt without a user name. The remaining functions build the site
 * names, messages and Defaults field names these steps use.
 */
#include "listings/session_credentials.h"

namespace vendelo::credentials {

QString siteName(Site site)
{
    switch (site) {
    case Site::EBay: return QStringLiteral("eBay");
    case Site::UAuction: return QStringLiteral("uAuction");
    case Site::Amazon: return QStringLiteral("Amazon");
    case Site::Shoporium: return QStringLiteral("Shoporium");
    }
    return {};
}

QString passwordRequest(Site site)
{
    return QStringLiteral("Enter the password for %1 User ID:").arg(siteName(site));
}

QString missingUserNameMessage(Site site)
{
    // Only Shoporium gets "a"; every other site gets "an". %2 appears twice, so the site name
    // fills both places.
    const QString article = site == Site::Shoporium ? QStringLiteral("a") : QStringLiteral("an");
    return QStringLiteral("You have not specified %1 %2 user ID in your defaults\nPlease go to the defaults screen for %2 and specify one.")
        .arg(article, siteName(site));
}

QString userNameField(Site site)
{
    switch (site) {
    case Site::EBay: return QStringLiteral("ebayUserName");
    case Site::UAuction: return QStringLiteral("uAuctionUserName");
    case Site::Amazon: return QStringLiteral("amazonUserName");
    case Site::Shoporium: return QStringLiteral("shoporiumUserName");
    }
    return {};
}

bool checkUserName(AppState& state, Site site, const db::Recordset& defaults, UserInterface& ui)
{
    Credentials& session = state.credentialsOf(site);
    if (!session.userName.isEmpty())
        return true;
    const QString stored = defaults.value(userNameField(site)).toText();
    // The test trims but the stored text does not: "  bob " passes and is kept with its spaces,
    // while "   " shows the message.
    if (stored.trimmed().isEmpty()) {
        ui.showMessage(missingUserNameMessage(site));
        return false;
    }
    session.userName = stored;
    return true;
}

void getPassword(AppState& state, Site site, UserInterface& ui, PasswordPrompt& prompt)
{
    Credentials& session = state.credentialsOf(site);
    if (session.userName.isEmpty()) {
        ui.showMessage(missingUserNameMessage(site));
        return;
    }
    // A password already known is reused, so the prompt comes up once per site until
    // forgetPassword clears it.
    if (!session.password.isEmpty())
        return;
    const std::optional<QString> typed = prompt.askPassword(site, passwordRequest(site), session.userName);
    // A cancelled prompt, or text of spaces only, leaves the password empty, and the caller reads
    // that as a stop.
    session.password = typed && !typed->trimmed().isEmpty() ? *typed : QString();
}

void forgetPassword(AppState& state, Site site) { state.credentialsOf(site).password.clear(); }

void forgetUserName(AppState& state, Site site)
{
    // Resets both the user name and the password, so checkUserName reads the Defaults row again
    // next time.
    state.credentialsOf(site) = Credentials{};
}

}  // namespace vendelo::credentials
