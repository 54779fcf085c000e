#pragma once

#include "sites/site_adapter.h"

#include <functional>

namespace vendelo {

struct StatusUpdateServices {
    AppState& state;
    WebTransport& transport;
    UserInterface& ui;
    // Amazon's status reading; null leaves Amazon listings alone.
    ListingStatusReader* amazon = nullptr;
    // Disables (false) and enables again (true) the commands on running listings while the run
    // waits for the sites.
    std::function<void(bool)> setCommandsEnabled = [](bool) {};
    // Refreshes the running, sold and unsold views, whose rows the run moved.
    std::function<void()> refreshViews = [] {};
};

// "Update Auctions": reads every running listing's page on its site and stores price, bids, high
// bidder or the Dutch bidder list, and whether it has closed. eBay and uAuction pages are read
// here, Amazon's through its adapter; shop items are not read. A site that does not answer is
// left alone for the rest of the run. Each changed listing is written on its own; a listing
// whose page cannot be read is left as it was.
class StatusUpdateRun {
public:
    explicit StatusUpdateRun(StatusUpdateServices services) : s_(std::move(services)) {}

    // Works on its own copy of the running view's record set, so a refresh of the view while the
    // run waits for a site cannot move it. With no running listing it does nothing at all.
    void run(const db::Recordset& runningView);

private:
    // Each returns false when its site is to be left alone for the rest of the run.
    bool readEbay(db::Recordset& listing);
    bool readUAuction(db::Recordset& listing);

    StatusUpdateServices s_;
};

}  // namespace vendelo
