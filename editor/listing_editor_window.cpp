/*
 * One window adds, edits or relists a listing, as FormType chooses: mode 1 adds from the seller's
 * defaults, mode 2 edits, and the other modes relist a record taken from the view that viewOfMode
 * names. showEditor calls load, which resets every control through resetToDesign and then fills
 * them from the defaults or from working_, positioned on the view's selected row. Choosing a site
 * rebuilds the type and length lists and the category tree. Saving hands input() to checkListing,
 * writes the record, refreshes the affected views and closes the window. changed_ records any edit
 * and, together with closingByProgram_, decides whether closing asks first.
 */
#include "editor/listing_editor_window.h"

#include "core/ui/named.h"
#include "defaults/seller_defaults.h"
#include "editor/listing_store.h"
#include "editor/template_dialog.h"
#include "editor/ui/category_tree_view.h"
#include "editor/ui/choice_combo.h"
#include "editor/ui/description_box.h"
#include "editor/ui/twips.h"
#include "editor/ui/typing_limit.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <cmath>

namespace vendelo {

namespace {

// The design, in pixels.
const int kDesignWidth = twips(8790);
// These design sizes are the base that layOut scales from.
const int kDesignHeight = twips(6165);
const int kDesignButtonTop = twips(5760);
const int kDesignDescriptionHeight = twips(1215);
const int kDesignDescriptionWidth = twips(8535);

// The question asked before a close that would drop unsaved edits.
const QString kChangesQuestion = QStringLiteral("You have made changes to this auction.\r\nExiting without saving changes?");

// For one site: the three auction type captions, offered as codes 1 to 3, and the longest location
// that typing may reach.
struct SiteFields {
    const char* types[3];
    int locationLimit;
};

// Indexed by the site box's code, in the order eBay, uAuction, Amazon, Shoporium. The Shoporium
// row's types are never read, because siteChosen takes its own branch for that site.
const SiteFields kSites[4] = {
    {{"Standard", "Reserve Price", "Dutch"}, 45},
    {{"Standard", "Reserve Price", "Multiples"}, 30},
    {{"Standard", "Reserve Price", "Dutch"}, 28},
    {{nullptr, nullptr, nullptr}, 0},
};

// Which view holds the working record of each mode.
views::View viewOfMode(int formType)
{
    // Mode 2 falls to the default and uses the new-listings view. Mode 1 never reaches here,
    // because load returns before this for adding.
    switch (formType) {
    case 3: return views::View::Unsold;
    case 4: return views::View::Sold;
    case 5: return views::View::MallItems;
    default: return views::View::NewListings;
    }
}

}  // namespace

FRMAddAuctions::FRMAddAuctions(AppState& state, UserInterface& ui, ListingViewsAccess& views, FileBrowser& browser,
                               Clock clock, QWidget* parent)
    : QWidget(parent, Qt::Window), state_(state), ui_(ui), views_(views), browser_(browser), clock_(std::move(clock))
{
    setObjectName(QStringLiteral("FRMAddAuctions"));
    // The controls must exist before resetToDesign places and clears them.
    createControls();
    resetToDesign();
}

void FRMAddAuctions::createControls()
{
    // Captions are plain text, so an ampersand or angle bracket shows as typed. All are bold
    // unless asked otherwise.
    auto label = [this](const char* name, const char* caption, bool bold = true) {
        auto* l = new QLabel(QString::fromLatin1(caption), this);
        l->setObjectName(QString::fromLatin1(name));
        l->setTextFormat(Qt::PlainText);
        if (bold) {
            QFont f = l->font();
            f.setBold(true);
            l->setFont(f);
        }
        return l;
    };
    // A limit binds typing only: a longer title or price from the defaults or the record is
    // shown whole and saved back unchanged.
    auto lineEdit = [this](const char* name, int limit) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        if (limit > 0)
            new TypingLimit(e, limit);
        // Every text change marks the window as edited, including text that load writes itself,
        // which is why load clears changed_ at its end.
        connect(e, &QLineEdit::textChanged, this, [this] { changed_ = true; });
        return e;
    };
    auto combo = [this](const char* name) {
        auto* c = new ChoiceCombo(this);
        c->setObjectName(QString::fromLatin1(name));
        return c;
    };
    auto button = [this](const char* name, const char* caption) {
        auto* b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };

    Label1 = label("Label1", "Title");
    TXTtitle = lineEdit("TXTtitle", 44);
    Label2 = label("Label2", "URL of Picture   http://");
    txtPictureURL = lineEdit("txtPictureURL", 255);
    lblAuctionSite = label("lblAuctionSite", "Submit To");
    cmbAuctionSite = combo("cmbAuctionSite");
    // The site box's codes are the positions 0 to 3 of these names. siteChosen compares these
    // codes with the Site values and uses them to index kSites.
    const char* const siteNames[] = {"eBay", "uAuction", "Amazon", "Shoporium"};
    for (int site = 0; site < kSiteCount; ++site)
        cmbAuctionSite->addChoice(QString::fromLatin1(siteNames[site]), site);
    lblAuctionType = label("lblAuctionType", "Auction Type");
    CMBauctionType = combo("CMBauctionType");
    lblprice = label("lblprice", "Starting Price");
    txtStartingPrice = lineEdit("txtStartingPrice", 10);
    LBLreserve = label("LBLreserve", "Reserve Price");
    TXTreservePrice = lineEdit("TXTreservePrice", 10);
    LBLquantity = label("LBLquantity", "Quantity");
    TXTquantity = lineEdit("TXTquantity", 10);
    lblItemLocation = label("lblItemLocation", "Shipping from");
    // Created with no limit, so the lambda adds none. The limit this box keeps is the one in
    // locationLimit_, which changes per site.
    txtItemLocation = lineEdit("txtItemLocation", 0);
    // Only choosing uAuction cuts a longer location; typing may not make it grow.
    locationLimit_ = new TypingLimit(txtItemLocation, 30);
    lblAuctionLength = label("lblAuctionLength", "Length of Auction");
    cmbAuctionLength = combo("cmbAuctionLength");
    chkeBayGallery = new QCheckBox(QStringLiteral("Add to eBay Gallery (Extra Charge)"), this);
    chkeBayGallery->setObjectName(QStringLiteral("chkeBayGallery"));
    QFont bold = chkeBayGallery->font();
    bold.setBold(true);
    chkeBayGallery->setFont(bold);
    lblCategory = label("lblCategory", "Category/Subcategory:");
    lblCategory->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    TRVcategories = new CategoryTreeView(this);
    TRVcategories->setObjectName(QStringLiteral("TRVcategories"));
    Label7 = label("Label7", "Selected:");
    LBLselected = label("LBLselected", "None", false);
    LBLselected->setWordWrap(true);
    LBLselected->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The tree writes the chosen node's caption into LBLselected, and previewListing reads the
    // category from that caption.
    TRVcategories->setSelectedLabel(LBLselected);
    lblDescription = label("lblDescription", "Description");
    lblDescription->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    TXTdescription = new DescriptionBox(this);
    TXTdescription->setObjectName(QStringLiteral("TXTdescription"));
    TXTdescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The description box uses a fixed 9.75 point face rather than the system font.
    QFont descriptionFont(QStringLiteral("MS Sans Serif"));
    descriptionFont.setPointSizeF(9.75);
    TXTdescription->setFont(descriptionFont);
    connect(TXTdescription, &DescriptionBox::textChanged, this, [this] { changed_ = true; });

    CMDaddItem = button("CMDaddItem", "Add Listing");
    CMDsaveChanges = button("CMDsaveChanges", "Save Changes");
    CMDrelist = button("CMDrelist", "Relist");
    cmdTemplates = button("cmdTemplates", "Edit Template");
    CMDpreview = button("CMDpreview", "Preview Listing");
    CMDcancel = button("CMDcancel", "Cancel");

    // Each caption names its box for a screen reader; the tab order is the creation order above:
    // the left column top to bottom, the category tree, the description, then the buttons.
    const std::pair<QLabel*, QWidget*> captions[] = {
        {Label1, TXTtitle},         {Label2, txtPictureURL},          {lblAuctionSite, cmbAuctionSite},
        {lblAuctionType, CMBauctionType}, {lblprice, txtStartingPrice}, {LBLreserve, TXTreservePrice},
        {LBLquantity, TXTquantity}, {lblItemLocation, txtItemLocation}, {lblAuctionLength, cmbAuctionLength},
        {lblCategory, TRVcategories}, {lblDescription, TXTdescription}};
    for (const auto& [caption, control] : captions)
        captioned(caption, control);

    // Choosing a site or a type rebuilds the controls that depend on it. Choosing a length or a
    // category only marks the window as edited.
    connect(cmbAuctionSite, &ChoiceCombo::chosen, this, &FRMAddAuctions::siteChosen);
    connect(CMBauctionType, &ChoiceCombo::chosen, this, &FRMAddAuctions::auctionTypeChosen);
    connect(cmbAuctionLength, &ChoiceCombo::chosen, this, [this] { changed_ = true; });
    connect(TRVcategories, &CategoryTreeView::nodeChosen, this, [this] { changed_ = true; });
    // All three action buttons run the same save. FormType, not the button, decides whether it
    // appends, saves or relists.
    for (QPushButton* action : {CMDaddItem, CMDsaveChanges, CMDrelist})
        connect(action, &QPushButton::clicked, this, &FRMAddAuctions::saveListing);
    connect(cmdTemplates, &QPushButton::clicked, this, &FRMAddAuctions::editTemplate);
    connect(CMDpreview, &QPushButton::clicked, this, &FRMAddAuctions::previewListing);
    connect(CMDcancel, &QPushButton::clicked, this, &FRMAddAuctions::cancelClicked);
}

// Every opening starts from the design, as a window loaded afresh.
void FRMAddAuctions::resetToDesign()
{
    placeTwips(Label1, 120, 180, 615, 255);
    placeTwips(TXTtitle, 720, 120, 7935, 285);
    placeTwips(Label2, 120, 600, 2295, 255);
    placeTwips(txtPictureURL, 2400, 555, 6255, 285);
    placeTwips(lblAuctionSite, 120, 1080, 1455, 255);
    placeTwips(cmbAuctionSite, 1680, 1080, 2535, 315);
    placeTwips(lblAuctionType, 120, 1560, 1455, 255);
    placeTwips(CMBauctionType, 1680, 1560, 2535, 315);
    placeTwips(lblprice, 120, 2040, 1455, 255);
    placeTwips(txtStartingPrice, 1680, 2040, 2535, 285);
    // The reserve and quantity rows share one spot, and setReserveAndQuantity never shows both.
    placeTwips(LBLreserve, 120, 2520, 1575, 255);
    placeTwips(TXTreservePrice, 1680, 2520, 2535, 285);
    placeTwips(LBLquantity, 120, 2520, 1575, 255);
    placeTwips(TXTquantity, 1680, 2520, 2535, 285);
    placeTwips(lblItemLocation, 120, 3000, 1455, 255);
    placeTwips(txtItemLocation, 1680, 3000, 2535, 285);
    placeTwips(lblAuctionLength, 120, 3480, 1935, 255);
    placeTwips(cmbAuctionLength, 2160, 3480, 2055, 315);
    placeTwips(chkeBayGallery, 120, 3960, 3495, 255);
    // The design's width was measured for a narrower system font; the caption must show whole.
    chkeBayGallery->resize(std::max(chkeBayGallery->width(), chkeBayGallery->sizeHint().width()), chkeBayGallery->height());
    placeTwips(lblCategory, 4800, 960, 3855, 255);
    placeTwips(TRVcategories, 4680, 1320, 3975, 2295);
    placeTwips(Label7, 4680, 3720, 1095, 255);
    placeTwips(LBLselected, 5745, 3750, 2895, 495);
    placeTwips(lblDescription, 120, 4200, 8535, 255);
    placeTwips(TXTdescription, 120, 4440, 8535, 1215);
    // The three action buttons also share one spot, and load shows the one that fits the mode.
    placeTwips(CMDaddItem, 120, 5760, 1695, 375);
    placeTwips(CMDsaveChanges, 120, 5760, 1695, 375);
    placeTwips(CMDrelist, 120, 5760, 1695, 375);
    placeTwips(cmdTemplates, 2400, 5760, 1695, 375);
    placeTwips(CMDpreview, 4680, 5760, 1695, 375);
    placeTwips(CMDcancel, 6960, 5760, 1695, 375);
    resize(kDesignWidth, kDesignHeight);

    for (QLineEdit* e : {TXTtitle, txtPictureURL, txtStartingPrice, TXTreservePrice, TXTquantity, txtItemLocation})
        e->clear();
    TXTdescription->setText(QString());
    cmbAuctionSite->clearSelection();
    // These generic captions stand until a site is chosen; siteChosen replaces them with the
    // site's own.
    CMBauctionType->clearChoices();
    CMBauctionType->addChoice(QStringLiteral("Regular Auction"), int(AuctionType::Standard));
    CMBauctionType->addChoice(QStringLiteral("Reserve Price Auction"), int(AuctionType::Reserve));
    CMBauctionType->addChoice(QStringLiteral("Multiples Auction"), int(AuctionType::Multiple));
    cmbAuctionLength->clearChoices();
    // Back to 30, the limit the box was created with.
    locationLimit_->setLimit(30);
    for (QWidget* w : std::initializer_list<QWidget*>{LBLreserve, TXTreservePrice, LBLquantity, TXTquantity, chkeBayGallery})
        w->hide();
    // Every control a Shoporium listing hides is shown again, so the next opening starts with the
    // auction fields.
    for (QWidget* w : std::initializer_list<QWidget*>{lblAuctionType, CMBauctionType, lblItemLocation, txtItemLocation,
                                                      lblAuctionLength, cmbAuctionLength})
        w->show();
    chkeBayGallery->setChecked(false);
    lblprice->setText(QStringLiteral("Starting Price"));
    TRVcategories->clearTree();
    templateNumber_ = kNoTemplate;
    foreColor_ = kBlack;
    backColor_ = kWhite;
    // Drops any record copy a previous opening left open.
    working_.close();
}

bool FRMAddAuctions::showEditor()
{
    // A window that is already open keeps its edits: it is only brought to the front, not
    // reloaded.
    if (isVisible()) {
        raise();
        activateWindow();
        return true;
    }
    // When load fails, the window stays hidden and the caller gets false.
    if (!load())
        return false;
    show();
    return true;
}

bool FRMAddAuctions::load()
{
    resetToDesign();
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    // The seller's defaults as the main window holds them (DATdefaults); the defaults editor
    // refreshes that row after every save.
    defaults_ = views_.defaults().clone();
    // Cleared here as well, so a flag left set from the last opening cannot skip the question.
    closingByProgram_ = false;

    // When adding, defaults_ is already set, so siteChosen can pick eBay's default length and
    // category. The first type is then chosen, and loadDefaults fills in the texts and the
    // template.
    if (FormType == 1) {
        cmbAuctionSite->selectCode(int(Site::EBay));
        siteChosen();
        setWindowTitle(QStringLiteral("Add New Listing"));
        CMDaddItem->show();
        CMDsaveChanges->hide();
        CMDrelist->hide();
        CMBauctionType->selectPosition(0);
        auctionTypeChosen();
        loadDefaults();
        // Filling the controls marked the window as edited, but a freshly opened window counts as
        // unchanged.
        changed_ = false;
        return true;
    }

    const views::View view = viewOfMode(FormType);
    const std::optional<db::Bookmark> selected = views_.selectedBookmark(view);
    // With no row selected in the view, there is nothing to open.
    if (!selected)
        return false;
    working_ = views_.viewRecordset(view).clone();
    // working_ is positioned on the selected row by its bookmark. A bookmark it cannot reach ends
    // the load with the record closed.
    if (!working_.seek(*selected)) {
        working_.close();
        return false;
    }
    // Mode 2 edits in place with Save Changes; every other mode shows Relist.
    setWindowTitle(FormType == 2 ? QStringLiteral("Edit Listing") : QStringLiteral("Relist"));
    CMDaddItem->hide();
    CMDsaveChanges->setVisible(FormType == 2);
    CMDrelist->setVisible(FormType != 2);
    loadFromRecord(working_);
    // As when adding, the text load wrote does not count as a user edit.
    changed_ = false;
    return true;
}

void FRMAddAuctions::loadFromRecord(const db::Recordset& record)
{
    TXTtitle->setText(record.value(QStringLiteral("title")).toText());
    txtPictureURL->setText(record.value(QStringLiteral("pictureurl")).toText());
    txtItemLocation->setText(record.value(QStringLiteral("itemlocation")).toText());
    TXTdescription->setText(record.value(QStringLiteral("description")).toText());
    // Plain number text by the user's locale, read back by the same rules when saved.
    txtStartingPrice->setText(money::editable(record.value(QStringLiteral("startingprice")).toCurrency()));

    const Currency reserve = record.value(QStringLiteral("reserveprice")).toCurrency();
    const qint64 quantity = record.value(QStringLiteral("quantity")).toLong();
    // A non-zero reserve wins, so a record with both a reserve and a quantity of 5 opens as a
    // reserve price auction. With neither, the type choice is left untouched.
    if (reserve != Currency()) {
        CMBauctionType->selectCode(int(AuctionType::Reserve));
        auctionTypeChosen();
        TXTreservePrice->setText(money::editable(reserve));
    } else if (quantity > 1) {
        CMBauctionType->selectCode(int(AuctionType::Multiple));
        auctionTypeChosen();
        TXTquantity->setText(QString::number(quantity));
    }

    // The type is chosen before the site because siteChosen notes the chosen type code and chooses
    // it again in the rebuilt list. A site code the box lacks skips siteChosen, so the length list
    // stays empty and the length below finds nothing.
    if (cmbAuctionSite->selectCode(int(record.value(QStringLiteral("site")).toLong())))
        siteChosen();
    if (record.value(QStringLiteral("eBayGallery")).toBool())
        chkeBayGallery->setChecked(true);
    // This runs after siteChosen, so the record's own category replaces the default one siteChosen
    // picked. A category of 0 keeps the default.
    if (const int category = int(record.value(QStringLiteral("Category")).toLong()); category != 0)
        TRVcategories->chooseCategory(category);
    // This works only after siteChosen has filled the site's lengths.
    cmbAuctionLength->selectCode(int(record.value(QStringLiteral("length")).toLong()));
    // The template and colours come from the record, so a Null Template reads as none, in black on
    // white.
    applyTemplate(record);
}

void FRMAddAuctions::applyTemplate(const db::Recordset& record)
{
    const TemplateStyle style = TemplateStyle::fromRecord(record);
    templateNumber_ = style.number;
    backColor_ = style.backColor;
    foreColor_ = style.foreColor;
}

void FRMAddAuctions::loadDefaults()
{
    TXTtitle->setText(defaults_.value(QStringLiteral("title")).toText());
    txtPictureURL->setText(defaults_.value(QStringLiteral("pictureurl")).toText());
    txtItemLocation->setText(defaults_.value(QStringLiteral("itemlocation")).toText());
    TXTdescription->setText(defaults_.value(QStringLiteral("description")).toText());
    applyTemplate(defaults_);
    const std::optional<int> site = cmbAuctionSite->selectedCode();
    // With no site, or Shoporium or a later code, the length and category stay as siteChosen set
    // them.
    if (!site || *site < 0 || *site >= int(Site::Shoporium))
        return;
    if (const int position = defaultLengthPosition(defaults_, Site(*site)); position >= 0)
        cmbAuctionLength->selectPosition(position);
    if (const int category = int(defaults_.value(categoryField(Site(*site))).toLong()); category != 0)
        TRVcategories->chooseCategory(category);
}

int FRMAddAuctions::chosenCategory() const { return TRVcategories->chosenCategory(); }

QTreeWidgetItem* FRMAddAuctions::dropHighlight() const { return TRVcategories->dropHighlight(); }

void FRMAddAuctions::siteChosen()
{
    changed_ = true;
    // The chosen type code is noted before the list is emptied, so switching from eBay to Amazon
    // keeps a reserve price auction chosen.
    const std::optional<int> noted = CMBauctionType->selectedCode();
    CMBauctionType->clearChoices();
    for (QWidget* w : std::initializer_list<QWidget*>{lblAuctionType, CMBauctionType, lblItemLocation, txtItemLocation,
                                                      lblAuctionLength, cmbAuctionLength})
        w->show();
    chkeBayGallery->hide();
    lblprice->setText(QStringLiteral("Starting Price"));
    // The busy pointer lasts until the method returns, the early return included, and so covers
    // the tree build.
    BusyPointer busy(ui_);

    const std::optional<int> site = cmbAuctionSite->selectedCode();
    // A code outside the table leaves the type list empty and the auction fields shown.
    if (!site || *site < 0 || *site >= kSiteCount)
        return;
    const SiteFields& fields = kSites[*site];
    // A Shoporium listing has no type, location or length, and its price is a plain price.
    if (*site == int(Site::Shoporium)) {
        for (QWidget* w : std::initializer_list<QWidget*>{lblAuctionType, CMBauctionType, lblItemLocation, txtItemLocation,
                                                          lblAuctionLength, cmbAuctionLength})
            w->hide();
        setReserveAndQuantity(false, false);
        lblprice->setText(QStringLiteral("Price"));
        TRVcategories->build(*state_.database, *site);
    } else {
        if (*site == int(Site::EBay))
            chkeBayGallery->show();
        for (int code = 1; code <= 3; ++code)
            CMBauctionType->addChoice(QString::fromLatin1(fields.types[code - 1]), code);
        // When the new list lacks the noted code, or no code was noted, the first type is chosen.
        if (!noted || !CMBauctionType->selectCode(*noted))
            CMBauctionType->selectPosition(0);
        auctionTypeChosen();
        cmbAuctionLength->clearChoices();
        for (int days : auctionLengthDays(Site(*site)))
            cmbAuctionLength->addChoice(auctionLengthCaption(days), days);
        // A 40-character location is cut to its first 30 characters here.
        if (*site == int(Site::UAuction) && txtItemLocation->text().size() > fields.locationLimit)
            txtItemLocation->setText(txtItemLocation->text().left(fields.locationLimit));
        locationLimit_->setLimit(fields.locationLimit);
        TRVcategories->build(*state_.database, *site);
        // The default length is chosen only after the site's own lengths are added. A negative
        // position means the defaults name none for this site.
        if (const int position = defaultLengthPosition(defaults_, Site(*site)); position >= 0)
            cmbAuctionLength->selectPosition(position);
    }
    // For every site, Shoporium included, the defaults' category for that site is chosen when it
    // is not 0.
    if (const int category = int(defaults_.value(categoryField(Site(*site))).toLong()); category != 0)
        TRVcategories->chooseCategory(category);
}

void FRMAddAuctions::auctionTypeChosen()
{
    changed_ = true;
    // With no type chosen the code reads as 0, which matches no case and leaves the rows as they
    // are.
    switch (CMBauctionType->selectedCode().value_or(0)) {
    case int(AuctionType::Standard): setReserveAndQuantity(false, false); break;
    case int(AuctionType::Reserve): setReserveAndQuantity(true, false); break;
    case int(AuctionType::Multiple): setReserveAndQuantity(false, true); break;
    default: break;
    }
}

void FRMAddAuctions::setReserveAndQuantity(bool reserve, bool quantity)
{
    LBLreserve->setVisible(reserve);
    TXTreservePrice->setVisible(reserve);
    LBLquantity->setVisible(quantity);
    TXTquantity->setVisible(quantity);
}

// Only the raw control text is collected; checkListing does all parsing and checking.
ListingInput FRMAddAuctions::input() const
{
    ListingInput in;
    in.site = cmbAuctionSite->selectedCode();
    in.auctionType = CMBauctionType->selectedCode();
    in.auctionTypeText = CMBauctionType->currentText();
    in.lengthDays = cmbAuctionLength->selectedCode();
    in.title = TXTtitle->text();
    in.pictureUrl = txtPictureURL->text();
    in.startingPrice = txtStartingPrice->text();
    in.reservePrice = TXTreservePrice->text();
    in.quantity = TXTquantity->text();
    in.itemLocation = txtItemLocation->text();
    in.description = TXTdescription->text();
    in.category = TRVcategories->chosenCategory();
    in.galleryTicked = chkeBayGallery->isChecked();
    in.templateNumber = templateNumber_;
    in.backColor = backColor_;
    in.foreColor = foreColor_;
    return in;
}

void FRMAddAuctions::saveListing()
{
    const CheckResult result = checkListing(input());
    // The checker may blank the location. Its blanked text is written back to the box even when
    // the check fails.
    if (result.locationBlanked)
        txtItemLocation->setText(result.record.itemLocation);
    if (result.failure) {
        ui_.showMessage(result.failure->message);
        QWidget* focus = nullptr;
        switch (result.failure->focus) {
        case ListingField::Title: focus = TXTtitle; break;
        case ListingField::StartingPrice: focus = txtStartingPrice; break;
        case ListingField::ReservePrice: focus = TXTreservePrice; break;
        case ListingField::Quantity: focus = TXTquantity; break;
        case ListingField::ItemLocation: focus = txtItemLocation; break;
        case ListingField::AuctionLength:
            // The length choice is also cleared, so the user must pick one again.
            focus = cmbAuctionLength;
            cmbAuctionLength->clearSelection();
            break;
        case ListingField::Description: focus = TXTdescription; break;
        case ListingField::Categories: focus = TRVcategories; break;
        // Unchanged names no box, so the focus does not move.
        case ListingField::Unchanged: break;
        }
        if (focus)
            focus->setFocus();
        return;
    }

    db::Error error;
    QList<views::View> refreshed;
    // Adding appends a new row straight to the database; editing and relisting write through
    // working_.
    if (FormType == 1) {
        error = appendListing(*state_.database, result.record);
        refreshed = {views::View::NewListings};
    } else {
        const bool relist = FormType != 2;
        // Qualified so that it calls the free function, not this member of the same name.
        error = vendelo::saveListing(working_, result.record, relist);
        // A relist refreshes four views; an edit refreshes only the new listings.
        refreshed = relist ? QList<views::View>{views::View::NewListings, views::View::CurrentAuctions, views::View::Sold,
                                                views::View::Unsold}
                           : QList<views::View>{views::View::NewListings};
    }
    if (error.failed()) {
        // The input stays in the window, so the user can try again.
        ui_.showMessage(QStringLiteral("The listing could not be saved.\r\n") + error.description);
        return;
    }
    // The saved record is closed before the views refresh. The window then closes without asking,
    // since nothing unsaved remains.
    working_.close();
    for (views::View view : refreshed)
        views_.refreshView(view);
    closeWithoutAsking();
}

void FRMAddAuctions::previewListing()
{
    const std::optional<int> site = cmbAuctionSite->selectedCode();
    if (!site) {
        // Typed text in the site box names no page to imitate.
        ui_.showMessage(QStringLiteral("You must select an auction site"));
        return;
    }
    // Unlike saving, the preview takes the category as the caption in LBLselected, and it reads
    // the live defaults rather than the copy made at load.
    PreviewInput in;
    in.site = *site;
    in.title = TXTtitle->text();
    in.location = txtItemLocation->text();
    in.category = LBLselected->text();
    in.startingPrice = txtStartingPrice->text();
    in.picture = txtPictureURL->text();
    in.quantity = TXTquantity->text();
    in.auctionType = CMBauctionType->selectedCode();
    in.lengthDays = cmbAuctionLength->selectedCode();
    in.description = TXTdescription->text();
    in.templateNumber = templateNumber_;
    in.backColor = backColor_;
    in.foreColor = foreColor_;
    in.defaults = PreviewDefaults::fromDefaults(views_.defaults(), state_.settings);

    const QString path = state_.appFolder + QStringLiteral("preview.htm");
    const QString failure = writePreviewFile(path, previewPageLines(in, clock_()));
    // An empty failure text means the page was written.
    if (!failure.isEmpty()) {
        ui_.showMessage(QStringLiteral("Unable to write the preview page ") + path + QStringLiteral("\r\n") + failure);
        return;
    }
    browser_.openFileInBrowser(path);
}

// The template dialog is given the window's template number and colours.
void FRMAddAuctions::editTemplate() { frmTemplates::getTemplate(templateNumber_, foreColor_, backColor_, this); }

// With no changes, nothing is asked.
bool FRMAddAuctions::confirmLeavingChanges() { return !changed_ || ui_.askOkCancel(kChangesQuestion); }

void FRMAddAuctions::cancelClicked()
{
    if (confirmLeavingChanges())
        closeWithoutAsking();
}

void FRMAddAuctions::closeWithoutAsking()
{
    // The flag lets closeEvent skip the question this once.
    closingByProgram_ = true;
    close();
}

void FRMAddAuctions::closeEvent(QCloseEvent* event)
{
    if (!closingByProgram_ && !confirmLeavingChanges()) {
        event->ignore();
        return;
    }
    // Reset so that a later close by the window's frame asks again.
    closingByProgram_ = false;
    // Every accepted close drops the record copy, whether the listing was saved or not.
    working_.close();
    event->accept();
}

void FRMAddAuctions::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layOut();
}

void FRMAddAuctions::layOut()
{
    // Both ratios compare the window with the design size. Only the button row's height and the
    // widths below follow them.
    const double rx = double(width()) / kDesignWidth;
    const double ry = double(height()) / kDesignHeight;
    if (rx < 1 || ry < 1)
        return;  // the layout never shrinks below the design
    // The description grows by exactly as much as the buttons move down. With a design button top
    // of 384 px and ry at 1.25, the buttons go to 480 and the description gains 96 px.
    const int buttonTop = int(std::lround(ry * kDesignButtonTop));
    TXTdescription->resize(int(std::lround(rx * kDesignDescriptionWidth)), buttonTop - kDesignButtonTop + kDesignDescriptionHeight);
    lblDescription->resize(TXTdescription->width(), lblDescription->height());
    const int right = TXTdescription->x() + TXTdescription->width();
    // The category tree and its caption, and further down the title and picture boxes, all end at
    // the description's right edge.
    TRVcategories->resize(right - TRVcategories->x(), TRVcategories->height());
    lblCategory->resize(TRVcategories->width(), lblCategory->height());
    for (QPushButton* b : {CMDaddItem, CMDsaveChanges, CMDrelist, cmdTemplates, CMDpreview, CMDcancel})
        b->move(b->x(), buttonTop);
    for (QPushButton* b : {CMDaddItem, CMDsaveChanges, CMDrelist})
        b->move(TXTdescription->x(), buttonTop);
    CMDcancel->move(right - CMDcancel->width(), buttonTop);
    const int buttonWidth = CMDaddItem->width();
    // The space left after three button widths is split into three equal gaps. With Add at 8,
    // Cancel at 608 and buttons 113 wide, (600 - 339) / 3 gives 87.
    const int gap = int(std::lround((CMDcancel->x() - CMDaddItem->x() - 3.0 * buttonWidth) / 3));
    cmdTemplates->move(CMDaddItem->x() + buttonWidth + gap, buttonTop);
    CMDpreview->move(cmdTemplates->x() + buttonWidth + gap, buttonTop);
    for (QLineEdit* e : {TXTtitle, txtPictureURL})
        e->resize(right - e->x(), e->height());
}

}  // namespace vendelo
