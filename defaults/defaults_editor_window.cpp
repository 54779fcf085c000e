/*
 * Builds and runs the modal dialog that edits the one Defaults row. The constructor opens the
 * dialog's own RecordSource on Defaults and places every control at fixed twip positions on seven
 * tabs. editDefaults calls load, which refreshes that source, fills the duration lists, category
 * trees and country and region lists, then hands the row from readSellerDefaults to showValues.
 * These lists must be filled before showValues, since it selects entries by position. OK collects
 * the controls through typedValues and gives them to writeSellerDefaults; only a write that
 * succeeds closes the recordset, refreshes the main window's source and accepts.
 */
#include "defaults/defaults_editor_window.h"

#include "core/ui/named.h"

#include "editor/ui/category_tree_view.h"
#include "editor/ui/choice_combo.h"
#include "editor/ui/description_box.h"
#include "editor/ui/template_chooser.h"
#include "editor/ui/twips.h"
#include "editor/ui/typing_limit.h"
#include "listings/session_credentials.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>

namespace vendelo {

namespace {

// Tab captions by site code; createControls reads entry int(site), so the order follows the Site
// values.
const char* const kSiteTabCaptions[kSiteCount] = {"eBay", "uAuction", "Amazon", "Shoporium"};

// Captions of the payment check boxes; box i stands for bit i of SellerDefaults::payment, both
// when showValues sets it and when typedValues builds it.
const char* const kPaymentMethods[kPaymentMethodCount] = {
    "Money Order / Cashier's Check", "C.O.D. (Collect on Delivery)", "Personal Check", "Visa / Mastercard",
    "American Express", "Discover", "Online Escrow",
};

// Shipping choices; a button's position is the stored shipping value, 0 to 2.
const char* const kShippingChoices[3] = {"Buyer Pays Fixed Amount", "Buyer Pays Actual Shipping Cost", "Seller Pays"};

// The text each user-name box accepts.
constexpr int kUserNameLimits[kSiteCount] = {64, 50, 50, 50};

// Object names of per-site controls, for example indexed("txtEmail", 2) gives "txtEmail(2)".
QString indexed(const char* name, int index) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index); }

// A named caption in a twip rectangle, 255 twips high unless a height is given, as for the
// two-line Selected label.
QLabel* label(QWidget* parent, const QString& name, const QString& caption, int left, int top, int width, int height = 255)
{
    auto* l = named(new QLabel(caption, parent), name);
    // Some captions show text from the database (the shop address's host, category names).
    l->setTextFormat(Qt::PlainText);
    placeTwips(l, left, top, width, height);
    return l;
}

// A one-line box whose limit binds typing only, as the old text boxes did (0: no limit).
QLineEdit* lineEdit(QWidget* parent, const QString& name, int limit, int left, int top, int width)
{
    // Every one-line box is 285 twips high.
    auto* e = named(new QLineEdit(parent), name);
    placeTwips(e, left, top, width, 285);
    if (limit > 0)
        new TypingLimit(e, limit);
    return e;
}

// An empty list 315 twips high; load fills it.
ChoiceCombo* combo(QWidget* parent, const QString& name, int left, int top, int width)
{
    auto* c = named(new ChoiceCombo(parent), name);
    placeTwips(c, left, top, width, 315);
    return c;
}

// Fills a list from a table in table order: the text and item data of each row.
void fillList(ChoiceCombo* list, db::Database& database, const char* table, const char* dataField)
{
    // Cleared first, because load runs on every editDefaults and would otherwise add the rows
    // again.
    list->clearChoices();
    // The row's "name" is the caption and dataField the item data ("number" for AmazonCountries,
    // "id" for the others); a row's position in the list is its table order, which the stored
    // 1-based country and region values index.
    for (db::Recordset rows = database.openTable(QString::fromLatin1(table)); !rows.eof(); rows.moveNext())
        list->addChoice(rows.value(QStringLiteral("name")).toText(), rows.value(QString::fromLatin1(dataField)).toInt());
}

}  // namespace

FRMeditDefaults::FRMeditDefaults(AppState& state, UserInterface& ui, RecordSource& mainDefaults, QWidget* parent)
    : QDialog(parent), state_(state), ui_(ui), mainDefaults_(mainDefaults)
{
    setObjectName(QStringLiteral("FRMeditDefaults"));
    setWindowTitle(QStringLiteral("Edit Defaults"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twips(9000), twips(6000));
    // The editor reads and writes through its own source on Defaults; mainDefaults_ is only
    // refreshed after a successful save.
    DATdefaults = new RecordSource(*state_.database, QStringLiteral("DATdefaults"), this);
    DATdefaults->setRecordSource(QStringLiteral("Defaults"));
    createControls();
}

void FRMeditDefaults::createControls()
{
    SSTab1 = named(new QTabWidget(this), QStringLiteral("SSTab1"));
    spokenAs(SSTab1, QStringLiteral("Defaults"));
    spokenAs(SSTab1->tabBar(), QStringLiteral("Defaults pages"));
    placeTwips(SSTab1, 120, 120, 8760, 5160);
    // Seven captions fit in one row of the fixed window with narrower padding than the style's.
    SSTab1->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 4px 7px; }"));
    SSTab1->addTab(createGeneralTab(), QStringLiteral("General"));
    // The three duration sites share createSiteTab; Shoporium gets its own tab, which has no
    // duration list.
    for (Site site : {Site::EBay, Site::UAuction, Site::Amazon})
        SSTab1->addTab(createSiteTab(site), QString::fromLatin1(kSiteTabCaptions[int(site)]));
    SSTab1->addTab(createShoporiumTab(), QString::fromLatin1(kSiteTabCaptions[int(Site::Shoporium)]));
    // The Templates page holds only the chooser, placed at 1920 by 120 twips.
    auto* templates = new QWidget;
    templateChooser_ = new TemplateChooser(templates);
    templateChooser_->move(twips(1920), twips(120));
    SSTab1->addTab(templates, QStringLiteral("Templates"));
    SSTab1->addTab(createPaymentTab(), QStringLiteral("Payment / Shipping"));

    CMDsaveDefaults = named(new QPushButton(QStringLiteral("OK"), this), QStringLiteral("CMDsaveDefaults"));
    placeTwips(CMDsaveDefaults, 120, 5445, 1215, 375);
    CMDcancel = named(new QPushButton(QStringLiteral("Cancel"), this), QStringLiteral("CMDcancel"));
    placeTwips(CMDcancel, 7665, 5445, 1215, 375);
    // OK does not close the window itself; saveDefaults accepts only after the write succeeds,
    // while Cancel rejects at once.
    connect(CMDsaveDefaults, &QPushButton::clicked, this, &FRMeditDefaults::saveDefaults);
    connect(CMDcancel, &QPushButton::clicked, this, &QDialog::reject);

    // Connected after every tab exists, because createSiteTab and createShoporiumTab fill
    // txtEmail; the site code is captured by value, and the setText calls in showValues trigger it
    // too.
    for (int site = 0; site < kSiteCount; ++site)
        connect(txtEmail[size_t(site)], &QLineEdit::textChanged, this,
                [this, site] { credentials::forgetUserName(state_, Site(site)); });
}

QWidget* FRMeditDefaults::createGeneralTab()
{
    auto* page = new QWidget;
    QLabel* caption = label(page, QStringLiteral("lblTitleCaption"), QStringLiteral("Title :"), 120, 240, 1335);
    // Titles are limited to 45 characters while typing.
    txtTitle = captioned(caption, lineEdit(page, QStringLiteral("txtTitle"), 45, 2400, 195, 6135));
    caption = label(page, QStringLiteral("lblPictureURL"), QStringLiteral("URL of Picture   http://"), 120, 720, 2295);
    txtPictureURL = captioned(caption, lineEdit(page, QStringLiteral("txtPictureURL"), 255, 2400, 675, 6135));
    caption = label(page, QStringLiteral("lblItemLocation"), QStringLiteral("Item Location :"), 120, 1200, 1335);
    // The design allowed 45 characters; loading cuts typing to 28, what every site accepts.
    txtItemLocation = captioned(caption, lineEdit(page, QStringLiteral("txtItemLocation"), 0, 2400, 1155, 3375));
    // This limit object is kept, unlike the other boxes', so that load can lower it.
    itemLocationLimit_ = new TypingLimit(txtItemLocation, 45);
    caption = label(page, QStringLiteral("lblDescriptionCaption"), QStringLiteral("Description"), 120, 1620, 1335);
    txtDescription = captioned(caption, named(new DescriptionBox(page), QStringLiteral("txtDescription")));
    placeTwips(txtDescription, 120, 1875, 8415, 2055);
    // No wrapping, with both scroll bars always shown, so description lines stay as typed.
    txtDescription->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtDescription->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    chkPreviewPictures = named(new QCheckBox(QStringLiteral("Show pictures when previewing listings (Note: To see your "
                                                            "pictures, you will have to be online)"),
                                             page),
                               QStringLiteral("chkPreviewPictures"));
    placeTwips(chkPreviewPictures, 120, 4080, 8415, 375);
    QFont note = chkPreviewPictures->font();
    note.setPointSizeF(note.pointSizeF() * 0.9);  // the long caption fits the tab's width
    chkPreviewPictures->setFont(note);
    return page;
}

// Gives each site tab the same right-hand category column, naming its controls by site code.
void FRMeditDefaults::addCategoryTree(QWidget* page, Site site)
{
    const int i = int(site);
    QLabel* caption = label(page, indexed("lblCategory", i), QStringLiteral("Category"), 4920, 120, 3615);
    caption->setAlignment(Qt::AlignHCenter);
    trvCategories[size_t(i)] = captioned(caption, named(new CategoryTreeView(page), indexed("trvCategories", i)));
    placeTwips(trvCategories[size_t(i)], 4920, 375, 3615, 3375);
    label(page, indexed("lblSelectedCaption", i), QStringLiteral("Selected:"), 4920, 3840, 855);
    // Taller (495 twips) and word-wrapped so that a long "parent: category" caption can take two
    // lines.
    LBLselected[size_t(i)] = label(page, indexed("LBLselected", i), QStringLiteral("None"), 5805, 3840, 2730, 495);
    LBLselected[size_t(i)]->setWordWrap(true);
    LBLselected[size_t(i)]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The tree writes the caption of its selection into this label, which starts as "None".
    trvCategories[size_t(i)]->setSelectedLabel(LBLselected[size_t(i)]);
}

// The eBay, uAuction and Amazon tabs: the user name, the site's own choices, the duration and
// the category tree.
QWidget* FRMeditDefaults::createSiteTab(Site site)
{
    // Rows start at 720 twips and each extra row moves 480 down; the boxes sit 45 above their
    // captions so the text lines up. For eBay, Country is at 720, Region at 1200 and the duration
    // at 1680; for uAuction the duration is at 720.
    const int i = int(site);
    auto* page = new QWidget;
    // Only eBay asks for a user name; the other sites ask for an email address.
    QLabel* caption = label(page, indexed("lblEmail", i),
                            site == Site::EBay ? QStringLiteral("User Name") : QStringLiteral("Email Address"), 120, 240, 1500);
    // The typing limit comes from kUserNameLimits by site code.
    txtEmail[size_t(i)] = captioned(caption, lineEdit(page, indexed("txtEmail", i), kUserNameLimits[i], 1680, 195, 3015));
    int top = 720;
    if (site == Site::EBay) {
        caption = label(page, QStringLiteral("lblEbayCountry"), QStringLiteral("Country"), 120, top, 1500);
        cmbEbayCountry = captioned(caption, combo(page, QStringLiteral("cmbEbayCountry"), 1680, top - 45, 3015));
        top += 480;
        caption = label(page, QStringLiteral("lblEbayRegion"), QStringLiteral("Region"), 120, top, 1500);
        cmbEbayRegion = captioned(caption, combo(page, QStringLiteral("cmbEbayRegion"), 1680, top - 45, 3015));
        top += 480;
    } else if (site == Site::Amazon) {
        caption = label(page, QStringLiteral("lblAmazonCountry"), QStringLiteral("Country"), 120, top, 1500);
        cmbAmazonCountry = captioned(caption, combo(page, QStringLiteral("cmbAmazonCountry"), 1680, top - 45, 3015));
        top += 480;
        caption = label(page, QStringLiteral("lblAmazonZipcode"), QStringLiteral("Postal Code"), 120, top, 1500);
        txtAmazonZipcode = captioned(caption, lineEdit(page, QStringLiteral("txtAmazonZipcode"), 12, 1680, top - 45, 1695));
        top += 480;
    }
    caption = label(page, indexed("lblAuctionLength", i), QStringLiteral("Auction Length :"), 120, top, 1500);
    cmbAuctionLength[size_t(i)] = captioned(caption, combo(page, indexed("cmbAuctionLength", i), 1680, top - 45, 1695));
    addCategoryTree(page, site);
    return page;
}

// Shoporium has an email box, a choice between two link addresses, a shop name and a category
// tree, and no duration.
QWidget* FRMeditDefaults::createShoporiumTab()
{
    const int i = int(Site::Shoporium);
    auto* page = new QWidget;
    QLabel* caption = label(page, indexed("lblEmail", i), QStringLiteral("Email Address"), 120, 240, 1500);
    txtEmail[size_t(i)] = captioned(caption, lineEdit(page, indexed("txtEmail", i), kUserNameLimits[i], 1680, 195, 3015));
    chkAddShoporiumLink = named(new QCheckBox(QStringLiteral("Add my shop's link to auction descriptions"), page),
                                QStringLiteral("chkAddShoporiumLink"));
    placeTwips(chkAddShoporiumLink, 120, 720, 4680, 255);

    // Each address is laid out as the address it makes.
    optShoporiumLinkType[0] = named(new QRadioButton(QStringLiteral("Standard Shoporium Address:"), page), indexed("optShoporiumLinkType", 0));
    placeTwips(optShoporiumLinkType[0], 120, 1200, 4680, 255);
    // The prefix is the configured Shoporium host followed by "/shops/".
    const QString shops = state_.settings.hostUrl(QString::fromLatin1(Settings::kShoporiumHost)) + QStringLiteral("/shops/");
    auto* prefix = label(page, QStringLiteral("lblShoporiumAddress"), shops, 120, 1560, 3135);
    prefix->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The boxes sit inside addresses; each is announced by the choice it belongs to.
    txtShoporiumAlias = spokenAs(lineEdit(page, QStringLiteral("txtShoporiumAlias"), 0, 3270, 1545, 1260),
                                 QStringLiteral("Standard Shoporium Address"));
    label(page, QStringLiteral("lblShoporiumAliasEnd"), QStringLiteral("/"), 4560, 1560, 120);
    optShoporiumLinkType[1] = named(new QRadioButton(QStringLiteral("Custom Domain Name:"), page), indexed("optShoporiumLinkType", 1));
    placeTwips(optShoporiumLinkType[1], 120, 2040, 4680, 255);
    label(page, QStringLiteral("lblShoporiumDomainStart"), QStringLiteral("http://www."), 360, 2400, 1080)
        ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtShoporiumDomain = spokenAs(lineEdit(page, QStringLiteral("txtShoporiumDomain"), 0, 1470, 2385, 2535),
                                  QStringLiteral("Custom Domain Name"));
    label(page, QStringLiteral("lblShoporiumDomainEnd"), QStringLiteral(".com/"), 4035, 2400, 615);
    // Both buttons have this page as parent, so they exclude each other; the standard address is
    // preset and showValues may pick the other.
    optShoporiumLinkType[0]->setChecked(true);

    caption = label(page, QStringLiteral("lblShoporiumShopName"), QStringLiteral("Shop Name:"), 120, 2880, 1500);
    // The shop name has no typing limit.
    txtShoporiumShopName = captioned(caption, lineEdit(page, QStringLiteral("txtShoporiumShopName"), 0, 1680, 2835, 3015));
    addCategoryTree(page, Site::Shoporium);
    return page;
}

QWidget* FRMeditDefaults::createPaymentTab()
{
    auto* page = new QWidget;
    auto* payment = named(new QGroupBox(QStringLiteral("Accepted Methods of Payment"), page), QStringLiteral("fraPayment"));
    placeTwips(payment, 120, 120, 4200, 3255);
    // Boxes are stacked 405 twips apart from 360; method 6 sits at 360 + 2430 = 2790.
    for (int i = 0; i < kPaymentMethodCount; ++i) {
        chkPaymentMethod[size_t(i)] = named(new QCheckBox(QString::fromLatin1(kPaymentMethods[i]), payment), indexed("chkPaymentMethod", i));
        placeTwips(chkPaymentMethod[size_t(i)], 240, 360 + 405 * i, 3855, 255);
    }
    // Each group box parents its own buttons, so the shipping and international choices are
    // exclusive only within their group.
    auto* shipping = named(new QGroupBox(QStringLiteral("Who Pays Shipping?"), page), QStringLiteral("fraShipping"));
    placeTwips(shipping, 4440, 120, 4095, 1575);
    for (int i = 0; i < 3; ++i) {
        optShippingPayment[size_t(i)] = named(new QRadioButton(QString::fromLatin1(kShippingChoices[i]), shipping), indexed("optShippingPayment", i));
        placeTwips(optShippingPayment[size_t(i)], 240, 360 + 375 * i, 3735, 255);
    }
    // The preset answers, actual shipping cost here and No below, are the SellerDefaults defaults
    // for shipping and shipInternational.
    optShippingPayment[1]->setChecked(true);
    auto* international = named(new QGroupBox(QStringLiteral("Will You Ship Internationally?"), page), QStringLiteral("fraInternational"));
    placeTwips(international, 4440, 1800, 4095, 1095);
    const char* const answers[2] = {"Yes", "No"};
    for (int i = 0; i < 2; ++i) {
        optShipInternational[size_t(i)] = named(new QRadioButton(QString::fromLatin1(answers[i]), international), indexed("optShipInternational", i));
        placeTwips(optShipInternational[size_t(i)], 240, 360 + 375 * i, 3735, 255);
    }
    optShipInternational[1]->setChecked(true);
    return page;
}

// The row is loaded again on every call, so the same window shows the stored values each time;
// exec returns Accepted only through saveDefaults.
bool FRMeditDefaults::editDefaults()
{
    load();
    return exec() == QDialog::Accepted;
}

void FRMeditDefaults::load()
{
    // The window is centred on its screen, and stays put when it has none.
    if (const QScreen* screen = this->screen())
        move(screen->geometry().center() - rect().center());
    // The recordset is read anew here; saveDefaults closes it after each write.
    DATdefaults->refresh();
    db::Database& database = *state_.database;
    {
        // The busy pointer lives for this block only: the duration lists and the four category
        // trees.
        BusyPointer busy(ui_);
        for (Site site : {Site::EBay, Site::UAuction, Site::Amazon}) {
            ChoiceCombo* lengths = cmbAuctionLength[size_t(site)];
            lengths->clearChoices();
            // Each entry's data is its number of days; on eBay, whose list is 3, 5, 7 and 10,
            // position 2 is "7 Days".
            for (int days : auctionLengthDays(site))
                lengths->addChoice(auctionLengthCaption(days), days);
            trvCategories[size_t(site)]->build(database, int(site));
        }
        // Every site accepts a location this long.
        itemLocationLimit_->setLimit(28);
        // Shoporium gets a tree but no duration list.
        trvCategories[size_t(Site::Shoporium)]->build(database, int(Site::Shoporium));
    }
    // Filled before showValues, which selects in these lists by position.
    fillList(cmbEbayCountry, database, "EbayCountries", "id");
    fillList(cmbEbayRegion, database, "eBayRegions", "id");
    fillList(cmbAmazonCountry, database, "AmazonCountries", "number");
    showValues(readSellerDefaults(DATdefaults->recordset()));
}

// Sets the controls in the order the row's fields have always been loaded in; the user-name
// boxes forget the session credentials of every site whose stored name they receive.
void FRMeditDefaults::showValues(const SellerDefaults& v)
{
    txtTitle->setText(v.title);
    txtPictureURL->setText(v.pictureUrl);
    txtItemLocation->setText(v.itemLocation);
    for (int site = 0; site < kLengthSiteCount; ++site)
        cmbAuctionLength[size_t(site)]->selectPosition(v.lengthPositions[size_t(site)]);
    // The stored values are 1-based positions, so country 3 selects the third list entry.
    cmbEbayCountry->selectPosition(v.country - 1);
    cmbEbayRegion->selectPosition(v.eBayRegion - 1);
    cmbAmazonCountry->selectPosition(v.amazonCountry - 1);
    txtAmazonZipcode->setText(v.amazonZipcode);
    txtDescription->setText(v.description);
    for (Site site : {Site::UAuction, Site::EBay, Site::Amazon, Site::Shoporium})
        txtEmail[size_t(site)]->setText(v.userNames[size_t(site)]);
    txtShoporiumShopName->setText(v.shoporiumShopName);
    // readSellerDefaults turns any stored type into 0 or 1, so this is one of the two buttons;
    // only the matching box receives the address and the other keeps its text.
    optShoporiumLinkType[size_t(v.shoporiumAddressType)]->setChecked(true);
    (v.shoporiumAddressType == 0 ? txtShoporiumAlias : txtShoporiumDomain)->setText(v.shoporiumAddress);
    chkAddShoporiumLink->setChecked(v.addShoporiumLink);
    templateChooser_->setStyle(v.style);
    for (int i = 0; i < kPaymentMethodCount; ++i)
        chkPaymentMethod[size_t(i)]->setChecked((v.payment >> i) & 1);
    if (v.shipInternational)
        optShipInternational[0]->setChecked(true);
    // A stored value outside 0 to 2 leaves the preset choice checked.
    if (v.shipping >= 0 && v.shipping < int(optShippingPayment.size()))
        optShippingPayment[size_t(v.shipping)]->setChecked(true);
    chkPreviewPictures->setChecked(v.previewPictures);
    // Category 0 means none and leaves the tree as built.
    for (int site = 0; site < kSiteCount; ++site)
        if (const int category = v.categories[size_t(site)]; category != 0)
            trvCategories[size_t(site)]->chooseCategory(category);
}

SellerDefaults FRMeditDefaults::typedValues() const
{
    SellerDefaults v;
    v.title = txtTitle->text();
    v.pictureUrl = txtPictureURL->text();
    v.itemLocation = txtItemLocation->text();
    v.description = txtDescription->text();
    v.previewPictures = chkPreviewPictures->isChecked();
    for (int site = 0; site < kSiteCount; ++site) {
        v.userNames[size_t(site)] = txtEmail[size_t(site)]->text();
        v.categories[size_t(site)] = trvCategories[size_t(site)]->chosenCategory();
    }
    for (int site = 0; site < kLengthSiteCount; ++site)
        v.lengthPositions[size_t(site)] = cmbAuctionLength[size_t(site)]->selectedPosition();
    // This reverses showValues, so list position 2 is stored as 3.
    v.country = cmbEbayCountry->selectedPosition() + 1;
    v.eBayRegion = cmbEbayRegion->selectedPosition() + 1;
    v.amazonCountry = cmbAmazonCountry->selectedPosition() + 1;
    v.amazonZipcode = txtAmazonZipcode->text();
    v.style = templateChooser_->style();
    v.payment = 0;
    // Bits are built up from zero: checking methods 1 and 3 gives 2 + 8 = 10.
    for (int i = 0; i < kPaymentMethodCount; ++i)
        if (chkPaymentMethod[size_t(i)]->isChecked())
            v.payment |= 1 << i;
    // When no button is checked, shipping keeps the SellerDefaults default of 1.
    for (int i = 0; i < int(optShippingPayment.size()); ++i)
        if (optShippingPayment[size_t(i)]->isChecked())
            v.shipping = i;
    v.shipInternational = optShipInternational[0]->isChecked();
    v.addShoporiumLink = chkAddShoporiumLink->isChecked();
    // Only the box of the chosen address type is saved, and the other box's text is dropped.
    v.shoporiumAddressType = optShoporiumLinkType[0]->isChecked() ? 0 : 1;
    v.shoporiumAddress = (v.shoporiumAddressType == 0 ? txtShoporiumAlias : txtShoporiumDomain)->text();
    v.shoporiumShopName = txtShoporiumShopName->text();
    return v;
}

void FRMeditDefaults::saveDefaults()
{
    if (const db::Error error = writeSellerDefaults(DATdefaults->recordset(), typedValues()); error.failed()) {
        // Nothing is checked, but a write the file refused is not passed off as saved: the
        // input stays in the window.
        ui_.showMessage(QStringLiteral("The defaults could not be saved.\r\n") + error.description);
        return;
    }
    // On success the recordset is closed and the main window's source is refreshed so it shows the
    // new row; accept makes editDefaults return true.
    DATdefaults->recordset().close();
    mainDefaults_.refresh();
    accept();
}

}  // namespace vendelo
