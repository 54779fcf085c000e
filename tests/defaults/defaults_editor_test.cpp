/*
 * Drives the defaults editor window through its modal entry method and checks what it loads from
 * the Defaults table and what it writes back. Each fixture sets up a test folder with an upgraded
 * database and adds the same three category rows to every site's category table. It also opens a
 * RecordSource over Defaults that stands in for the main window's copy. A test first stores field
 * values. runEditor then arms a step with whenModal, which runs once the editor's modal loop
 * starts. That step reads controls by object name, acts as a user would through clicks, keys and
 * list picks, and closes the window. After editDefaults returns, the test compares the table, the
 * refreshed RecordSource, the shared credentials and the fake UI's messages.
 */
#include "core/db/recordset.h"
#include "core/record_source.h"
#include "defaults/defaults_editor_window.h"
#include "editor/ui/category_tree_view.h"
#include "editor/ui/color_swatch.h"
#include "support/fake_user_interface.h"
#include "support/test_folder.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

using namespace vendelo;

namespace vendelo::db {
// Lets googletest print db::Value in failure messages: a null value prints as "Null", and any
// other value prints as its text. It sits in the db namespace so that argument-dependent lookup
// finds it.
void PrintTo(const Value& value, std::ostream* os)
{
    *os << (value.isNull() ? std::string("Null") : value.toText().toStdString());
}
}  // namespace vendelo::db

namespace {

using Fields = QList<QPair<QString, db::Value>>;
using Act = std::function<void(QWidget*)>;

// Every site's tree gets the same three rows, with ids of our own.
constexpr int kFurnishings = 30001;
// The two leaves under kFurnishings. Category cases move the stored id from one leaf to the other,
// so a save that changed nothing would show.
constexpr int kLamps = 30002;
constexpr int kChairs = 30003;

// One table per site, in the order of the (n) suffix on per-site controls: 0 is eBay, 1 uAuction,
// 2 Amazon and 3 Shoporium, as the category round trips pair them.
const char* const kCategoryTables[] = {"eBayCategories", "uAuctionCategories", "AmazonCategories", "ShoporiumCategories"};

// Acts on the modal window that the next call opens, once its event loop runs.
void whenModal(Act act)
{
    // A zero-delay single shot is only delivered when an event loop runs, which here is the modal
    // loop that the next call enters, so the window is active by then. A failed ASSERT_NE returns
    // from this lambda only, and act is skipped.
    QTimer::singleShot(0, [act] {
        QWidget* window = QApplication::activeModalWidget();
        ASSERT_NE(window, nullptr);
        act(window);
    });
}

// A missing name records a nonfatal failure carrying that name and still returns nullptr, so the
// test goes on to its next check.
template <typename W = QWidget>
W* child(QWidget* window, const QString& name)
{
    W* w = window->findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name.toStdString();
    return w;
}

// Brings the tab holding a control to the front, as a user would before using it.
QWidget* onItsTab(QWidget* window, const QString& name)
{
    QWidget* w = child(window, name);
    // Windows without "SSTab1", such as the colour picker, get the control back unchanged.
    // Otherwise the tab whose page contains the control becomes current, so the control is visible
    // and can take clicks and keys.
    if (auto* tabs = window->findChild<QTabWidget*>("SSTab1"))
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->widget(i)->isAncestorOf(w))
                tabs->setCurrentIndex(i);
    return w;
}

// What a control shows, as one text.
QString shown(QWidget* window, const QString& name)
{
    // Checks widget types in this order. QAbstractButton covers both check boxes and option
    // buttons, which read as "checked" or "unchecked". A swatch's colour is printed in hex without
    // leading zeros, so 0x00FF00 reads "ff00". Any other type records a failure and reads as an
    // empty string.
    QWidget* w = child(window, name);
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* e = qobject_cast<QPlainTextEdit*>(w))
        return e->toPlainText();
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentText();
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return b->isChecked() ? "checked" : "unchecked";
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text();
    if (auto* s = qobject_cast<ColorSwatch*>(w))
        return QString::number(s->color(), 16);
    ADD_FAILURE() << "no reading for " << name.toStdString();
    return {};
}

void click(QWidget* window, const QString& name)
{
    QWidget* w = onItsTab(window, name);
    // A check box or option button answers on its mark and caption, not on the empty rest.
    const bool marked = qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w);
    // A default QPoint makes QTest click the widget's centre. For a 20-pixel-high check box, the
    // click lands at (6, 10), on the mark.
    QTest::mouseClick(w, Qt::LeftButton, {}, marked ? QPoint(6, w->height() / 2) : QPoint());
}

Act typeInto(const QString& name, const QString& text)
{
    // Selecting everything first makes the typed text replace the old contents rather than append
    // to them. Typing key by key goes through the box's own length limit and change handlers,
    // which the 28-character test and the credential tests depend on. Any box that isn't a
    // QLineEdit is taken to be a QPlainTextEdit.
    return [=](QWidget* d) {
        QWidget* box = onItsTab(d, name);
        if (auto* e = qobject_cast<QLineEdit*>(box))
            e->selectAll();
        else
            qobject_cast<QPlainTextEdit*>(box)->selectAll();
        QTest::keyClicks(box, text);
    };
}

Act pick(const QString& name, int position)
{
    // setCurrentIndex alone emits currentIndexChanged but not activated, which Qt raises only for
    // user choices. Emitting activated by hand makes handlers tied to either signal run, just as a
    // real pick would.
    return [=](QWidget* d) {
        auto* list = qobject_cast<QComboBox*>(onItsTab(d, name));
        list->setCurrentIndex(position);
        Q_EMIT list->activated(position);
    };
}

// Wraps click as an Act, so a click can sit in a case table as the user's change.
Act clickOn(const QString& name) { return [=](QWidget* d) { click(d, name); }; }

void clickNode(QWidget* window, const QString& treeName, const QString& text)
{
    // The search is recursive and must find exactly one item; otherwise the failed ASSERT returns
    // without clicking. The parent is expanded and the item scrolled into view because a collapsed
    // or off-screen item has no usable visual rect to click.
    auto* tree = qobject_cast<QTreeWidget*>(onItsTab(window, treeName));
    const QList<QTreeWidgetItem*> found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    if (found[0]->parent())
        found[0]->parent()->setExpanded(true);
    tree->scrollToItem(found[0]);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(found[0]).center());
}

Act chooseNode(const QString& treeName, const QString& text)
{
    return [=](QWidget* d) { clickNode(d, treeName, text); };
}

// Opens the colour picker from a swatch and picks one of its ready-made colours.
Act pickColor(const QString& swatch, int readyMade)
{
    // The step is armed before the swatch is clicked, because that click opens the picker modally
    // and does not return until it closes. The armed step then picks the ready-made colour
    // Picture1(n) and presses OK inside the picker's own loop.
    return [=](QWidget* d) {
        whenModal([readyMade](QWidget* picker) {
            click(picker, QStringLiteral("Picture1(%1)").arg(readyMade));
            click(picker, "cmdOK");
        });
        click(d, swatch);
    };
}

// Each test gets a fresh folder and database, so rows stored in one test never reach another.
// Cases inside a single test do share them.
class DefaultsEditorTest : public ::testing::Test {
protected:
    DefaultsEditorTest()
    {
        // The paths are set and the database is opened before any category rows are added. The
        // RecordSource is opened and refreshed last, so it sees the row as the test starts.
        state.appFolder = folder.path();
        state.databasePath = folder.databasePath();
        state.database = vendelo::testing::openUpgraded(folder);
        for (const char* table : kCategoryTables) {
            // One root row with parent 0 that is not a leaf, and two leaf rows under it. The same
            // ids go into every site's table.
            addCategory(table, kFurnishings, "Test Furnishings", true, 0, false);
            addCategory(table, kLamps, "Brass Lamps", false, kFurnishings, true);
            addCategory(table, kChairs, "Oak Chairs", false, kFurnishings, true);
        }
        mainDefaults = std::make_unique<RecordSource>(*state.database, "DATdefaults");
        mainDefaults->setRecordSource("Defaults");
        mainDefaults->refresh();
    }

    void addCategory(const char* table, int id, const char* name, bool root, int parent, bool leaf)
    {
        // Appends one row per call. A failed update is fatal for this helper only: it returns, and
        // the caller carries on.
        db::Recordset rows = state.database->openTable(table);
        rows.addNew();
        rows.setValue("id", id);
        rows.setValue("name", name);
        rows.setValue("isRoot", root);
        rows.setValue("parent", parent);
        rows.setValue("isLeaf", leaf);
        ASSERT_FALSE(rows.update().failed());
    }

    void store(const Fields& fields)
    {
        // Edits the first row of Defaults, which must already exist. Each later call writes on top
        // of what earlier calls and saves left. A field name the table doesn't have fails
        // setValue, which names that field.
        db::Recordset row = state.database->openTable("Defaults");
        ASSERT_FALSE(row.eof());
        row.edit();
        for (const auto& [field, value] : fields)
            ASSERT_TRUE(row.setValue(field, value)) << field.toStdString();
        ASSERT_FALSE(row.update().failed());
    }

    // Reopens the table on each call, so the value comes from the database and not from a
    // recordset held since an earlier read.
    db::Value stored(const QString& field) { return state.database->openTable("Defaults").value(field); }

    QList<db::Value> storedRow()
    {
        // Reads every column by position, so two reads can be compared whole, including columns
        // that no case names.
        db::Recordset row = state.database->openTable("Defaults");
        QList<db::Value> values;
        for (int i = 0; i < row.fieldCount(); ++i)
            values << row.value(i);
        return values;
    }

    // Opens the editor through its entry method; `act` runs while it is shown modally and must
    // close it.
    bool runEditor(const Act& act)
    {
        // The step is armed first, since editDefaults blocks in its modal loop until the step
        // closes the window.
        whenModal(act);
        FRMeditDefaults editor(state, ui, *mainDefaults);
        // A step that failed to close the window must not hang the test program.
        QTimer guard;
        guard.setSingleShot(true);
        // The guard uses the editor as its connection context, so it is dropped along with the
        // editor. After 10 seconds it closes any inner modal window, such as a colour picker,
        // before it rejects the editor, because the inner window's loop would otherwise keep the
        // editor's loop from returning.
        QObject::connect(&guard, &QTimer::timeout, &editor, [&editor] {
            ADD_FAILURE() << "the editor was left open";
            if (QWidget* inner = QApplication::activeModalWidget(); inner && inner != &editor)
                inner->close();
            editor.reject();
        });
        guard.start(10000);
        // The tests expect true after OK, and false after Cancel or closing the frame.
        return editor.editDefaults();
    }

    void setAllCredentials()
    {
        // Site n gets "user<n>" and "secret<n>". uAuction, at index 1, therefore holds "secret1",
        // which the credential tests check for.
        for (int site = 0; site < kSiteCount; ++site)
            state.credentials[size_t(site)] = {QStringLiteral("user%1").arg(site), QStringLiteral("secret%1").arg(site)};
    }

    vendelo::testing::TestFolder folder;
    AppState state;
    vendelo::testing::FakeUserInterface ui;
    std::unique_ptr<RecordSource> mainDefaults;
};

struct RoundTrip {
    // The label shown by SCOPED_TRACE when this case fails.
    const char* name;
    Fields stored;       // on top of the shipped row
    // The object name that shown reads right after loading.
    const char* control;
    QString shows;       // what the control shows after loading
    Act act;             // the user's change
    Fields saved;        // what OK writes
};

// Each case stores values, reads one control, makes one change and presses OK. For the duration
// lists, the stored number is the list position: eBay's 3, 5, 7, 10 put "7 Days" at position 2,
// and uAuction's list of 2 to 14 puts it at position 5. Amazon's 14 Days sits at position 3.
QList<RoundTrip> roundTrips()
{
    const db::Value Null;
    // For both country lists and the region list, the stored value is the list position plus one:
    // picking position 1 saves 2. payment holds one bit per check box, so 5 is boxes 0 and 2, and
    // clearing box 2 leaves 1. shipping holds the index of the chosen option.
    return {
        {"title", {{"title", "Brass lamp"}}, "txtTitle", "Brass lamp", typeInto("txtTitle", "Oak chair"), {{"title", "Oak chair"}}},
        {"pictureurl", {{"pictureurl", "www.example.com/lamp.jpg"}}, "txtPictureURL", "www.example.com/lamp.jpg",
         typeInto("txtPictureURL", "pics.example.com/chair.jpg"), {{"pictureurl", "pics.example.com/chair.jpg"}}},
        {"itemlocation", {{"itemlocation", "Springfield, IL"}}, "txtItemLocation", "Springfield, IL",
         typeInto("txtItemLocation", "Portland, OR"), {{"itemlocation", "Portland, OR"}}},
        {"description", {{"description", "A fine lamp."}}, "txtDescription", "A fine lamp.",
         typeInto("txtDescription", "A sturdy chair."), {{"description", "A sturdy chair."}}},
        {"previewpictures", {{"previewpictures", true}}, "chkPreviewPictures", "checked", clickOn("chkPreviewPictures"),
         {{"previewpictures", false}}},
        {"ebayUserName kept with its spaces", {{"ebayUserName", " lampseller "}}, "txtEmail(0)", " lampseller ",
         typeInto("txtEmail(0)", "chairseller "), {{"ebayUserName", "chairseller "}}},
        {"uAuctionUserName", {{"uAuctionUserName", "lamps@example.com"}}, "txtEmail(1)", "lamps@example.com",
         typeInto("txtEmail(1)", "chairs@example.com"), {{"uAuctionUserName", "chairs@example.com"}}},
        {"amazonUserName", {{"amazonUserName", "lamps@example.org"}}, "txtEmail(2)", "lamps@example.org",
         typeInto("txtEmail(2)", "chairs@example.org"), {{"amazonUserName", "chairs@example.org"}}},
        {"shoporiumUserName", {{"shoporiumUserName", "lamps@example.net"}}, "txtEmail(3)", "lamps@example.net",
         typeInto("txtEmail(3)", "chairs@example.net"), {{"shoporiumUserName", "chairs@example.net"}}},
        {"ebayLength", {{"ebayLength", 2}}, "cmbAuctionLength(0)", "7 Days", pick("cmbAuctionLength(0)", 3), {{"ebayLength", 3}}},
        {"uauctionLength 5 is the entry for 7 days", {{"uauctionLength", 5}}, "cmbAuctionLength(1)", "7 Days",
         pick("cmbAuctionLength(1)", 12), {{"uauctionLength", 12}}},
        {"amazonLength", {{"amazonLength", 3}}, "cmbAuctionLength(2)", "14 Days", pick("cmbAuctionLength(2)", 0), {{"amazonLength", 0}}},
        {"ebayCategory", {{"ebayCategory", kLamps}}, "LBLselected(0)", "Test Furnishings: Brass Lamps", chooseNode("trvCategories(0)", "Oak Chairs"),
         {{"ebayCategory", kChairs}}},
        {"uauctionCategory", {{"uauctionCategory", kChairs}}, "LBLselected(1)", "Test Furnishings: Oak Chairs",
         chooseNode("trvCategories(1)", "Brass Lamps"), {{"uauctionCategory", kLamps}}},
        {"amazonCategory", {{"amazonCategory", kLamps}}, "LBLselected(2)", "Test Furnishings: Brass Lamps",
         chooseNode("trvCategories(2)", "Oak Chairs"), {{"amazonCategory", kChairs}}},
        {"shoporiumCategory", {{"shoporiumCategory", kChairs}}, "LBLselected(3)", "Test Furnishings: Oak Chairs",
         chooseNode("trvCategories(3)", "Brass Lamps"), {{"shoporiumCategory", kLamps}}},
        {"country", {{"country", 3}}, "cmbEbayCountry", "United Kingdom", pick("cmbEbayCountry", 1), {{"country", 2}}},
        {"eBayRegion", {{"eBayRegion", 1}}, "cmbEbayRegion", "Do not list regionally", pick("cmbEbayRegion", 2), {{"eBayRegion", 3}}},
        {"amazoncountry", {{"amazoncountry", 2}}, "cmbAmazonCountry", "United Kingdom", pick("cmbAmazonCountry", 2),
         {{"amazoncountry", 3}}},
        {"amazonzipcode", {{"amazonzipcode", "10001"}}, "txtAmazonZipcode", "10001", typeInto("txtAmazonZipcode", "94105-1234"),
         {{"amazonzipcode", "94105-1234"}}},
        {"Template", {{"Template", 1}, {"ForeColor", 0x123456}, {"BackColor", 0x00FF00}}, "cmbTemplate", "Template 1",
         pick("cmbTemplate", 0), {{"Template", 0}, {"ForeColor", 0x123456}, {"BackColor", 0x00FF00}}},
        {"ForeColor", {{"Template", 1}, {"ForeColor", 0x123456}}, "cmdFontColor", "123456", pickColor("cmdFontColor", 17),
         {{"ForeColor", 0x0000FF}}},
        {"BackColor", {{"Template", 1}, {"BackColor", 0x00FF00}}, "cmdBackColor", "ff00", pickColor("cmdBackColor", 38),
         {{"BackColor", 0x800000}}},
        {"payment", {{"payment", 5}}, "chkPaymentMethod(2)", "checked", clickOn("chkPaymentMethod(2)"), {{"payment", 1}}},
        {"shipping", {{"shipping", 2}}, "optShippingPayment(2)", "checked", clickOn("optShippingPayment(0)"), {{"shipping", 0}}},
        {"shipinternational", {{"shipinternational", true}}, "optShipInternational(0)", "checked",
         clickOn("optShipInternational(1)"), {{"shipinternational", false}}},
        {"add_shoporium_link", {{"add_shoporium_link", true}}, "chkAddShoporiumLink", "checked", clickOn("chkAddShoporiumLink"),
         {{"add_shoporium_link", false}}},
        {"shoporium_address of a standard address", {{"shoporium_address_type", 0}, {"shoporium_address", "lampshop"}},
         "txtShoporiumAlias", "lampshop", typeInto("txtShoporiumAlias", "chairshop"),
         {{"shoporium_address_type", 0}, {"shoporium_address", "chairshop"}}},
        {"a custom domain switched to the standard address",
         {{"shoporium_address_type", 1}, {"shoporium_address", "lamps-online"}}, "txtShoporiumDomain", "lamps-online",
         [](QWidget* d) {
             // The option is switched to the standard address first, so the alias box is the one
             // in use. Its text is then saved along with address type 0.
             click(d, "optShoporiumLinkType(0)");
             // typeInto builds an Act, and it is called here at once on the same window.
             typeInto("txtShoporiumAlias", "chairshop")(d);
         },
         {{"shoporium_address_type", 0}, {"shoporium_address", "chairshop"}}},
        {"shoporium_shop_name", {{"shoporium_shop_name", "Lamp Corner"}}, "txtShoporiumShopName", "Lamp Corner",
         typeInto("txtShoporiumShopName", "Chair Corner"), {{"shoporium_shop_name", "Chair Corner"}}},
    };
}

}  // namespace

// Every case runs in one fixture, so each stores on top of the row left by the cases before it.
// Both the table and the main window's RecordSource must show the saved value.
TEST_F(DefaultsEditorTest, EveryFieldLoadsIntoItsControlAndSavesWhatTheUserSet)
{
    for (const RoundTrip& c : roundTrips()) {
        SCOPED_TRACE(c.name);
        store(c.stored);
        const bool saved = runEditor([&c](QWidget* d) {
            EXPECT_EQ(shown(d, c.control), c.shows);
            c.act(d);
            click(d, "CMDsaveDefaults");
        });
        EXPECT_TRUE(saved);
        for (const auto& [field, value] : c.saved) {
            EXPECT_EQ(stored(field), value) << field.toStdString();
            // The main window's DATdefaults was refreshed and sees the new value.
            EXPECT_EQ(mainDefaults->recordset().value(field), value) << field.toStdString();
        }
    }
    // Checked once after all cases: no message went to the user during any of them.
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST_F(DefaultsEditorTest, OkWithoutChangesWritesBackEveryFieldAsLoaded)
{
    // Collects each case's stored pairs once, skipping repeated pairs and the shop address pair.
    // That way the custom domain added below decides the address fields, instead of the standard
    // address case.
    Fields row;
    for (const RoundTrip& c : roundTrips())
        for (const auto& field : c.stored)
            if (!row.contains(field) && field.first != "shoporium_address_type" && field.first != "shoporium_address")
                row << field;
    // Every field of the row, the custom shop domain included.
    row << Fields{{"shoporium_address_type", 1}, {"shoporium_address", "lamps-online"}, {"Template", 1}};
    store(row);
    const QList<db::Value> before = storedRow();

    // OK with no change at all; every column, compared by position, must match what was there
    // before.
    EXPECT_TRUE(runEditor([](QWidget* d) { click(d, "CMDsaveDefaults"); }));
    EXPECT_EQ(storedRow(), before);
}

TEST_F(DefaultsEditorTest, CancelOrTheFrameKeepTheRowButNotTheCredentialsOfStoredUserNames)
{
    // Cancel and closing the frame are checked on the same stored row, one after the other.
    const std::pair<const char*, Act> closings[] = {
        {"Cancel", clickOn("CMDcancel")},
        {"frame", [](QWidget* d) { d->close(); }},
    };
    // eBay and Amazon have user names, uAuction's is empty and Shoporium's is null. Only the sites
    // with a non-empty stored name should lose their credentials.
    store({{"ebayUserName", "lampseller"}, {"uAuctionUserName", ""}, {"amazonUserName", "lamps@example.org"},
           {"shoporiumUserName", db::Value()}, {"title", "Brass lamp"}, {"payment", 5}});
    for (const auto& [name, close] : closings) {
        SCOPED_TRACE(name);
        // Both the row and the credentials are reset on each pass, so the second closing is judged
        // on its own.
        const QList<db::Value> before = storedRow();
        setAllCredentials();
        const bool saved = runEditor([close](QWidget* d) {
            // Unsaved edits to the title and payment are made first, so a closing that wrote
            // anything back would change the row.
            typeInto("txtTitle", "Oak chair")(d);
            click(d, "chkPaymentMethod(0)");
            close(d);
        });
        EXPECT_FALSE(saved);
        EXPECT_EQ(storedRow(), before);
        for (Site site : {Site::EBay, Site::Amazon}) {
            EXPECT_TRUE(state.credentialsOf(site).userName.isEmpty());
            EXPECT_TRUE(state.credentialsOf(site).password.isEmpty());
        }
        EXPECT_EQ(state.credentialsOf(Site::UAuction).password, "secret1");
        EXPECT_EQ(state.credentialsOf(Site::Shoporium).password, "secret3");
    }
}

// All four names are stored empty. Loading therefore clears no credentials, and any clearing comes
// from edits made in the box.
TEST_F(DefaultsEditorTest, EveryChangeOfAUserNameBoxForgetsThatSitesCredentials)
{
    store({{"ebayUserName", ""}, {"uAuctionUserName", ""}, {"amazonUserName", ""}, {"shoporiumUserName", ""}});
    setAllCredentials();
    runEditor([this](QWidget* d) {
        EXPECT_EQ(state.credentialsOf(Site::UAuction).password, "secret1");  // empty names cleared nothing
        typeInto("txtEmail(1)", "a")(d);
        EXPECT_TRUE(state.credentialsOf(Site::UAuction).password.isEmpty());
        EXPECT_TRUE(state.credentialsOf(Site::UAuction).userName.isEmpty());
        // Credentials are set again mid-run, so the backspace that follows shows that every edit
        // clears them, not just the first.
        state.credentialsOf(Site::UAuction) = {"again", "again"};
        QTest::keyClick(child(d, "txtEmail(1)"), Qt::Key_Backspace);
        EXPECT_TRUE(state.credentialsOf(Site::UAuction).password.isEmpty());
        for (Site other : {Site::EBay, Site::Amazon, Site::Shoporium})
            EXPECT_FALSE(state.credentialsOf(other).password.isEmpty());
        click(d, "CMDcancel");
    });
}

TEST_F(DefaultsEditorTest, NullTemplateShowsNoTemplateAndSavesBlackOnWhite)
{
    // A null Template with colours stored: the editor must hide the colour controls and save
    // template 0, black on white.
    store({{"Template", db::Value()}, {"ForeColor", 0x123456}, {"BackColor", 0x00FF00}});
    runEditor([](QWidget* d) {
        EXPECT_EQ(shown(d, "cmbTemplate"), "No Template");
        for (const char* hidden : {"fraTemplate1", "cmdBackColor", "cmdFontColor", "lblBackgroundColor", "lblFontColor"})
            EXPECT_TRUE(child(d, hidden)->isHidden()) << hidden;
        click(d, "CMDsaveDefaults");
    });
    EXPECT_EQ(stored("Template"), db::Value(0));
    EXPECT_EQ(stored("ForeColor"), db::Value(0));
    EXPECT_EQ(stored("BackColor"), db::Value(0xFFFFFF));
}

TEST_F(DefaultsEditorTest, PersonalCheckAndDiscoverFromNothingStore36)
{
    // payment 0 leaves every box unchecked. Box i stands for bit i, so boxes 2 and 5 give 4 + 32 =
    // 36.
    store({{"payment", 0}});
    runEditor([](QWidget* d) {
        const QStringList captions = {"Money Order / Cashier's Check", "C.O.D. (Collect on Delivery)", "Personal Check",
                                      "Visa / Mastercard", "American Express", "Discover", "Online Escrow"};
        for (int i = 0; i < captions.size(); ++i) {
            auto* box = child<QCheckBox>(d, QStringLiteral("chkPaymentMethod(%1)").arg(i));
            EXPECT_EQ(box->text(), captions[i]);
            EXPECT_FALSE(box->isChecked()) << i;
        }
        click(d, "chkPaymentMethod(2)");
        click(d, "chkPaymentMethod(5)");
        click(d, "CMDsaveDefaults");
    });
    EXPECT_EQ(stored("payment"), db::Value(36));
}

TEST_F(DefaultsEditorTest, DurationListsHoldEachSitesDays)
{
    runEditor([](QWidget* d) {
        // Reads each entry as "text=data", so both the caption and the number of days behind it
        // are checked.
        auto entries = [d](const char* name) {
            QStringList texts;
            auto* list = child<QComboBox>(d, name);
            for (int i = 0; i < list->count(); ++i)
                texts << list->itemText(i) + "=" + list->itemData(i).toString();
            return texts;
        };
        EXPECT_EQ(entries("cmbAuctionLength(0)"), QStringList({"3 Days=3", "5 Days=5", "7 Days=7", "10 Days=10"}));
        QStringList uAuction;
        for (int days = 2; days <= 14; ++days)
            uAuction << QStringLiteral("%1 Days=%1").arg(days);
        EXPECT_EQ(entries("cmbAuctionLength(1)"), uAuction);
        EXPECT_EQ(entries("cmbAuctionLength(2)"), QStringList({"3 Days=3", "5 Days=5", "7 Days=7", "14 Days=14"}));
        click(d, "CMDcancel");
    });
}

TEST_F(DefaultsEditorTest, ADeletedStoredCategoryOrATopLevelChoiceSavesAsNone)
{
    // 30099 is no id in the eBay table, so it loads as "None" with no highlighted node. Shoporium
    // starts on a real leaf.
    store({{"ebayCategory", 30099}, {"shoporiumCategory", kLamps}});
    runEditor([](QWidget* d) {
        EXPECT_EQ(shown(d, "LBLselected(0)"), "None");
        EXPECT_EQ(child<CategoryTreeView>(d, "trvCategories(0)")->dropHighlight(), nullptr);
        EXPECT_EQ(shown(d, "LBLselected(3)"), "Test Furnishings: Brass Lamps");
        // Clicking the root, which is not a leaf, resets the choice to "None". Both sites then
        // save 0.
        clickNode(d, "trvCategories(3)", "Test Furnishings");
        EXPECT_EQ(shown(d, "LBLselected(3)"), "None");
        click(d, "CMDsaveDefaults");
    });
    EXPECT_EQ(stored("ebayCategory"), db::Value(0));
    EXPECT_EQ(stored("shoporiumCategory"), db::Value(0));
}

TEST_F(DefaultsEditorTest, ItemLocationTakesTwentyEightTypedCharactersButKeepsALongerStoredOne)
{
    // A 45-character stored value loads whole, even though typing stops at 28 characters; 30 typed
    // characters keep 28.
    const QString stored45 = QString(45, QLatin1Char('x'));
    store({{"itemlocation", stored45}});
    runEditor([&stored45](QWidget* d) {
        EXPECT_EQ(shown(d, "txtItemLocation"), stored45);
        typeInto("txtItemLocation", QString(30, QLatin1Char('y')))(d);
        EXPECT_EQ(shown(d, "txtItemLocation"), QString(28, QLatin1Char('y')));
        click(d, "CMDcancel");
    });
}

TEST_F(DefaultsEditorTest, SevenTabsWithTheirCaptionsAndThePointerRestoredAfterLoading)
{
    runEditor([this](QWidget* d) {
        // The busy pointer raised for loading must already be undone by the time the modal step
        // runs.
        EXPECT_EQ(ui.busyDepth, 0);
        EXPECT_EQ(d->windowTitle(), "Edit Defaults");
        auto* tabs = child<QTabWidget>(d, "SSTab1");
        QStringList captions;
        for (int i = 0; i < tabs->count(); ++i)
            captions << tabs->tabText(i);
        EXPECT_EQ(captions, QStringList({"General", "eBay", "uAuction", "Amazon", "Shoporium", "Templates", "Payment / Shipping"}));
        EXPECT_EQ(child<QPushButton>(d, "CMDsaveDefaults")->text(), "OK");
        EXPECT_EQ(child<QPushButton>(d, "CMDcancel")->text(), "Cancel");
        click(d, "CMDcancel");
    });
}

TEST_F(DefaultsEditorTest, TheDescriptionIsSavedAsStoredWithItsLineEndsAndNoBreakSpaces)
{
    // A no-break space and CRLF line ends must come back unchanged after a plain OK.
    const QString description = QStringLiteral("<p>Brass\u00A0lamp</p>\r\n\r\nWorks.");
    store({{"description", description}});
    EXPECT_TRUE(runEditor([](QWidget* d) { click(d, "CMDsaveDefaults"); }));
    EXPECT_EQ(stored("description"), db::Value(description));

    EXPECT_TRUE(runEditor([](QWidget* d) {
        auto* box = qobject_cast<QPlainTextEdit*>(onItsTab(d, "txtDescription"));
        box->moveCursor(QTextCursor::End);
        QTest::keyClick(box, Qt::Key_Return);
        QTest::keyClicks(box, "Boxed.");
        click(d, "CMDsaveDefaults");
    }));
    // The Return typed into the box is saved as "\r\n", like the stored line ends.
    EXPECT_EQ(stored("description"), db::Value(description + "\r\nBoxed."));
}

TEST_F(DefaultsEditorTest, TheKeyboardChoosesACategoryAndEnterLeavesTheWindowOpen)
{
    store({{"ebayCategory", 0}});
    EXPECT_TRUE(runEditor([](QWidget* d) {
        auto* tree = qobject_cast<QTreeWidget*>(onItsTab(d, "trvCategories(0)"));
        QTreeWidgetItem* branch = tree->findItems("Test Furnishings", Qt::MatchExactly).value(0);
        ASSERT_NE(branch, nullptr);
        branch->setExpanded(true);
        tree->setFocus();
        tree->setCurrentItem(branch);
        // Down moves the current item from the root to the first leaf, then to the second, and the
        // label follows each move.
        QTest::keyClick(tree, Qt::Key_Down);
        EXPECT_EQ(shown(d, "LBLselected(0)"), "Test Furnishings: Brass Lamps");
        QTest::keyClick(tree, Qt::Key_Down);
        EXPECT_EQ(shown(d, "LBLselected(0)"), "Test Furnishings: Oak Chairs");

        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
            // The choice is reset to "None" by clicking the root before each key is tried. Only
            // that key can then select the leaf, and the window must stay open afterwards.
            clickNode(d, "trvCategories(0)", "Test Furnishings");
            EXPECT_EQ(shown(d, "LBLselected(0)"), "None");
            tree->setCurrentItem(branch->child(0));
            QTest::keyClick(tree, key);
            EXPECT_EQ(shown(d, "LBLselected(0)"), "Test Furnishings: Brass Lamps") << key;
            EXPECT_TRUE(d->isVisible()) << key;
        }
        click(d, "CMDsaveDefaults");
    }));
    EXPECT_EQ(stored("ebayCategory"), db::Value(kLamps));
}

TEST_F(DefaultsEditorTest, CategoryNamesAndTheShopAddressShowAsPlainText)
{
    // Names holding markup and an ampersand must show as their literal characters, both in the
    // label and in the plain-text formats checked below.
    addCategory("eBayCategories", 30010, "<b>Tools</b> & Co", true, 0, false);
    addCategory("eBayCategories", 30011, "<i>Saws</i>", false, 30010, true);
    store({{"ebayCategory", 30011}});
    runEditor([](QWidget* d) {
        EXPECT_EQ(shown(d, "LBLselected(0)"), "<b>Tools</b> & Co: <i>Saws</i>");
        for (int site = 0; site < kSiteCount; ++site)
            EXPECT_EQ(child<QLabel>(d, QStringLiteral("LBLselected(%1)").arg(site))->textFormat(), Qt::PlainText) << site;
        EXPECT_EQ(child<QLabel>(d, "lblShoporiumAddress")->textFormat(), Qt::PlainText);
        click(d, "CMDcancel");
    });
}

// Hostile input through the boxes is saved as given, cut only by a box's typing limit.
TEST_F(DefaultsEditorTest, BadInputIsSavedAsGivenOrCutByTheBoxLimit)
{
    QString megabyte;
    // Adds numbered lines until the text reaches at least 1 << 20 = 1,048,576 characters.
    for (int line = 0; megabyte.size() < (1 << 20); ++line)
        megabyte += QStringLiteral("Line %1 of a very long description, with <b>markup</b> & more.\r\n").arg(line);
    const QString nul = QStringLiteral("Brass") + QChar(0) + QStringLiteral("lamp");
    const QString outsideCodePage = QStringLiteral("Lamp \u0101\u4E2D\U0001F600 \u20AC");  // ā中😀 and a Euro sign
    // Sets the text directly instead of typing it, so no per-key handling takes part.
    auto setText = [](const char* box, const QString& text) -> Act {
        return [=](QWidget* d) {
            QWidget* w = onItsTab(d, box);
            if (auto* e = qobject_cast<QLineEdit*>(w))
                e->setText(text);
            else
                qobject_cast<QPlainTextEdit*>(w)->setPlainText(text);
        };
    };
    // Pasting through the clipboard replaces the selection. The expected values show a
    // 300-character paste cut to 45 characters in the title and 28 in the location.
    auto paste = [](const char* box, const QString& text) -> Act {
        return [=](QWidget* d) {
            auto* e = qobject_cast<QLineEdit*>(onItsTab(d, box));
            QApplication::clipboard()->setText(text);
            e->setFocus();
            e->selectAll();
            e->paste();
        };
    };
    const struct {
        const char* name;
        Act act;
        const char* field;
        QString saved;
    } cases[] = {
        {"1 MB description", setText("txtDescription", megabyte), "description", megabyte},
        {"NUL in the title", setText("txtTitle", nul), "title", nul},
        {"NUL in the description", setText("txtDescription", nul), "description", nul},
        {"text outside Windows-1252 in the title", setText("txtTitle", outsideCodePage), "title", outsideCodePage},
        {"text outside Windows-1252 in the description", setText("txtDescription", outsideCodePage), "description", outsideCodePage},
        {"a 300-character title pasted", paste("txtTitle", QString(300, QLatin1Char('t'))), "title", QString(45, QLatin1Char('t'))},
        {"a 300-character location pasted", paste("txtItemLocation", QString(300, QLatin1Char('l'))), "itemlocation",
         QString(28, QLatin1Char('l'))},
    };
    // Each case is a separate editor run on the same fixture, and it checks only its own field.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(runEditor([&c](QWidget* d) {
            c.act(d);
            click(d, "CMDsaveDefaults");
        }));
        EXPECT_EQ(stored(c.field), db::Value(c.saved));
    }
    EXPECT_TRUE(ui.messages.isEmpty());
}
