#pragma once

#include "sandbox/sandbox.h"

#include <map>
#include <string>

namespace vendelo::sandbox {

// A small sign-in flow whose signed-in state lives only in a cookie, as a site's does: it shows
// that the program keeps a site's cookies and sends them back to that site alone.
//   POST /sandbox/signin   (user=NAME&password=kPassword) sets the cookie "session" and
//                          redirects to /sandbox/account; a wrong password gets kFailedPage
//   GET  /sandbox/account  "Signed in as NAME" with a valid session cookie, else kSignedOutPage
//   GET  /sandbox/signout  ends the session and expires the cookie
class SignInPages : public SitePages {
public:
    static constexpr char kPassword[] = "rehearse";
    static constexpr char kSignedInPrefix[] = "Signed in as ";
    static constexpr char kSignedOutPage[] = "Not signed in";
    static constexpr char kFailedPage[] = "Sign-in failed";
    static constexpr char kCookieName[] = "session";

    void addRoutes(Sandbox& sandbox) override;
    void reset() override { sessions_.clear(); }

private:
    std::string userOf(const httplib::Request& request) const;

    std::map<std::string, std::string> sessions_;  // session id -> user name
    int nextSession_ = 1;
};

}  // namespace vendelo::sandbox
