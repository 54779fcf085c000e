#pragma once

#include "core/app_state.h"
#include "core/record_source.h"
#include "core/user_interface.h"
#include "defaults/seller_defaults.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace vendelo {

class CategoryTreeView;
class ChoiceCombo;
class DescriptionBox;
class TemplateChooser;
class TypingLimit;

// The defaults editor: the one row of `Defaults` on seven tabs. The main window opens it from
// "Edit &Defaults":
//
//     FRMeditDefaults editor(state, ui, views.defaults(), this);
//     editor.editDefaults();
//
// OK writes the row and refreshes the main window's DATdefaults (given here) itself. Typing in
// a user-name box forgets that site's session user name and password at once, and so does
// loading a stored user name; Cancel does not undo that.
class FRMeditDefaults : public QDialog {
    Q_OBJECT
public:
    FRMeditDefaults(AppState& state, UserInterface& ui, RecordSource& mainDefaults, QWidget* parent = nullptr);

    // Loads the row into the controls and shows the window modally until OK, Cancel or its frame
    // closes it; true when the row was saved.
    bool editDefaults();

private:
    void createControls();
    QWidget* createGeneralTab();
    QWidget* createSiteTab(Site site);
    QWidget* createShoporiumTab();
    QWidget* createPaymentTab();
    void addCategoryTree(QWidget* page, Site site);

    void load();
    void showValues(const SellerDefaults& values);
    SellerDefaults typedValues() const;
    void saveDefaults();

    AppState& state_;
    UserInterface& ui_;
    RecordSource& mainDefaults_;
    RecordSource* DATdefaults;

    QTabWidget* SSTab1;
    QPushButton* CMDsaveDefaults;
    QPushButton* CMDcancel;

    // General
    QLineEdit* txtTitle;
    QLineEdit* txtPictureURL;
    QLineEdit* txtItemLocation;
    TypingLimit* itemLocationLimit_;
    DescriptionBox* txtDescription;
    QCheckBox* chkPreviewPictures;
    // The sites
    std::array<QLineEdit*, kSiteCount> txtEmail{};
    std::array<CategoryTreeView*, kSiteCount> trvCategories{};
    std::array<QLabel*, kSiteCount> LBLselected{};
    std::array<ChoiceCombo*, kLengthSiteCount> cmbAuctionLength{};
    ChoiceCombo* cmbEbayCountry;
    ChoiceCombo* cmbEbayRegion;
    ChoiceCombo* cmbAmazonCountry;
    QLineEdit* txtAmazonZipcode;
    // Shoporium
    QCheckBox* chkAddShoporiumLink;
    std::array<QRadioButton*, 2> optShoporiumLinkType{};
    QLineEdit* txtShoporiumAlias;
    QLineEdit* txtShoporiumDomain;
    QLineEdit* txtShoporiumShopName;
    // Templates
    TemplateChooser* templateChooser_;
    // Payment / Shipping
    std::array<QCheckBox*, kPaymentMethodCount> chkPaymentMethod{};
    std::array<QRadioButton*, 3> optShippingPayment{};
    std::array<QRadioButton*, 2> optShipInternational{};
};

}  // namespace vendelo
