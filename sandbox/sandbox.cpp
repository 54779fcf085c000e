#include "sandbox/sandbox.h"

#include "sandbox/site_pages.h"

#include <atomic>
#include <chrono>
#include <sstream>

namespace vendelo::sandbox {

namespace {

// cpp-httplib adds the connection's addresses to the headers; they were never sent.
bool isSentHeader(const std::string& name)
{
    // Any other header, such as Cookie or Host, is kept in the log.
    return name != "REMOTE_ADDR" && name != "REMOTE_PORT" && name != "LOCAL_ADDR" && name != "LOCAL_PORT";
}

// rfind at position 0 is a prefix test: "/control/log" matches, but "/controls" and "/x/control/"
// do not.
bool isControl(const std::string& path) { return path.rfind("/control/", 0) == 0; }

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    // For "  a b\t", first is 2 and last is 4, so the result is "a b"; a text of blanks and tabs
    // alone gives "".
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

std::string LoggedRequest::header(const std::string& name) const
{
    const auto found = headers.find(name);
    return found == headers.end() ? std::string() : found->second;
}

size_t LoggedRequest::headerCount(const std::string& name) const { return headers.count(name); }

std::map<std::string, std::string> parseCookies(const std::string& header)
{
    std::map<std::string, std::string> cookies;
    std::istringstream pairs(header);
    std::string pair;
    // Only the first '=' splits a pair, so "a=1; b=x=y; c" gives a=1 and b=x=y; "c" has no '=' and
    // is dropped. A repeated name keeps its last value.
    while (std::getline(pairs, pair, ';')) {
        const auto equals = pair.find('=');
        if (equals != std::string::npos)
            cookies[trimmed(pair.substr(0, equals))] = trimmed(pair.substr(equals + 1));
    }
    return cookies;
}

Sandbox::Sandbox()
{
    const auto toDispatch = [this](const httplib::Request& request, httplib::Response& response) {
        dispatch(request, response);
    };
    server_.Get(".*", toDispatch);
    // cpp-httplib answers a form body over 8 KiB with 413 before any handler sees it (its limit for
    // parsing forms), and a listing's description is longer: POST bodies are read here, whole.
    server_.Post(".*", [this](const httplib::Request& request, httplib::Response& response,
                              const httplib::ContentReader& read) {
        // The request arrives const with its body unread, so a copy collects the body through the
        // reader.
        httplib::Request whole = request;
        read([&whole](const char* data, size_t length) {
            whole.body.append(data, length);
            return true;
        });
        if (whole.get_header_value("Content-Type").rfind("application/x-www-form-urlencoded", 0) == 0)
            httplib::detail::parse_query_text(whole.body, whole.params);
        dispatch(whole, response);
    });
    server_.Put(".*", toDispatch);
    server_.Delete(".*", toDispatch);
    server_.Patch(".*", toDispatch);
    server_.Options(".*", toDispatch);
    // The program keeps its connection open between requests, as a browser does.
    server_.set_keep_alive_max_count(1000);
    // Headers and body go out in separate writes; without this every answer waits out the
    // client's delayed acknowledgement (some 40 ms).
    server_.set_tcp_nodelay(true);
    // cpp-httplib would share the port with any other server (SO_REUSEPORT), so a second
    // sandbox on a busy port would quietly take half of its requests; a port in use is refused.
    server_.set_socket_options([](socket_t sock) {
        int yes = 1;
        // With this hook in place, SO_REUSEADDR is the only option set, so binding a port another
        // server holds fails.
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    });
    addControlRoutes();
    installSitePages(*this);
}

Sandbox::~Sandbox() { stop(); }

int Sandbox::start(int port)
{
    static const std::string kLoopback = "127.0.0.1";
    // bind_to_any_port returns the port the system chose, or -1 on failure.
    if (port == 0)
        port_ = server_.bind_to_any_port(kLoopback);
    else
        port_ = server_.bind_to_port(kLoopback, port) ? port : -1;
    if (port_ < 0)
        return -1;
    // Cleared before the thread starts, so a loop that ended during an earlier start is not taken
    // as ending this one.
    listenEnded_ = false;
    thread_ = std::thread([this] {
        server_.listen_after_bind();
        listenEnded_ = true;
    });
    // stop() only reaches a server that has begun accepting, so start returns after that.
    while (!server_.is_running() && !listenEnded_)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The loop ended before it ever ran, so it failed to listen. The thread is joined and -1 is
    // reported.
    if (listenEnded_) {
        thread_.join();
        port_ = -1;
    }
    return port_;
}

void Sandbox::stop()
{
    // With no thread, or one that stop has already joined, there is nothing to stop, so calling
    // stop again does no harm.
    if (!thread_.joinable())
        return;
    server_.stop();
    thread_.join();
}

std::string Sandbox::host() const { return "127.0.0.1:" + std::to_string(port_); }

void Sandbox::addRoute(const std::string& method, const std::string& pathPattern, Handler handler)
{
    std::lock_guard guard(mutex_);
    // Routes are tried in the order they were added, after the control routes.
    routes_.push_back(Route{method, std::regex(pathPattern), std::move(handler), {}});
}

void Sandbox::addRoute(const std::string& method, const std::string& pathPattern, Accepts accepts, Handler handler)
{
    std::lock_guard guard(mutex_);
    routes_.push_back(Route{method, std::regex(pathPattern), std::move(handler), std::move(accepts)});
}

void Sandbox::setPage(const std::string& path, std::string body, int status, std::string contentType)
{
    std::lock_guard guard(mutex_);
    pages_[path] = Page{std::move(body), status, std::move(contentType)};
}

void Sandbox::dropNextAnswer(const std::string& target)
{
    std::lock_guard guard(mutex_);
    droppedAnswers_.insert(target);
}

std::vector<LoggedRequest> Sandbox::requests() const
{
    std::lock_guard guard(mutex_);
    return log_;
}

void Sandbox::clearLog()
{
    std::lock_guard guard(mutex_);
    log_.clear();
}

void Sandbox::reset()
{
    std::lock_guard guard(mutex_);
    resetLocked();
}

// The caller must hold mutex_. Both reset and the /control/reset route call this, and each site's
// reset runs under the lock too.
void Sandbox::resetLocked()
{
    log_.clear();
    pages_.clear();
    droppedAnswers_.clear();
    for (const auto& site : sites_)
        site->reset();
}

void Sandbox::dispatch(const httplib::Request& request, httplib::Response& response)
{
    std::lock_guard guard(mutex_);
    // droppedAnswers_ is a multiset, so each dropNextAnswer covers one request: two drops for one
    // target lose two answers.
    if (const auto dropped = droppedAnswers_.find(request.target); dropped != droppedAnswers_.end()) {
        droppedAnswers_.erase(dropped);
        // The request is still answered, so it is logged and site state changes as usual. Only the
        // answer is replaced by an empty 200.
        answer(request, response);
        response = httplib::Response();
        response.status = 200;
        return;
    }
    answer(request, response);
}

void Sandbox::answer(const httplib::Request& request, httplib::Response& response)
{
    if (!isControl(request.path)) {
        // Control requests stay out of the log, so reading /control/log does not add to it.
        LoggedRequest entry{request.method, request.target, request.path, {}, request.body, {}};
        for (const auto& [name, value] : request.headers)
            if (isSentHeader(name))
                entry.headers.emplace(name, value);
        entry.cookies = parseCookies(entry.header("Cookie"));
        log_.push_back(std::move(entry));
    }

    // A canned page is keyed by the decoded path alone. It overrides every route for any method
    // and any query at that path.
    if (const auto page = pages_.find(request.path); page != pages_.end()) {
        response.status = page->second.status;
        response.set_content(page->second.body, page->second.contentType.c_str());
        return;
    }
    // A route that matches on method and path but whose accepts declines passes the request to the
    // next route.
    for (const Route& route : routes_) {
        if (route.method == request.method && std::regex_match(request.path, route.pattern)
            && (!route.accepts || route.accepts(request))) {
            route.handler(request, response);
            return;
        }
    }
    response.status = 404;
    response.set_content("<html><body>Not Found</body></html>", "text/html");
}

void Sandbox::addControlRoutes()
{
    // These run inside dispatch, which already holds the lock.
    routes_.push_back({"GET", std::regex("/control/log"), [this](const httplib::Request&, httplib::Response& response) {
                           response.set_content(logText(), "text/plain");
                       }});
    routes_.push_back({"POST", std::regex("/control/reset"), [this](const httplib::Request&, httplib::Response& response) {
                           resetLocked();
                           response.set_content("OK", "text/plain");
                       }});
    routes_.push_back({"POST", std::regex("/control/page"), [this](const httplib::Request& request, httplib::Response& response) {
                           if (!request.has_param("path")) {
                               response.status = 400;
                               response.set_content("path missing", "text/plain");
                               return;
                           }
                           // With no status or type given, the page is served as 200 and
                           // text/html.
                           const int status = request.has_param("status") ? std::stoi(request.get_param_value("status")) : 200;
                           const std::string type = request.has_param("type") ? request.get_param_value("type") : "text/html";
                           pages_[request.get_param_value("path")] = Page{request.body, status, type};
                           response.set_content("OK", "text/plain");
                       }});
    routes_.push_back({"POST", std::regex("/control/drop"), [this](const httplib::Request& request, httplib::Response& response) {
                           if (!request.has_param("target")) {
                               response.status = 400;
                               response.set_content("target missing", "text/plain");
                               return;
                           }
                           droppedAnswers_.insert(request.get_param_value("target"));
                           response.set_content("OK", "text/plain");
                       }});
}

std::string Sandbox::logText() const
{
    std::ostringstream text;
    for (const LoggedRequest& request : log_) {
        // Each entry is the request line, its headers, a blank line, the body, and then "----" on
        // a line of its own.
        text << request.method << ' ' << request.target << '\n';
        for (const auto& [name, value] : request.headers)
            text << name << ": " << value << '\n';
        text << '\n' << request.body << "\n----\n";
    }
    return text.str();
}

}  // namespace vendelo::sandbox
