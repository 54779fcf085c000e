#pragma once

#include "core/money.h"
#include "editor/description_html.h"

#include <QLocale>
#include <QString>
#include <optional>

namespace vendelo {

// Auction type entry codes, the listing kinds of the editor.
enum class AuctionType { Standard = 1, Reserve = 2, Multiple = 3 };

// The editor's input as the action buttons see it.
struct ListingInput {
    std::optional<int> site;         // the selected site entry's code; none when only typed text
    std::optional<int> auctionType;  // the selected type entry's code
    QString auctionTypeText;         // the text shown in the type box
    std::optional<int> lengthDays;   // the selected length entry's code
    QString title;
    QString pictureUrl;
    QString startingPrice;
    QString reservePrice;
    QString quantity;
    QString itemLocation;
    QString description;
    int category = 0;
    bool galleryTicked = false;
    int templateNumber = kNoTemplate;
    ColorValue backColor = kWhite;
    ColorValue foreColor = kBlack;
};

// The fields a check failure puts the focus on.
enum class ListingField { Unchanged, Title, StartingPrice, ReservePrice, Quantity, ItemLocation, AuctionLength, Description, Categories };

struct CheckFailure {
    QString message;
    ListingField focus = ListingField::Unchanged;
    bool operator==(const CheckFailure&) const = default;
};

// The values written to the listing record.
struct ListingRecord {
    int site = 0;
    QString title;
    QString pictureUrl;
    Currency startingPrice;
    Currency reservePrice;
    qint32 quantity = 1;
    QString description;
    QString itemLocation;
    int length = 1;
    int category = 0;
    int templateNumber = kNoTemplate;
    ColorValue backColor = kWhite;
    ColorValue foreColor = kBlack;
    bool eBayGallery = false;
};

struct CheckResult {
    std::optional<CheckFailure> failure;  // the first rule that failed; none when the record may be written
    ListingRecord record;                 // complete only when nothing failed
    bool locationBlanked = false;         // an empty location became a single blank (before the last checks)
};

// A quantity as typed: the number at the start of the text ("3 boxes" is 3, letters are 0),
// taken to the nearest whole number with halves going to the even neighbour. None when it lies
// beyond the range of a 32-bit count: such a quantity is refused, never cut to the limit.
std::optional<qint32> readQuantity(const QString& text);

// The checks behind "Add Listing", "Save Changes" and "Relist", in their fixed order.
// Typed text in the auction type box with no entry selected counts as a standard auction.
CheckResult checkListing(const ListingInput& input, const QLocale& locale = QLocale());

}  // namespace vendelo
