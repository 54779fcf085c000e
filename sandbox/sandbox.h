#pragma once

#include <httplib.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace vendelo::sandbox {

// One request as the sandbox received it, for a test to look at.
struct LoggedRequest {
    std::string method;
    std::string target;  // the path and query exactly as sent, still percent-encoded
    std::string path;    // the decoded path, without the query
    httplib::Headers headers;  // as sent (names compare without case)
    std::string body;          // the exact bytes
    std::map<std::string, std::string> cookies;  // from the Cookie header

    // The first value of a header, or "" when the request has none.
    std::string header(const std::string& name) const;
    size_t headerCount(const std::string& name) const;
};

class Sandbox;

// One site's imitation: its pages and its in-memory state. Each site adds a class of its own and
// one line to installSitePages (sandbox/site_pages.cpp).
class SitePages {
public:
    virtual ~SitePages() = default;
    virtual void addRoutes(Sandbox& sandbox) = 0;
    // Forgets the site's state, for /control/reset.
    virtual void reset() {}
};

// A local imitation of the sites, served over HTTP on 127.0.0.1 from in-memory state. Tests
// start one in-process on a port the system picks; the vendelo-sandbox program serves one on a
// port of the user's choosing, which the Settings table then names as every site's host.
//
// Every request (other than the control API's own) is logged. Handlers run one at a time under
// the sandbox's lock, so a site's state needs no lock of its own; a site method that a test calls
// directly takes lock() first.
//
// The control API, for tests and for a person rehearsing:
//   GET  /control/log    the request log as text
//   POST /control/reset  empties the log, the canned pages and every site's state
//   POST /control/page?path=P[&status=N][&type=T]  serves the request body as the page at P
//   POST /control/drop?target=T  the next request for T (path and query as sent) is handled, but
//                                its answer is lost: the program gets an empty page
class Sandbox {
public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;
    // Whether a route takes a request that its method and path match; one that declines lets
    // the next matching route answer (several sites' pages share one path, told apart by query).
    using Accepts = std::function<bool(const httplib::Request&)>;

    Sandbox();
    ~Sandbox();
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

    // Starts serving on 127.0.0.1 on its own thread; port 0 lets the system pick one. Returns the
    // port, or -1 when it cannot be bound.
    int start(int port = 0);
    void stop();
    int port() const { return port_; }
    // "127.0.0.1:PORT", the value a host setting takes to point at the sandbox.
    std::string host() const;

    // Adds a page handler for a method ("GET", "POST") and a path pattern (a regular expression
    // matched against the whole decoded path). The first matching route answers.
    void addRoute(const std::string& method, const std::string& pathPattern, Handler handler);
    void addRoute(const std::string& method, const std::string& pathPattern, Accepts accepts, Handler handler);
    // Serves fixed bytes at a path for every method, ahead of every route.
    void setPage(const std::string& path, std::string body, int status = 200,
                 std::string contentType = "text/html");
    // The site handles the next request for the target (path and query as sent) as usual, but
    // its answer is lost on the way: the program gets an empty page.
    void dropNextAnswer(const std::string& target);

    std::vector<LoggedRequest> requests() const;
    void clearLog();
    void reset();

    // Takes ownership of a site's imitation and adds its routes.
    template <typename Pages>
    Pages& install(std::unique_ptr<Pages> pages)
    {
        Pages& installed = *pages;
        installed.addRoutes(*this);
        std::lock_guard guard(mutex_);
        sites_.push_back(std::move(pages));
        return installed;
    }
    // The installed imitation of the given type.
    template <typename Pages>
    Pages& site()
    {
        std::lock_guard guard(mutex_);
        for (const auto& pages : sites_)
            if (auto* found = dynamic_cast<Pages*>(pages.get()))
                return *found;
        throw std::logic_error("site pages not installed");
    }

    std::unique_lock<std::mutex> lock() const { return std::unique_lock(mutex_); }

private:
    struct Route {
        std::string method;
        std::regex pattern;
        Handler handler;
        Accepts accepts;  // empty: every matching request
    };
    struct Page {
        std::string body;
        int status;
        std::string contentType;
    };

    void dispatch(const httplib::Request& request, httplib::Response& response);
    // dispatch's work under the lock: logs the request and answers it.
    void answer(const httplib::Request& request, httplib::Response& response);
    void addControlRoutes();
    void resetLocked();
    std::string logText() const;

    httplib::Server server_;
    std::thread thread_;
    std::atomic<bool> listenEnded_ = false;
    int port_ = -1;

    mutable std::mutex mutex_;
    std::vector<Route> routes_;
    std::map<std::string, Page> pages_;
    std::multiset<std::string> droppedAnswers_;
    std::vector<LoggedRequest> log_;
    std::vector<std::unique_ptr<SitePages>> sites_;
};

// Parses "a=1; b=2" into its name-value pairs.
std::map<std::string, std::string> parseCookies(const std::string& header);

}  // namespace vendelo::sandbox
