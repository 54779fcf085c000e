#pragma once

#include "core/app_state.h"
#include "core/browser.h"
#include "core/db/recordset.h"
#include "core/user_interface.h"
#include "core/web_transport.h"

#include <QDateTime>
#include <QString>
#include <functional>

namespace vendelo {

// The progress window as a run and an adapter see it.
class SubmissionProgress {
public:
    virtual ~SubmissionProgress() = default;
    // Clears the stop flag and shows the window.
    virtual void start() = 0;
    virtual void setAction(const QString& text) = 0;  // lblCaption1
    virtual void setTitle(const QString& title) = 0;  // lblCaption2
    // stopSubmitting: the user pressed Stop or closed the window.
    virtual bool stopRequested() const = 0;
    virtual void finish() = 0;
};

// What every site adapter is handed: the program's state (the database with the listings and
// the Defaults row, the settings with the sites' hosts, the session credentials), the one web
// transport, the user, the browser that shows error.htm, and the clock. A test builds exactly
// this world around a sandbox and a scripted user.
struct SiteServices {
    AppState& state;
    WebTransport& transport;
    UserInterface& ui;
    Browser& browser;
    // "Now" on the user's wall clock; tests put their own in.
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
};

// A site adapter's submit procedure: takes the record set positioned on the listing, posts it,
// and writes the site's answer into the listing through that record set. Returns non-zero when
// the run goes on with this site, zero when the site is stopped for the rest of the run.
class ListingSubmitter {
public:
    virtual ~ListingSubmitter() = default;
    virtual int submit(db::Recordset& listing) = 0;
};

// A site adapter's ending procedure: ends a running listing early, or takes a shop item out of
// the shop. The listing is a record set positioned on it; the item number is its ItemNumber as
// text. The adapter shows its own messages and writes the record only on the site's confirmation;
// the caller refreshes its views whatever happened. True when the site confirmed the ending.
class ListingEnder {
public:
    virtual ~ListingEnder() = default;
    virtual bool end(const QString& itemNumber, db::Recordset& listing) = 0;
};

// A site adapter's status reading, for the status update run: reads the running listing's page
// on its site and stores what it read through the record set positioned on the listing. False
// when the site gave no answer or its page lacked a marker; the run then reads no further
// listing of that site.
class ListingStatusReader {
public:
    virtual ~ListingStatusReader() = default;
    virtual bool readStatus(db::Recordset& listing) = 0;
};

}  // namespace vendelo
