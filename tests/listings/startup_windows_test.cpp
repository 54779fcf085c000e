/*
 * Runs the real start-up windows from StartedProgram through submission runs and editors that
 * overlap with changes made while a site exchange is under way. WaitingSubmitter stands in for the
 * eBay submitter: it records each title it is handed, calls a test hook while it "waits", and then
 * writes an item number derived from that title into the handed-over recordset. The helpers add a
 * listing straight to the Auctions table, select a grid row by its column-0 text, and read a grid
 * column. The tests check that a run keeps its own rows through sorting and refreshes, that saving
 * a deleted listing keeps the input, and that ending the program with unsaved editor work asks
 * once.
 */
#include "editor/listing_editor_window.h"
#include "started_program.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <functional>
#include <utility>

using namespace vendelo;
using namespace vendelo::testing;
using views::View;

namespace {

// Stands for the eBay adapter: while it "waits for the site" the test acts on the windows, then
// it stores an item number made from the title the listing had when it was handed over.
class WaitingSubmitter : public ListingSubmitter {
public:
    // The title is read before the hook runs, so the item number always reflects the row that was
    // handed over, even if the hook sorts or refreshes the view.
    int submit(db::Recordset& listing) override
    {
        const QString title = listing.value(QStringLiteral("title")).toText();
        submitted << title;
        // The hook is optional, and when it is empty submit only records the title and writes the
        // item number.
        if (whileWaiting)
            whileWaiting(title);
        // Writes the item number through the recordset it was given. For example, "Bravo" gets
        // "N-Bravo", which the tests later look for in the database.
        listing.edit();
        listing.setValue(QStringLiteral("ItemNumber"), QStringLiteral("N-") + title);
        EXPECT_FALSE(listing.update().failed()) << title.toStdString();
        return 1;
    }
    QStringList submitted;
    std::function<void(const QString&)> whileWaiting;
};

QPushButton* button(FRMmain& main, const char* name) { return main.findChild<QPushButton*>(QString::fromLatin1(name)); }

QStringList gridTitles(FRMmain& main, View view, int titleColumn)
{
    QStringList titles;
    const QAbstractItemModel* m = main.grid(view)->model();
    for (int r = 0; r < m->rowCount(); ++r)
        titles << m->index(r, titleColumn).data().toString();
    return titles;
}

void selectRow(FRMmain& main, View view, const QString& title)
{
    main.SSTab1->setCurrentIndex(int(view));
    // indexOf returns -1 for a title that is not shown, and the assert then ends the helper before
    // any click.
    const int row = int(gridTitles(main, view, 0).indexOf(title));
    ASSERT_GE(row, 0) << title.toStdString();
    QTableView* grid = main.grid(view);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, 0)).center());
}

// Adds an open listing on site 0 with a starting price of 10. The extra fields are set afterwards,
// so they can also override these defaults.
void addNewListing(db::Database& database, const QString& title, const QList<QPair<QString, db::Value>>& fields = {})
{
    db::Recordset r = database.openTable(QStringLiteral("Auctions"));
    r.addNew();
    r.setValue(QStringLiteral("site"), 0);
    r.setValue(QStringLiteral("title"), title);
    r.setValue(QStringLiteral("closed"), false);
    r.setValue(QStringLiteral("startingprice"), Currency::fromWhole(10));
    for (const auto& [name, value] : fields)
        r.setValue(name, value);
    ASSERT_FALSE(r.update().failed());
}

}  // namespace

TEST(StartupWindows, SubmitAllKeepsItsOwnRowsWhileTheViewIsSortedAndRefreshedMidRun)
{
    StartedProgram program;
    db::Database& database = *program.world.state.database;
    // Three more site-0 listings are added beside the fixture's rows, and the refresh below puts
    // them into the grid.
    for (const char* title : {"Delta", "Bravo", "Charlie"})
        addNewListing(database, QString::fromLatin1(title));
    program.world.state.credentials[size_t(Site::EBay)] = {QStringLiteral("seller"), QStringLiteral("pw")};
    RecordSource& newListings = program.main.views().source(View::NewListings);
    newListings.refresh();
    // The view's order before the run, which the run is expected to follow and to keep showing
    // while it waits.
    const QStringList before = gridTitles(program.main, View::NewListings, 0);

    WaitingSubmitter ebay;
    program.windows.setSubmitter(Site::EBay, &ebay);
    QStringList enabledWhileWaiting;
    QStringList shownWhileWaiting;
    bool acted = false;
    ebay.whileWaiting = [&](const QString& title) {
        // Acts once only, while Bravo is waiting. std::exchange returns the old flag and sets it,
        // so any later call returns at once.
        if (title != QLatin1String("Bravo") || std::exchange(acted, true))
            return;
        for (const char* name : {"CMDsubmitAll", "CMDsubmitOne", "CMDaddItem", "CMDeditItem", "CMDdeleteListing"})
            if (button(program.main, name)->isEnabled())
                enabledWhileWaiting << QString::fromLatin1(name);
        // The seller sorts New Listings by title, and an editor adds a listing that sorts first.
        program.main.findChild<QAction*>(QStringLiteral("mnuOrderTitle"))->trigger();
        addNewListing(database, QStringLiteral("Added meanwhile"));
        newListings.refresh();
        shownWhileWaiting = gridTitles(program.main, View::NewListings, 0);
    };

    program.main.SSTab1->setCurrentIndex(int(View::NewListings));
    QTest::mouseClick(button(program.main, "CMDsubmitAll"), Qt::LeftButton);

    // While a listing waits, none of these five buttons may be enabled.
    EXPECT_TRUE(enabledWhileWaiting.isEmpty()) << enabledWhileWaiting.join(u' ').toStdString();
    // Neither the new order nor the refresh changed what the grid showed during the run.
    EXPECT_EQ(shownWhileWaiting, before);
    // Every eBay listing of the start went out once, in the view's order, each answer in its own row.
    QStringList expected;
    // Kettle is on site 7, so the eBay submitter never sees it. All other titles are expected in
    // the order the view had before the run.
    for (const QString& title : before)
        if (title != QLatin1String("Kettle"))  // site 7: left alone
            expected << title;
    EXPECT_EQ(ebay.submitted, expected);
    // The listing added during the run was never sent and has no item number. Every listing that
    // was sent carries "N-" plus its title.
    for (db::Recordset r = database.openSql(QStringLiteral("SELECT title, ItemNumber FROM Auctions WHERE site = 0 AND closed = No "
                                                           "AND title <> 'Camera'"));
         !r.eof(); r.moveNext()) {
        const QString title = r.value(0).toText();
        const db::Value item = r.value(1);
        if (title == QLatin1String("Added meanwhile"))
            EXPECT_TRUE(item.isNull());
        else
            EXPECT_EQ(item.toText(), QStringLiteral("N-") + title);
    }
    // After the run the views show where the listings went, in the order chosen during the run.
    EXPECT_EQ(gridTitles(program.main, View::NewListings, 0), (QStringList{"Added meanwhile", "Kettle"}));
    const QStringList running = gridTitles(program.main, View::CurrentAuctions, 1);
    for (const QString& title : expected)
        EXPECT_TRUE(running.contains(title)) << title.toStdString();
    // No refresh is held back after the run, and the submit button is enabled again.
    EXPECT_FALSE(newListings.refreshesHeld());
    EXPECT_TRUE(button(program.main, "CMDsubmitAll")->isEnabled());
}

TEST(StartupWindows, SubmitOneSendsTheSelectedListingEvenWhenTheViewIsRefreshedMidRun)
{
    StartedProgram program;
    db::Database& database = *program.world.state.database;
    addNewListing(database, QStringLiteral("Bravo"));
    program.world.state.credentials[size_t(Site::EBay)] = {QStringLiteral("seller"), QStringLiteral("pw")};
    program.main.views().source(View::NewListings).refresh();
    WaitingSubmitter ebay;
    program.windows.setSubmitter(Site::EBay, &ebay);
    bool acted = false;
    // Adds a listing and refreshes the view only once, while Bravo waits.
    ebay.whileWaiting = [&](const QString&) {
        if (std::exchange(acted, true))
            return;
        addNewListing(database, QStringLiteral("Added meanwhile"));
        program.main.views().source(View::NewListings).refresh();
    };

    selectRow(program.main, View::NewListings, QStringLiteral("Bravo"));
    QTest::mouseClick(button(program.main, "CMDsubmitOne"), Qt::LeftButton);

    // Only the selected Bravo row is sent, and it is the row that receives the item number. The
    // listing added meanwhile stays without one.
    EXPECT_EQ(ebay.submitted, QStringList{QStringLiteral("Bravo")});
    EXPECT_EQ(database.openSql(QStringLiteral("SELECT ItemNumber FROM Auctions WHERE title = 'Bravo'")).value(0).toText(),
              QStringLiteral("N-Bravo"));
    EXPECT_TRUE(database.openSql(QStringLiteral("SELECT ItemNumber FROM Auctions WHERE title = 'Added meanwhile'")).value(0).isNull());
}

TEST(StartupWindows, SavingAListingDeletedMeanwhileSaysItCouldNotBeSavedAndKeepsTheInput)
{
    StartedProgram program;
    db::Database& database = *program.world.state.database;
    // Looks up the Cameras category id, so the listing added below has a valid category.
    const qint64 cameras =
        database.openSql(QStringLiteral("SELECT id FROM eBayCategories WHERE name = 'Cameras'")).value(0).toLong();
    addNewListing(database, QStringLiteral("Complete"),
                  {{QStringLiteral("itemlocation"), "Ohio"}, {QStringLiteral("description"), "d"},
                   {QStringLiteral("length"), 7}, {QStringLiteral("Category"), cameras}});
    program.main.views().source(View::NewListings).refresh();

    selectRow(program.main, View::NewListings, QStringLiteral("Complete"));
    // Editing the selected listing opens editor 2. The listing is then deleted from the main
    // window while the editor stays open.
    QTest::mouseClick(button(program.main, "CMDeditItem"), Qt::LeftButton);
    FRMAddAuctions& editor = program.windows.editor(2);
    ASSERT_TRUE(editor.isVisible());
    program.world.ui.yesNoAnswers = {true};
    QTest::mouseClick(button(program.main, "CMDdeleteListing"), Qt::LeftButton);
    ASSERT_EQ(database.openSql(QStringLiteral("SELECT count(*) FROM Auctions WHERE title = 'Complete'")).value(0).toLong(), 0);

    auto* title = editor.findChild<QLineEdit*>(QStringLiteral("TXTtitle"));
    title->setText(QStringLiteral("Complete, edited"));
    QTest::mouseClick(editor.findChild<QPushButton*>(QStringLiteral("CMDsaveChanges")), Qt::LeftButton);

    // Saving reports a single message that starts with the could-not-save line and its "\r\n". The
    // editor stays open with the typed title, and no row with that title is written back.
    ASSERT_EQ(program.messages().size(), 1);
    EXPECT_TRUE(program.messages()[0].startsWith(QStringLiteral("The listing could not be saved.\r\n")))
        << program.messages()[0].toStdString();
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(title->text(), QStringLiteral("Complete, edited"));
    EXPECT_EQ(database.openSql(QStringLiteral("SELECT count(*) FROM Auctions WHERE title LIKE 'Complete%'")).value(0).toLong(), 0);
    program.windows.closeAll();
}

TEST(StartupWindows, EndingTheProgramWithUnsavedEditorWorkAsksOnceAndEndsOnlyOnYes)
{
    // Each case sets whether a title was typed, whether the program is ended from the Exit item or
    // the frame, the scripted answers, how many unsaved-work questions to expect, and whether the
    // program should end.
    struct Case {
        const char* name;
        bool typed;
        bool byMenu;
        QList<bool> answers;
        int questions;
        bool ends;
    };
    const Case cases[] = {
        {"unsaved, Exit, No", true, true, {false}, 1, false},
        {"unsaved, frame, No", true, false, {false}, 1, false},
        {"unsaved, Exit, Yes", true, true, {true}, 1, true},
        {"editor open without changes", false, true, {}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartedProgram program;
        program.main.SSTab1->setCurrentIndex(int(View::NewListings));
        QTest::mouseClick(button(program.main, "CMDaddItem"), Qt::LeftButton);
        FRMAddAuctions& editor = program.windows.editor(1);
        ASSERT_TRUE(editor.isVisible());
        if (c.typed)
            QTest::keyClicks(editor.findChild<QLineEdit*>(QStringLiteral("TXTtitle")), QStringLiteral("Half-typed"));
        program.world.ui.yesNoAnswers = c.answers;
        QSignalSpy ending(&program.main, &FRMmain::programEnding);

        if (c.byMenu)
            program.main.findChild<QAction*>(QStringLiteral("mnuExit"))->trigger();
        else
            program.main.close();

        // The unsaved-work question is asked exactly as many times as the case expects: once with
        // typed work, never without.
        EXPECT_EQ(program.world.ui.questions,
                  QStringList(c.questions, QString::fromLatin1(FRMmain::kUnsavedWorkQuestion)));
        EXPECT_EQ(ending.count(), c.ends ? 1 : 0);
        EXPECT_EQ(program.main.isVisible(), !c.ends);
        EXPECT_TRUE(editor.isVisible());  // start-up closes the editors once the program ends
        // The editors are closed here, so the next case starts with a new program and hidden
        // editors.
        program.windows.closeAll();
    }
}
