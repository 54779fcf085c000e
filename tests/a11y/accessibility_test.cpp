// Every window as a screen reader and a keyboard-only user meet it: each focusable control has a
// name, Tab walks the controls in reading order, and a listing goes from the editor to the site
// with keys alone.

#include "../listings/started_program.h"
#include "categories/category_update_window.h"
#include "core/error_dialog.h"
#include "defaults/defaults_editor_window.h"
#include "editor/color_dialog.h"
#include "editor/listing_editor_window.h"
#include "editor/template_dialog.h"
#include "listings/about_dialog.h"
#include "listings/enter_bidder_information_prompt.h"
#include "listings/password_prompt.h"
#include "listings/status_window.h"
#include "sites/listing_details_window.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace vendelo;
using namespace vendelo::testing;

namespace {

// Roles whose own caption is their name; every other control is named by its label or by a
// name of its own (a combo box's text is its value, not its name).
bool captionIsName(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::PageTab:
    case QAccessible::MenuItem:
    case QAccessible::ButtonMenu:
        return true;
    default:
        return false;
    }
}

bool hasName(QAccessibleInterface* control)
{
    if (captionIsName(control->role()))
        return !control->text(QAccessible::Name).trimmed().isEmpty();
    if (QWidget* widget = qobject_cast<QWidget*>(control->object()); widget && !widget->accessibleName().isEmpty())
        return true;
    for (const auto& [label, relation] : control->relations(QAccessible::Label))
        if (!label->text(QAccessible::Name).trimmed().isEmpty())
            return true;
    return false;
}

QString describe(QAccessibleInterface* control)
{
    const QObject* object = control->object();
    return (object ? object->objectName() : QStringLiteral("?")) + QStringLiteral(" (role ") + QString::number(control->role()) + u')';
}

// Walks the accessible tree below one node; the items of grids, lists, trees and combo boxes are
// values, not controls, and are not entered.
void collectUnnamed(QAccessibleInterface* node, QStringList& unnamed)
{
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        if (!child)
            continue;
        if (child->state().focusable && !hasName(child))
            unnamed << describe(child);
        switch (child->role()) {
        case QAccessible::Table:
        case QAccessible::Tree:
        case QAccessible::List:
        case QAccessible::ComboBox:
        case QAccessible::PageTabList:
            break;
        default:
            collectUnnamed(child, unnamed);
        }
    }
}

// The unnamed focusable controls of a window, every page of its tab widgets visited in turn
// (a hidden page's controls are not in the tree). Fails when the window's name is not its title.
QStringList unnamedControls(QWidget* window)
{
    window->show();
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window);
    EXPECT_NE(root, nullptr);
    if (!root)
        return {QStringLiteral("no accessible interface")};
    EXPECT_FALSE(window->windowTitle().isEmpty()) << window->objectName().toStdString();
    EXPECT_EQ(root->text(QAccessible::Name), window->windowTitle()) << window->objectName().toStdString();
    QStringList unnamed;
    const QList<QTabWidget*> tabs = window->findChildren<QTabWidget*>();
    if (tabs.isEmpty())
        collectUnnamed(root, unnamed);
    for (QTabWidget* tab : tabs)
        for (int page = 0; page < tab->count(); ++page) {
            tab->setCurrentIndex(page);
            collectUnnamed(root, unnamed);
        }
    unnamed.removeDuplicates();
    window->hide();
    return unnamed;
}

QWidget* focused() { return QApplication::focusWidget(); }

void press(int key, Qt::KeyboardModifiers modifiers = {})
{
    ASSERT_NE(focused(), nullptr);
    QTest::keyClick(focused(), Qt::Key(key), modifiers);
}

// Shows a window and gives it the keyboard, as the desktop does when it comes up.
void activate(QWidget* window)
{
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window, 2000)) << window->objectName().toStdString();
}

// The names of the controls Tab stops at, from the window's first stop until it comes round again.
QStringList tabStops(QWidget* window, QWidget* first)
{
    first->setFocus(Qt::TabFocusReason);
    QStringList stops;
    for (int i = 0; i < 60 && focused(); ++i) {
        QWidget* at = focused();
        // A combo box's line edit stands for the box itself.
        if (auto* box = qobject_cast<QComboBox*>(at->parentWidget()); box && box->lineEdit() == at)
            at = box;
        if (!stops.isEmpty() && at == first)
            break;
        stops << at->objectName();
        QTest::keyClick(focused(), Qt::Key_Tab);
    }
    return stops;
}

// Presses Tab until the named control has the keyboard; false when Tab never reaches it.
bool tabTo(const char* name)
{
    for (int i = 0; i < 60 && focused(); ++i) {
        QWidget* at = focused();
        if (at->objectName() == QLatin1String(name) ||
            (at->parentWidget() && at->parentWidget()->objectName() == QLatin1String(name) &&
             qobject_cast<QComboBox*>(at->parentWidget())))
            return true;
        QTest::keyClick(at, Qt::Key_Tab);
    }
    return false;
}

class RecordingSubmitter : public ListingSubmitter {
public:
    int submit(db::Recordset& listing) override
    {
        submitted << listing.value(QStringLiteral("title")).toText();
        listing.edit();
        listing.setValue(QStringLiteral("ItemNumber"), QStringLiteral("1001"));
        EXPECT_FALSE(listing.update().failed());
        return 1;
    }
    QStringList submitted;
};

}  // namespace

TEST(Accessibility, EveryFocusableControlOfEveryWindowHasAName)
{
    StartedProgram program;
    AppState& state = program.world.state;
    std::vector<std::unique_ptr<QWidget>> owned;
    owned.push_back(std::make_unique<FRMabout>(QStringLiteral("http://127.0.0.1/")));
    owned.push_back(std::make_unique<FRMenterBidderInformation>(program.world.ui));
    owned.push_back(std::make_unique<frmTemplates>());
    owned.push_back(std::make_unique<FRMcolor>());
    owned.push_back(std::make_unique<FRMeditDefaults>(state, program.world.ui, program.main.views().defaults()));
    owned.push_back(std::make_unique<FRMerror>());
    auto details = std::make_unique<FRMViewAuctions>(state);
    details->setWindowTitle(QStringLiteral("View Auction"));
    owned.push_back(std::move(details));
    auto changes = std::make_unique<frmCategoryUpdate>(&program.main);
    changes->begin(QStringLiteral("eBay Category Changes"));
    owned.push_back(std::move(changes));

    QList<QWidget*> windows{&program.main, &program.windows.progressWindow(), &program.windows.passwordPrompt()};
    FRMAddAuctions& editor = program.windows.editor(1);
    editor.FormType = 1;
    ASSERT_TRUE(editor.showEditor());
    windows << &editor;
    for (const auto& w : owned)
        windows << w.get();

    for (QWidget* window : windows)
        EXPECT_EQ(unnamedControls(window).join(u", ").toStdString(), "") << window->objectName().toStdString();
}

TEST(Accessibility, TabWalksTheListingEditorInReadingOrder)
{
    StartedProgram program;
    FRMAddAuctions& editor = program.windows.editor(1);
    editor.FormType = 1;
    ASSERT_TRUE(editor.showEditor());
    activate(&editor);
    const QStringList expected{"TXTtitle",       "txtPictureURL",    "cmbAuctionSite", "CMBauctionType",
                               "txtStartingPrice", "txtItemLocation", "cmbAuctionLength", "chkeBayGallery",
                               "TRVcategories",  "TXTdescription",   "CMDaddItem",     "cmdTemplates",
                               "CMDpreview",     "CMDcancel"};
    EXPECT_EQ(tabStops(&editor, editor.findChild<QWidget*>(QStringLiteral("TXTtitle"))), expected);
}

TEST(Accessibility, TabWalksTheDefaultsEditorsGeneralTabInReadingOrder)
{
    StartedProgram program;
    FRMeditDefaults defaults(program.world.state, program.world.ui, program.main.views().defaults());
    activate(&defaults);
    const QStringList expected{"SSTab1",   "txtTitle", "txtPictureURL", "txtItemLocation", "txtDescription",
                               "chkPreviewPictures", "CMDsaveDefaults", "CMDcancel"};
    QStringList stops = tabStops(&defaults, defaults.findChild<QTabWidget*>(QStringLiteral("SSTab1"))->tabBar());
    if (!stops.isEmpty())
        stops[0] = QStringLiteral("SSTab1");  // the tab bar stands for the tab widget
    EXPECT_EQ(stops, expected);
}

TEST(Accessibility, TheAboutBoxClosesByItsOkButtonByEnterAndByEscape)
{
    for (int key : {int(Qt::Key_Return), int(Qt::Key_Escape), int(Qt::Key_Space)}) {
        FRMabout about(QStringLiteral("http://127.0.0.1/"));
        QPushButton* ok = about.findChild<QPushButton*>(QStringLiteral("cmdOK"));
        ASSERT_NE(ok, nullptr);
        EXPECT_TRUE(ok->isDefault());
        bool pressed = false;
        QTimer::singleShot(0, &about, [&] {
            pressed = true;
            QTest::keyClick(about.focusWidget() ? about.focusWidget() : &about, Qt::Key(key));
        });
        // Should the key not close the box, the deadline does, and the test fails.
        QTimer::singleShot(3000, &about, [&] { about.done(-1); });
        EXPECT_EQ(about.exec(), key == Qt::Key_Escape ? QDialog::Rejected : QDialog::Accepted) << key;
        EXPECT_TRUE(pressed);
    }
}

TEST(Accessibility, AListingIsCreatedAddedAndSubmittedWithKeysAlone)
{
    StartedProgram program;
    RecordingSubmitter ebay;
    program.windows.setSubmitter(Site::EBay, &ebay);
    program.world.state.credentials[size_t(Site::EBay)] = {QStringLiteral("seller"), QStringLiteral("pw")};
    FRMmain& main = program.main;
    activate(&main);

    // Ctrl+Tab turns the pages to New Listings; Tab reaches its "Create New Listing" button.
    main.SSTab1->setCurrentIndex(0);
    main.SSTab1->tabBar()->setFocus(Qt::TabFocusReason);
    while (main.SSTab1->currentIndex() != int(views::View::NewListings) && main.SSTab1->currentIndex() < 4)
        press(Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_EQ(main.SSTab1->currentIndex(), int(views::View::NewListings));
    ASSERT_TRUE(tabTo("CMDaddItem"));
    press(Qt::Key_Space);

    FRMAddAuctions& editor = program.windows.editor(1);
    ASSERT_TRUE(editor.isVisible());
    activate(&editor);
    ASSERT_TRUE(tabTo("TXTtitle"));
    press(Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(focused(), "Lamp");
    ASSERT_TRUE(tabTo("txtStartingPrice"));
    QTest::keyClicks(focused(), "12.50");
    ASSERT_TRUE(tabTo("txtItemLocation"));
    press(Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(focused(), "Ohio");
    ASSERT_TRUE(tabTo("cmbAuctionLength"));
    press(Qt::Key_Down);
    ASSERT_TRUE(tabTo("TRVcategories"));
    // The arrows walk the tree (Right opens a branch, then steps into it) down to a category.
    press(Qt::Key_Down);
    for (int i = 0; i < 20 && editor.chosenCategory() == 0; ++i)
        press(Qt::Key_Right);
    ASSERT_NE(editor.chosenCategory(), 0);
    ASSERT_TRUE(tabTo("TXTdescription"));
    press(Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(focused(), "Nice lamp");
    ASSERT_TRUE(tabTo("CMDaddItem"));
    press(Qt::Key_Space);
    EXPECT_TRUE(program.messages().isEmpty()) << program.messages().join(u'|').toStdString();
    ASSERT_FALSE(editor.isVisible());

    // Back in the main window: Tab into the grid makes its first row the selected one.
    activate(&main);
    ASSERT_EQ(main.SSTab1->currentIndex(), int(views::View::NewListings));
    main.SSTab1->tabBar()->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(tabTo("DBGnewAuctions"));
    // The arrow keys walk the rows down to the new listing.
    auto* grid = qobject_cast<QTableView*>(focused());
    ASSERT_NE(grid, nullptr);
    press(Qt::Key_Home);
    const auto titleAtCurrentRow = [grid] {
        for (int column = 0; column < grid->model()->columnCount(); ++column)
            if (grid->model()->headerData(column, Qt::Horizontal).toString() == QLatin1String("Title"))
                return grid->model()->index(grid->currentIndex().row(), column).data().toString();
        return QString();
    };
    for (int i = 0; i < 50 && titleAtCurrentRow() != QLatin1String("Lamp"); ++i)
        press(Qt::Key_Down);
    ASSERT_EQ(titleAtCurrentRow(), QStringLiteral("Lamp"));
    ASSERT_TRUE(tabTo("CMDsubmitOne"));
    press(Qt::Key_Space);

    EXPECT_EQ(ebay.submitted, QStringList{QStringLiteral("Lamp")});
    // The listing typed in is the one that was placed (the fixture holds an older "Lamp" too).
    EXPECT_EQ(program.world.state.database
                  ->openSql(QStringLiteral("SELECT count(*) FROM Auctions WHERE title = 'Lamp' AND ItemNumber = '1001' "
                                           "AND description = 'Nice lamp'"))
                  .value(0)
                  .toLong(),
              1);
}
