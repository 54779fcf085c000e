/*
 * Keeps sessions on the server, keyed by a counter id that travels only in the "session" cookie.
 * Sign-in mints the id, the account page maps the cookie back to a user through userOf, and
 * sign-out drops the id and expires the cookie.
 */
#include "sandbox/sign_in_pages.h"

namespace vendelo::sandbox {

std::string SignInPages::userOf(const httplib::Request& request) const
{
    const auto cookies = parseCookies(request.get_header_value("Cookie"));
    const auto cookie = cookies.find(kCookieName);
    if (cookie == cookies.end())
        return std::string();
    const auto session = sessions_.find(cookie->second);
    // A cookie that names no stored session, or a session stored for an empty user, reads as
    // signed out on the account page.
    return session == sessions_.end() ? std::string() : session->second;
}

void SignInPages::addRoutes(Sandbox& sandbox)
{
    sandbox.addRoute("POST", "/sandbox/signin", [this](const httplib::Request& request, httplib::Response& response) {
        if (request.get_param_value("password") != kPassword) {
            response.set_content(kFailedPage, "text/html");
            return;
        }
        // Ids run "s1", "s2" and so on; reset() clears the sessions but not this counter, so ids
        // stay distinct across resets.
        const std::string id = "s" + std::to_string(nextSession_++);
        sessions_[id] = request.get_param_value("user");
        response.set_header("Set-Cookie", std::string(kCookieName) + "=" + id + "; Path=/");
        response.set_redirect("/sandbox/account");
    });
    sandbox.addRoute("GET", "/sandbox/account", [this](const httplib::Request& request, httplib::Response& response) {
        const std::string user = userOf(request);
        response.set_content(user.empty() ? std::string(kSignedOutPage) : kSignedInPrefix + user, "text/html");
    });
    sandbox.addRoute("GET", "/sandbox/signout", [this](const httplib::Request& request, httplib::Response& response) {
        const auto cookies = parseCookies(request.get_header_value("Cookie"));
        if (const auto cookie = cookies.find(kCookieName); cookie != cookies.end())
            sessions_.erase(cookie->second);
        // The cookie is expired with Max-Age=0 even when no session matched.
        response.set_header("Set-Cookie", std::string(kCookieName) + "=; Path=/; Max-Age=0");
        response.set_content(kSignedOutPage, "text/html");
    });
}

}  // namespace vendelo::sandbox
