/*
 * Builds the read-only listing window and fills it from a record set the caller owns. The
 * constructor lays every caption and box out on one grid, placing the reserve and quantity pairs
 * in the same cells and the bidder list over the high-bidder box, then calls resetControls.
 * showListing stores a pointer to the caller's record set, shows the window and fills it. fill
 * also runs on every WindowActivate. Each fill starts with resetControls, so nothing from an
 * earlier listing survives. Then it hides rows by FormType and site, copies the record's fields
 * and resolves the category through two lookups in the site's category table.
 */
#include "sites/listing_details_window.h"

#include "core/dates.h"
#include "core/money.h"
#include "core/ui/named.h"
#include "sites/category_lookup.h"
#include "sites/page_text.h"

#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScreen>

namespace vendelo {

namespace {

// Shown in the category box whenever the lookup cannot name both rows.
const QString kCategoryGone = QStringLiteral("category no longer exists");

QLabel* label(QWidget* parent, const char* name, const char* caption)
{
    auto* l = named(new QLabel(QString::fromLatin1(caption), parent), name);
    // Plain text, so a caption is never interpreted as rich text.
    l->setTextFormat(Qt::PlainText);
    return l;
}

QLineEdit* textBox(QWidget* parent, const char* name)
{
    auto* box = named(new QLineEdit(parent), name);
    // Every line box is read-only, so the window never edits a listing.
    box->setReadOnly(true);
    return box;
}

// Money in the user's currency format; a Null amount shows as empty text.
QString moneyText(const db::Value& value) { return value.isNull() ? QString() : money::display(value.toCurrency()); }

}  // namespace

FRMViewAuctions::FRMViewAuctions(AppState& state, QWidget* parent)
    : QWidget(parent, Qt::Window), state_(state)
{
    setObjectName(QStringLiteral("FRMViewAuctions"));
    Label1 = label(this, "Label1", "Title");
    TXTtitle = textBox(this, "TXTtitle");
    lblAuctionType = label(this, "lblAuctionType", "Auction Type");
    TXTauctionType = textBox(this, "TXTauctionType");
    Label3 = label(this, "Label3", "Starting Price");
    TXTstartPrice = textBox(this, "TXTstartPrice");
    LBLreservePrice = label(this, "LBLreservePrice", "Reserve Price");
    TXTreservePrice = textBox(this, "TXTreservePrice");
    LBLquantity = label(this, "LBLquantity", "Quantity");
    TXTquantity = textBox(this, "TXTquantity");
    lblCurrentPrice = label(this, "lblCurrentPrice", "Current Price");
    TXTcurrentprice = textBox(this, "TXTcurrentprice");
    lblenddate = label(this, "lblenddate", "Auction Ends");
    TXTlength = textBox(this, "TXTlength");
    LblnumBids = label(this, "LblnumBids", "Number of Bids");
    TXTnumbids = textBox(this, "TXTnumbids");
    Label4 = label(this, "Label4", "URL of Picture");
    TXTpictureURL = textBox(this, "TXTpictureURL");
    Label7 = label(this, "Label7", "Category / Subcategory");
    TXTcategory = textBox(this, "TXTcategory");
    LBLhighBidder = label(this, "LBLhighBidder", "High Bidder");
    TXThighbidder = textBox(this, "TXThighbidder");
    lstHighBidders = named(new QListWidget(this), "lstHighBidders");
    // Fixed pitch, so that the quantities and dashes of the bidder rows line up.
    QFont courier(QStringLiteral("Courier"));
    courier.setStyleHint(QFont::TypeWriter);
    courier.setFixedPitch(true);
    lstHighBidders->setFont(courier);
    // The height fits five rows of the fixed-pitch font plus 8 pixels, whatever the font's size.
    lstHighBidders->setFixedHeight(lstHighBidders->fontMetrics().height() * 5 + 8);
    lstHighBidders->setSelectionMode(QAbstractItemView::SingleSelection);
    Label5 = label(this, "Label5", "Description");
    TXTdescription = named(new QPlainTextEdit(this), "TXTdescription");
    TXTdescription->setReadOnly(true);
    TXTdescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TXTdescription->setTabChangesFocus(true);
    // Each caption names its box for a screen reader; the bidder list stands in the high bidder's place.
    const std::pair<QLabel*, QWidget*> captions[] = {
        {Label1, TXTtitle},           {lblAuctionType, TXTauctionType}, {Label3, TXTstartPrice},
        {LBLreservePrice, TXTreservePrice}, {LBLquantity, TXTquantity}, {lblCurrentPrice, TXTcurrentprice},
        {lblenddate, TXTlength},      {LblnumBids, TXTnumbids},         {Label4, TXTpictureURL},
        {Label7, TXTcategory},        {LBLhighBidder, TXThighbidder},   {Label5, TXTdescription}};
    for (const auto& [caption, box] : captions)
        captioned(caption, box);
    // The bidder list is not in the caption pairs, so it gets a spoken name of its own.
    spokenAs(lstHighBidders, QStringLiteral("High Bidders"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(TXTtitle, 0, 1, 1, 3);
    grid->addWidget(lblAuctionType, 1, 0);
    grid->addWidget(TXTauctionType, 1, 1);
    grid->addWidget(Label3, 1, 2);
    grid->addWidget(TXTstartPrice, 1, 3);
    // The reserve pair and the quantity pair share one place; at most one of them shows.
    grid->addWidget(LBLreservePrice, 2, 0);
    grid->addWidget(TXTreservePrice, 2, 1);
    grid->addWidget(LBLquantity, 2, 0);
    grid->addWidget(TXTquantity, 2, 1);
    grid->addWidget(lblCurrentPrice, 2, 2);
    grid->addWidget(TXTcurrentprice, 2, 3);
    grid->addWidget(lblenddate, 3, 0);
    grid->addWidget(TXTlength, 3, 1);
    grid->addWidget(LblnumBids, 3, 2);
    grid->addWidget(TXTnumbids, 3, 3);
    grid->addWidget(Label4, 4, 0);
    grid->addWidget(TXTpictureURL, 4, 1, 1, 3);
    grid->addWidget(Label7, 5, 0);
    grid->addWidget(TXTcategory, 5, 1, 1, 3);
    // The Dutch bidder list covers the place of the high-bidder box.
    grid->addWidget(LBLhighBidder, 6, 0, Qt::AlignTop);
    grid->addWidget(TXThighbidder, 6, 1, 1, 3, Qt::AlignTop);
    grid->addWidget(lstHighBidders, 6, 1, 1, 3);
    grid->addWidget(Label5, 7, 0, Qt::AlignTop);
    grid->addWidget(TXTdescription, 7, 1, 1, 3);
    // Only the description row grows with the window, and the two box columns share the extra
    // width.
    grid->setRowStretch(7, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    resize(560, 480);
    // Sets the default visibility and empty texts before the first fill.
    resetControls();
    setWindowTitle(QStringLiteral("View Auction"));
}

void FRMViewAuctions::showListing(db::Recordset& view)
{
    view_ = &view;
    // Centering happens only when the window is not yet visible, so an open window the user moved
    // stays where it is.
    if (!isVisible()) {
        // With no primary screen, the window is shown wherever it already is.
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
    }
    show();
    raise();
    activateWindow();
    // An already active window gets no new activation: fill it for the newly chosen listing.
    fill();
}

bool FRMViewAuctions::event(QEvent* event)
{
    // fill runs before the base handler, so the controls are filled by the time activation is
    // processed further.
    if (event->type() == QEvent::WindowActivate)
        fill();
    return QWidget::event(event);
}

void FRMViewAuctions::resetControls()
{
    // Both optional pairs and the bidder list start hidden; fill shows at most one of these
    // groups.
    for (QWidget* w : std::initializer_list<QWidget*>{LBLreservePrice, TXTreservePrice, LBLquantity, TXTquantity, lstHighBidders})
        w->setVisible(false);
    for (QWidget* w : std::initializer_list<QWidget*>{
             Label1, TXTtitle, lblAuctionType, TXTauctionType, Label3, TXTstartPrice, lblCurrentPrice, TXTcurrentprice,
             lblenddate, TXTlength, LblnumBids, TXTnumbids, Label4, TXTpictureURL, Label7, TXTcategory, LBLhighBidder,
             TXThighbidder, Label5, TXTdescription})
        w->setVisible(true);
    // The caption is restored because a Dutch listing changes it to the plural.
    LBLhighBidder->setText(QStringLiteral("High Bidder"));
    lstHighBidders->clear();
    for (QLineEdit* box : {TXTtitle, TXTauctionType, TXTstartPrice, TXTreservePrice, TXTquantity, TXTcurrentprice,
                           TXTlength, TXTnumbids, TXTpictureURL, TXTcategory, TXThighbidder})
        box->clear();
    TXTdescription->clear();
}

void FRMViewAuctions::fill()
{
    resetControls();
    // With no view or no current record, the window shows only empty boxes.
    if (!view_ || view_->eof())
        return;
    const db::Recordset& r = *view_;
    const int site = r.value(QStringLiteral("site")).toInt();
    // FormType 4 is the shop-items view, whose rows carry no auction details.
    const bool shopItem = FormType == 4;

    if (shopItem) {
        for (QWidget* w : std::initializer_list<QWidget*>{lblAuctionType, TXTauctionType, lblCurrentPrice, TXTcurrentprice,
                                                          LblnumBids, TXTnumbids, LBLhighBidder, TXThighbidder,
                                                          lblenddate, TXTlength})
            w->setVisible(false);
    } else if (site == int(Site::Shoporium)) {
        // A Shoporium listing in an auction view keeps its current price and end date rows. The
        // end date stays empty because Shoporium gets no zone below.
        for (QWidget* w : std::initializer_list<QWidget*>{lblAuctionType, TXTauctionType, LblnumBids, TXTnumbids})
            w->setVisible(false);
    }

    static const char* const kCaptions[] = {"View eBay Auction #", "View uAuction Auction #", "View Amazon Auction #",
                                            "View Shoporium Item #"};
    // The title is indexed by site number. For a site outside 0 to kSiteCount - 1, the previous
    // title stays.
    if (site >= 0 && site < kSiteCount)
        setWindowTitle(QString::fromLatin1(kCaptions[site]) + r.value(QStringLiteral("ItemNumber")).toText());

    TXTtitle->setText(r.value(QStringLiteral("title")).toText());
    // This is the default type; the reserve or quantity branch below replaces it.
    TXTauctionType->setText(QStringLiteral("Standard Auction"));
    TXTstartPrice->setText(moneyText(r.value(QStringLiteral("startingprice"))));

    const db::Value reserve = r.value(QStringLiteral("reserveprice"));
    const qint64 quantity = r.value(QStringLiteral("quantity")).toLong();
    // A positive reserve takes precedence: a listing with both a reserve and a quantity above 1
    // shows as a reserve auction without bidders.
    if (reserve.toCurrency() > Currency()) {
        TXTreservePrice->setText(moneyText(reserve));
        LBLreservePrice->setVisible(true);
        TXTreservePrice->setVisible(true);
        TXTauctionType->setText(QStringLiteral("Reserve Price Auction"));
    } else if (quantity > 1) {
        TXTquantity->setText(QString::number(quantity));
        LBLquantity->setVisible(true);
        TXTquantity->setVisible(true);
        LBLhighBidder->setText(QStringLiteral("High Bidders"));
        TXThighbidder->setVisible(false);
        // A shop item has no bidders on screen, whatever its quantity.
        lstHighBidders->setVisible(!shopItem);
        TXTauctionType->setText(site == int(Site::UAuction) ? QStringLiteral("Multiples Auction")
                                                            : QStringLiteral("Dutch Auction"));
        // The rows are added even for a shop item, where the list stays hidden.
        lstHighBidders->addItems(bidderRows(r.value(QStringLiteral("dutchbidders")).toText()));
    }

    TXTdescription->setPlainText(r.value(QStringLiteral("description")).toText());

    // eBay and Amazon state closing times in Pacific time, uAuction in Eastern time.
    const QDateTime end = r.value(QStringLiteral("enddate")).toDateTime();
    const QString zone = site == int(Site::UAuction)                               ? QStringLiteral(" Eastern")
                       : site == int(Site::EBay) || site == int(Site::Amazon) ? QStringLiteral(" Pacific")
                                                                                    : QString();
    // A site with no zone, or an invalid end date, leaves the end box empty.
    if (!zone.isEmpty() && end.isValid())
        TXTlength->setText(dates::generalDate(end) + zone);

    TXTnumbids->setText(r.value(QStringLiteral("numbids")).toText());
    TXTcurrentprice->setText(moneyText(r.value(QStringLiteral("currentprice"))));

    const QString picture = r.value(QStringLiteral("pictureurl")).toText();
    // The stored URL lacks the scheme, so it is added for display. An empty URL shows "None".
    TXTpictureURL->setText(picture.isEmpty() ? QStringLiteral("None") : QStringLiteral("http://") + picture);

    const QString highBidder = r.value(QStringLiteral("highbidder")).toText();
    // A bidder made only of blanks shows "None"; any other value is shown untrimmed.
    TXThighbidder->setText(highBidder.trimmed().isEmpty() ? QStringLiteral("None") : highBidder);

    TXTcategory->setText(categoryText(site, r.value(QStringLiteral("Category"))));
}

QString FRMViewAuctions::categoryText(int site, const db::Value& category)
{
    // The category table depends on the site number, so an out-of-range site or no open database
    // cannot be looked up.
    if (site < 0 || site >= kSiteCount || !state_.database)
        return kCategoryGone;
    // Both lookups use the same query on the site's table, with the id bound as a parameter.
    const QString sql = QStringLiteral("SELECT * FROM %1 WHERE id = ?").arg(categoryTable(Site(site)));
    // The results are kept in the members, so each fill replaces the previous listing's rows.
    DATsubcategories = state_.database->openSql(sql, {{{}, category.toLong()}});
    if (DATsubcategories.error().failed() || DATsubcategories.eof())
        return kCategoryGone;
    // The parent is found through the leaf's "parent" column, in the same table as the leaf.
    DATcategories = state_.database->openSql(sql, {{{}, DATsubcategories.value(QStringLiteral("parent")).toLong()}});
    if (DATcategories.error().failed() || DATcategories.eof())
        return kCategoryGone;
    // Example: parent "Books" and leaf "Fiction" give "Books: Fiction".
    return DATcategories.value(QStringLiteral("name")).toText() + QStringLiteral(": ")
         + DATsubcategories.value(QStringLiteral("name")).toText();
}

QStringList FRMViewAuctions::bidderRows(const QString& dutchbidders)
{
    static const QString kLineEnd = QStringLiteral("\r\n");
    QStringList rows;
    qsizetype at = 0;
    for (;;) {
        // The list stops at the first name that is not followed by CR LF.
        const qsizetype nameEnd = dutchbidders.indexOf(kLineEnd, at);
        if (nameEnd < 0)
            break;
        const QString name = dutchbidders.mid(at, nameEnd - at);
        const qsizetype quantityStart = nameEnd + kLineEnd.size();
        qsizetype quantityEnd = dutchbidders.indexOf(kLineEnd, quantityStart);
        // The last quantity may lack its CR LF; it then runs to the end of the text.
        if (quantityEnd < 0)
            quantityEnd = dutchbidders.size();
        const QString quantity = dutchbidders.mid(quantityStart, quantityEnd - quantityStart);
        // A quantity too large for a count is still several items.
        const auto count = page::leadingCount(quantity);
        // A count of 0 or 1, and a negative count, read as one "item"; an unparsable overflow
        // reads as several.
        const bool several = !count || *count > 1;
        // Padding never truncates. "3" for "bob" gives "    3 items - bob", and "1" gives "    1
        // item  - bob"; the extra space keeps the dashes aligned.
        rows << quantity.rightJustified(5, QLatin1Char(' ')) + (several ? QStringLiteral(" items - ") : QStringLiteral(" item  - "))
                    + name;
        // Stepping past the CR LF reaches size + 2 when the last quantity had none, which ends the
        // loop. A text ending in CR LF reaches size exactly, and the next search then finds
        // nothing.
        at = quantityEnd + kLineEnd.size();
        if (at > dutchbidders.size())
            break;
    }
    return rows;
}

}  // namespace vendelo
