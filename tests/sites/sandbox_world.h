#pragma once

#include "core/app_state.h"
#include "core/browser.h"
#include "core/db/recordset.h"
#include "core/web_transport.h"
#include "listings/listing_views.h"
#include "sandbox/sandbox.h"
#include "sites/site_adapter.h"
#include "support/fake_browser_launcher.h"
#include "support/fake_user_interface.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>

namespace vendelo::testing {

class ScriptedProgress : public SubmissionProgress {
public:
    void start() override { stop = false; }
    void setAction(const QString& text) override { action = text; }
    void setTitle(const QString& text) override { title = text; }
    bool stopRequested() const override { return stop; }
    void finish() override {}
    bool stop = false;
    QString action;
    QString title;
};

// A program folder with an upgraded database whose site hosts point at a sandbox on loopback,
// a scripted user and browser, and a clock the test sets.
struct SandboxWorld {
    TestFolder folder;
    AppState state;
    FakeUserInterface ui;
    FakeBrowserLauncher launcher;
    Browser browser{folder.path(), launcher, ui};
    // The sandbox outlives the transport: a connection the client keeps open would hold the
    // sandbox's stop for its keep-alive time.
    sandbox::Sandbox sandbox;
    WebTransport transport;
    ScriptedProgress progress;
    QDateTime clock = QDateTime(QDate(2003, 5, 1), QTime(14, 15, 16));
    SiteServices services{state, transport, ui, browser, [this] { return clock; }};

    SandboxWorld()
    {
        state.appFolder = folder.path();
        state.databasePath = folder.databasePath();
        state.database = openUpgraded(folder);
        EXPECT_GT(sandbox.start(), 0);
        const QString host = QString::fromStdString(sandbox.host());
        for (const char* setting : {Settings::kEbayListingHost, Settings::kEbayItemHost, Settings::kEbayServicesHost,
                                    Settings::kUAuctionHost, Settings::kAmazonSignInHost, Settings::kAmazonAuctionsHost,
                                    Settings::kShoporiumHost})
            state.settings.set(QString::fromLatin1(setting), host);
    }

    db::Database& database() { return *state.database; }

    // Adds a category row and returns its id.
    qint64 addCategory(const QString& table, const QString& name, const QString& number, qint64 parent)
    {
        db::Recordset rows = database().openTable(table);
        rows.addNew();
        rows.setValue(QStringLiteral("name"), name);
        rows.setValue(QStringLiteral("number"), number);
        rows.setValue(QStringLiteral("parent"), parent);
        rows.setValue(QStringLiteral("isRoot"), parent == 0);
        rows.setValue(QStringLiteral("isLeaf"), parent != 0);
        EXPECT_FALSE(rows.update().failed());
        db::Recordset added = database().openSql(QStringLiteral("SELECT id FROM %1 WHERE name = ?").arg(table), {{{}, name}});
        return added.value(QStringLiteral("id")).toLong();
    }

    // Adds a new listing with the editor's fields; unnamed fields keep the defaults of the table.
    void addListing(const QList<QPair<QString, db::Value>>& fields)
    {
        db::Recordset rows = database().openTable(QStringLiteral("Auctions"));
        rows.addNew();
        rows.setValue(QStringLiteral("closed"), false);
        rows.setValue(QStringLiteral("fixed"), false);
        for (const auto& [name, value] : fields)
            EXPECT_TRUE(rows.setValue(name, value)) << name.toStdString();
        EXPECT_FALSE(rows.update().failed());
    }

    // A view's record set as the main window shows it; the first row is current.
    db::Recordset view(views::View which)
    {
        return database().openSql(views::selectSql(which, views::SortOrder::Title, state.closingTime));
    }

    std::vector<sandbox::LoggedRequest> requestsTo(const std::string& path) const
    {
        std::vector<sandbox::LoggedRequest> found;
        for (const auto& request : sandbox.requests())
            if (request.path == path)
                found.push_back(request);
        return found;
    }

    QStringList messages() const
    {
        QStringList texts;
        for (const auto& m : ui.messages)
            texts << m.text;
        return texts;
    }

    template <typename Pages>
    Pages& site()
    {
        return sandbox.site<Pages>();
    }
};

}  // namespace vendelo::testing
