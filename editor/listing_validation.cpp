/*
 * Checks the listing editor's input in a fixed order and builds the record to be stored.
 * checkListing runs the common checks (site, title, starting price). For any site other than
 * Shoporium it then hands over to checkAuctionSite for reserve, quantity, location, length and
 * gallery, and afterwards checks the description and category before copying the remaining fields.
 * The first failing rule ends the checks and carries a message and the field to focus.
 * readQuantity reads a typed quantity as the number at the start of the text.
 */
#include "editor/listing_validation.h"

#include "core/app_state.h"

#include <cmath>
#include <limits>

namespace vendelo {

std::optional<qint32> readQuantity(const QString& text)
{
    // The leading number: blanks, a sign, digits with one decimal point, an exponent.
    QString number;
    // Skips leading whitespace, then takes at most one sign.
    qsizetype at = 0;
    while (at < text.size() && text.at(at).isSpace())
        ++at;
    if (at < text.size() && (text.at(at) == QLatin1Char('-') || text.at(at) == QLatin1Char('+')))
        number += text.at(at++);
    bool point = false;
    bool digits = false;
    for (; at < text.size(); ++at) {
        const QChar c = text.at(at);
        // Only ASCII digits 0 to 9 count; any other character, including other scripts' digits,
        // ends the number.
        if (c.isDigit() && c.unicode() < 0x80) {
            digits = true;
        } else if (c == QLatin1Char('.') && !point) {
            point = true;
        } else {
            break;
        }
        number += c;
    }
    // An exponent is tried only after at least one digit and only when a character follows the e.
    // It is kept only if digits follow its optional sign: "5e" and "5e+" read as 5, while "2e3
    // boxes" reads as 2000.
    if (digits && at + 1 < text.size() && (text.at(at) == QLatin1Char('e') || text.at(at) == QLatin1Char('E'))) {
        QString exponent = QStringLiteral("e");
        qsizetype e = at + 1;
        if (text.at(e) == QLatin1Char('-') || text.at(e) == QLatin1Char('+'))
            exponent += text.at(e++);
        const qsizetype firstDigit = e;
        while (e < text.size() && text.at(e).isDigit() && text.at(e).unicode() < 0x80)
            exponent += text.at(e++);
        if (e > firstDigit)
            number += exponent;
    }
    // Text with no digits (empty, letters, a lone sign or point) reads as 0 rather than failing; a
    // multiple auction's check then refuses it as below 2.
    if (!digits)
        return 0;
    // Example: "2.5" gives 2 and "3.5" gives 4.
    const double value = std::nearbyint(number.toDouble());  // the default rounding sends halves to even
    // Example: "3e10" lies beyond 2147483647 and gives none.
    if (!(value >= std::numeric_limits<qint32>::min() && value <= std::numeric_limits<qint32>::max()))
        return std::nullopt;
    return qint32(value);
}

namespace {

bool endsInGalleryPicture(const QString& pictureUrl)
{
    // Trimming first keeps trailing blanks from hiding the extension, and case is ignored, so
    // "PIC.JPG " passes. Only these three four-character endings count, so ".jpeg" fails.
    const QString ending = pictureUrl.trimmed().right(4).toLower();
    return ending == QLatin1String(".jpg") || ending == QLatin1String(".tif") || ending == QLatin1String(".bmp");
}

// Rule 6: the checks of the auction sites. Fills the site-dependent fields of the record.
std::optional<CheckFailure> checkAuctionSite(const ListingInput& in, ListingRecord& record, const QLocale& locale)
{
    // No selected type entry counts as standard, so neither the reserve check nor the quantity
    // check runs.
    const int type = in.auctionType.value_or(int(AuctionType::Standard));
    if (type == int(AuctionType::Reserve)) {
        const auto reserve = money::parse(in.reservePrice, locale);
        if (!reserve)
            return CheckFailure{QStringLiteral("You have entered an invalid reserve price"), ListingField::ReservePrice};
        // The reserve is compared with the starting price that checkListing has already stored in
        // the record; a reserve equal to it fails.
        if (*reserve <= record.startingPrice)
            return CheckFailure{QStringLiteral("The reserve price must be greater than the starting price"),
                                ListingField::ReservePrice};
        record.reservePrice = *reserve;
    }
    if (type == int(AuctionType::Multiple)) {
        const std::optional<qint32> quantity = readQuantity(in.quantity);
        // Unreadable or out-of-range text, 0 and 1 all fail; the message names the type as shown
        // in the box.
        if (!quantity || *quantity < 2)
            return CheckFailure{QStringLiteral("Your quantity must be greater than one to run a ") + in.auctionTypeText
                                    + QStringLiteral(" auction."),
                                ListingField::Quantity};
        record.quantity = *quantity;
    }
    // Blanks alone count as an empty location here, and only auction sites reach this rule.
    if (in.itemLocation.trimmed().isEmpty())
        return CheckFailure{QStringLiteral("You must enter the location of your item"), ListingField::ItemLocation};
    if (!in.lengthDays)
        return CheckFailure{QStringLiteral("You must select an Auction Length"), ListingField::AuctionLength};
    record.length = *in.lengthDays;
    // The picture check runs only for eBay with the gallery box ticked, and its failure moves no
    // focus.
    if (in.site == int(Site::EBay) && in.galleryTicked) {
        if (!endsInGalleryPicture(in.pictureUrl))
            return CheckFailure{QStringLiteral("You can not add to the eBay gallery unless the picture you are using\r\n"
                                               "is a JPEG, Bitmap, or TIFF file"),
                                ListingField::Unchanged};
        record.eBayGallery = true;
    }
    return std::nullopt;
}

}  // namespace

CheckResult checkListing(const ListingInput& in, const QLocale& locale)
{
    CheckResult result;
    ListingRecord& record = result.record;
    // Sets the failure and returns the result as filled so far; fields checked before the failing
    // rule are already in the record.
    auto fail = [&](const char* message, ListingField focus) {
        result.failure = CheckFailure{QString::fromLatin1(message), focus};
        return result;
    };

    // No site code means no entry is selected in the site box.
    if (!in.site)
        return fail("You must select an auction site", ListingField::Unchanged);
    record.site = *in.site;
    if (in.title.trimmed().isEmpty())
        return fail("You must enter a title for your auction item.", ListingField::Title);
    if (in.startingPrice.trimmed().isEmpty())
        return fail("You must enter a starting price for your auction item.", ListingField::StartingPrice);
    const auto start = money::parse(in.startingPrice, locale);
    if (!start)
        return fail("You have entered an invalid starting price", ListingField::StartingPrice);
    // Currency() is zero, so a price of zero or below fails.
    if (*start <= Currency())
        return fail("The starting price of an auction item must be greater than zero.", ListingField::StartingPrice);
    record.startingPrice = *start;

    // Shoporium skips the whole auction-site group, so its reserve, quantity, length and gallery
    // keep ListingRecord's defaults.
    if (record.site != int(Site::Shoporium)) {
        if (auto failure = checkAuctionSite(in, record, locale)) {
            result.failure = failure;
            return result;
        }
    }

    record.itemLocation = in.itemLocation;
    // Only an entirely empty location becomes one blank, so a location of blanks alone is kept as
    // typed. The flag is set before the description and category checks, so it is reported even
    // when one of them fails.
    if (record.itemLocation.isEmpty()) {
        record.itemLocation = QStringLiteral(" ");
        result.locationBlanked = true;
    }
    if (in.description.trimmed().isEmpty())
        return fail("You must enter a description", ListingField::Description);
    if (in.category == 0)
        return fail("You must select a category", ListingField::Categories);

    // These fields are copied only after every check has passed.
    record.title = in.title;
    record.pictureUrl = in.pictureUrl;
    record.description = in.description;
    record.category = in.category;
    record.templateNumber = in.templateNumber;
    record.backColor = in.backColor;
    record.foreColor = in.foreColor;
    return result;
}

}  // namespace vendelo
