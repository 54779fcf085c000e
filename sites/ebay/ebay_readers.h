#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// Readers of eBay's answers. Each is a pure function of the page text: a page is hostile input,
// every loop moves forward and ends, and a missing piece gives "nothing" rather than a guess.
namespace vendelo::ebay {

inline constexpr char kOldKeyMarker[] = "<input type=hidden name=oldkey value=\"";
inline constexpr char kVerifyMarker[] = "Please verify your entry as it appears below";
inline constexpr char kPlacedMarker[] = "Auction has begun!";
inline constexpr char kEndedMarker[] = "This auction is officially over! Congratulations!";
inline constexpr char kDescriptionField[] = "<input type=hidden name=desc";
inline constexpr char kConfirmationAction[] = "eBayISAPI.dll?AddNewItem";
inline constexpr char kHiddenInput[] = "<input type=hidden name=";
inline constexpr char kClosingTimeMarker[] = "<font size=2>Ends</font></td>\n<td width=\"31%\"><font size=2>";

// The key eBay hands out for relisting an earlier item: the text after kOldKeyMarker up to the
// next double quote. Nothing when the marker or the closing quote is missing.
std::optional<QString> readOldKey(const QString& page);

// Decodes the character references of the verify page in the part before the "desc" hidden
// field, whose position is taken once in the page as received and kept while the text shortens.
// Five passes: "&quot;", "&amp;", "&lt;", "&gt;", then "&#" decimal ";" (a code up to 255, read in
// Windows-1252). A "&#" without digits and ";", or with a larger code, stays as it is. A page
// without the field is returned unchanged.
QString decodeVerifyPage(const QString& page);

// The confirmation form of a decoded verify page: its hidden fields as a body for AddNewItem,
// and the item number eBay gave the listing (the "itemno" field).
struct ConfirmationForm {
    QString body;
    QString itemNumber;
};

// Nothing when the page has no AddNewItem form, when a hidden input lacks its value or the value
// its closing "\">", or when the form names no item number.
std::optional<ConfirmationForm> collectConfirmationForm(const QString& decodedPage);

// The closing time on an item page, in Pacific time as eBay shows it: "mm/dd/yy" and "hh:mm:ss"
// after kClosingTimeMarker, one character apart. Nothing when the marker is missing or the text
// there is no date and time.
std::optional<QDateTime> readClosingTime(const QString& itemPage);

}  // namespace vendelo::ebay
