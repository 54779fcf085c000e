#pragma once

#include "core/app_state.h"
#include "core/db/recordset.h"

#include <QStringList>
#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;

namespace vendelo {

// FRMViewAuctions: the read-only window that shows everything stored about one listing. Start-up
// creates four instances, one per view that shows it (FormType 1 running auctions, 2 sold,
// 3 unsold, 4 shop items); each fills itself from its view's current record every time it
// becomes the active window, and writes nothing.
class FRMViewAuctions : public QWidget {
    Q_OBJECT
public:
    explicit FRMViewAuctions(AppState& state, QWidget* parent = nullptr);

    int FormType = 1;

    // Shows the window, without blocking, for the current record of `view`: the view's record set
    // positioned on the selected listing. The window keeps reading that record set.
    void showListing(db::Recordset& view);
    // Fills every control from the current record (the window's Activate event).
    void fill();

    // The rows of the bidder list for a Dutch auction's stored bidders ("name CR LF quantity CR LF"
    // for each bidder): the quantity right-aligned in five characters, then " items - " or
    // " item  - ", then the name. A longer quantity is shown whole.
    static QStringList bidderRows(const QString& dutchbidders);

    QLabel* Label1;
    QLineEdit* TXTtitle;
    QLabel* lblAuctionType;
    QLineEdit* TXTauctionType;
    QLabel* Label3;
    QLineEdit* TXTstartPrice;
    QLabel* LBLreservePrice;
    QLineEdit* TXTreservePrice;
    QLabel* LBLquantity;
    QLineEdit* TXTquantity;
    QLabel* lblCurrentPrice;
    QLineEdit* TXTcurrentprice;
    QLabel* lblenddate;
    QLineEdit* TXTlength;
    QLabel* LblnumBids;
    QLineEdit* TXTnumbids;
    QLabel* Label4;
    QLineEdit* TXTpictureURL;
    QLabel* Label7;
    QLineEdit* TXTcategory;
    QLabel* LBLhighBidder;
    QLineEdit* TXThighbidder;
    QListWidget* lstHighBidders;
    QLabel* Label5;
    QPlainTextEdit* TXTdescription;

    // The two rows of the site's category table that name the listing's category: the leaf
    // (DATsubcategories) and its parent (DATcategories).
    db::Recordset DATcategories;
    db::Recordset DATsubcategories;

protected:
    bool event(QEvent* event) override;

private:
    void resetControls();
    QString categoryText(int site, const db::Value& category);

    AppState& state_;
    db::Recordset* view_ = nullptr;
};

}  // namespace vendelo
