#pragma once

#include "core/app_state.h"
#include "core/db/recordset.h"
#include "core/user_interface.h"
#include "editor/listing_preview.h"
#include "editor/listing_validation.h"
#include "editor/listing_views_access.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidgetItem;

namespace vendelo {

class CategoryTreeView;
class ChoiceCombo;
class DescriptionBox;
class TypingLimit;

// The listing editor. One class serves five purposes, told apart by FormType: 1 a new listing,
// 2 editing a new listing, 3 relisting an unsold one, 4 relisting a sold one, 5 moving a shop
// item back to an auction site. Start-up creates one instance per purpose; each lives for the run.
class FRMAddAuctions : public QWidget {
    Q_OBJECT
public:
    FRMAddAuctions(AppState& state, UserInterface& ui, ListingViewsAccess& views, FileBrowser& browser,
                   Clock clock = systemNow, QWidget* parent = nullptr);

    int FormType = 1;

    // Opens the window, loaded afresh; an instance already open only comes to the front.
    // False when the window cannot open (modes 2 to 5 without a selected listing).
    bool showEditor();
    // Closes without the change question: after saving, and when the program ends.
    void closeWithoutAsking();

    bool changed() const { return changed_; }
    int chosenCategory() const;
    int templateNumber() const { return templateNumber_; }
    // The node marked as chosen; the mark stays visible when the tree loses the focus.
    QTreeWidgetItem* dropHighlight() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void createControls();
    void resetToDesign();
    bool load();
    void loadFromRecord(const db::Recordset& record);
    void loadDefaults();
    void applyTemplate(const db::Recordset& record);

    void siteChosen();
    void auctionTypeChosen();
    void setReserveAndQuantity(bool reserve, bool quantity);


    ListingInput input() const;
    void saveListing();
    void previewListing();
    void editTemplate();
    void cancelClicked();
    bool confirmLeavingChanges();
    void layOut();

    AppState& state_;
    UserInterface& ui_;
    ListingViewsAccess& views_;
    FileBrowser& browser_;
    Clock clock_;

    QLabel* Label1;
    QLineEdit* TXTtitle;
    QLabel* Label2;
    QLineEdit* txtPictureURL;
    QLabel* lblAuctionSite;
    ChoiceCombo* cmbAuctionSite;
    QLabel* lblAuctionType;
    ChoiceCombo* CMBauctionType;
    QLabel* lblprice;
    QLineEdit* txtStartingPrice;
    QLabel* LBLreserve;
    QLineEdit* TXTreservePrice;
    QLabel* LBLquantity;
    QLineEdit* TXTquantity;
    QLabel* lblItemLocation;
    QLineEdit* txtItemLocation;
    QLabel* lblAuctionLength;
    ChoiceCombo* cmbAuctionLength;
    QCheckBox* chkeBayGallery;
    QLabel* lblCategory;
    CategoryTreeView* TRVcategories;
    QLabel* Label7;
    QLabel* LBLselected;
    QLabel* lblDescription;
    DescriptionBox* TXTdescription;
    QPushButton* CMDaddItem;
    QPushButton* CMDsaveChanges;
    QPushButton* CMDrelist;
    QPushButton* cmdTemplates;
    QPushButton* CMDpreview;
    QPushButton* CMDcancel;
    TypingLimit* locationLimit_;

    bool changed_ = false;
    bool closingByProgram_ = false;
    int templateNumber_ = kNoTemplate;
    ColorValue foreColor_ = kBlack;
    ColorValue backColor_ = kWhite;
    db::Recordset defaults_;  // the editor's own reading of the Defaults row
    db::Recordset working_;   // modes 2 to 5: the selected listing
};

}  // namespace vendelo
