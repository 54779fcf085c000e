/*
 * Reads eBay item and Dutch bid pages by fixed marker strings and reports what they say.
 * readItemPage checks for the invalid-item marker first, then reads the bid count, the ended flag
 * and, when there are bids, the price and (for single-item listings) the high bidder. Any missing
 * piece returns early with the kind still Unreadable, keeping the fields already read.
 * readDutchBidPage walks the bidder entries between the Dutch list's start and end markers and
 * joins each name and quantity into one CR LF separated text. Both use userMailLink, which depends
 * on the services host the caller passes.
 */
#include "sites/ebay/ebay_status_pages.h"

#include "sites/page_text.h"

namespace vendelo::ebay {

namespace {

const QString kBidsStart = QStringLiteral("# of bids</font></td>\n<td width=\"45%\"><b>");
const QString kBoldEnd = QStringLiteral("</b>");
const QString kInvalid = QStringLiteral("is invalid or no longer in our database");
const QString kEnded = QStringLiteral("<td width=\"31%\"><b><font color=\"red\">Auction has ended.</font></b></td>");
const QString kCurrently = QStringLiteral("Currently</font></td>\n<td width=\"31%\"><b>");
const QString kLowest = QStringLiteral("Lowest</font></td>\n<td width=\"31%\"><b>");
const QString kHighBid = QStringLiteral("High bid</font></td>\n<td width=\"31%\" valign=\"top\" colspan=4><b>");
const QString kMailto = QStringLiteral("<a href=\"mailto:");
const QString kLinkEnd = QStringLiteral("\">");
const QString kDutchStart = QStringLiteral("<a name=\"dutch\">Current high bidders in this Dutch Auction: </a>");
const QString kDutchEnd = QStringLiteral("</pre></pre>");
const QString kQuantity = QStringLiteral("Quantity bid for:");
const QString kDateOfBid = QStringLiteral("Date of bid:");

// The link to a bidder's user ID; the mailto form names an e-mail address instead.
QString userMailLink(const QString& servicesHost)
{
    return QStringLiteral("<a href=\"") + servicesHost + QStringLiteral("/aw-cgi/eBayISAPI.dll?ReturnUserEmail&requested=");
}

// The high bidder: the text after the high-bid link up to the next "\">"; the user-mail form is
// taken whenever the page has it.
std::optional<QString> highBidder(const QString& page, const QString& servicesHost)
{
    // The user-mail form is tried first. If it is found but has no "\">" after it, the result is
    // nothing, without falling back to the mailto form.
    for (const QString& link : {kHighBid + userMailLink(servicesHost), kHighBid + kMailto}) {
        const qsizetype at = page.indexOf(link);
        if (at < 0)
            continue;
        const qsizetype start = at + link.size();
        const qsizetype end = page.indexOf(kLinkEnd, start);
        if (end < 0)
            return std::nullopt;
        return page.mid(start, end - start);
    }
    return std::nullopt;
}

}  // namespace

ItemStatus readItemPage(const QString& page, const QString& servicesHost, bool dutch)
{
    ItemStatus status;
    // This test comes before any other, so a gone page reports Gone with zero bids and ended
    // false, whatever else it contains.
    if (page.contains(kInvalid)) {
        status.kind = ItemStatus::Kind::Gone;
        return status;
    }
    const auto bidsText = page::between(page, kBidsStart, kBoldEnd);
    // Each early return leaves kind as Unreadable. Fields already set, such as bids and ended
    // after this point, keep their values.
    if (!bidsText)
        return status;
    const auto bids = page::leadingCount(*bidsText);
    if (!bids)
        return status;
    status.bids = *bids;
    // The ended flag is read whenever the bid count parses, including for zero bids.
    status.ended = page.contains(kEnded);
    // With zero or a negative count, no price or bidder is needed. The status is Read with the
    // default price and an empty bidder.
    if (status.bids > 0) {
        const auto priceText = page::between(page, dutch ? kLowest : kCurrently, kBoldEnd);
        const auto price = priceText ? page::siteMoney(*priceText) : std::nullopt;
        if (!price)
            return status;
        status.price = *price;
        // A Dutch listing has no single high bidder, so only the price is required for it.
        if (!dutch) {
            const auto bidder = highBidder(page, servicesHost);
            if (!bidder)
                return status;
            status.highBidder = *bidder;
        }
    }
    status.kind = ItemStatus::Kind::Read;
    return status;
}

std::optional<QString> readDutchBidPage(const QString& page, const QString& servicesHost)
{
    const qsizetype start = page.indexOf(kDutchStart);
    if (start < 0)
        return std::nullopt;
    // The end is searched from the start marker, so an end marker earlier in the page is ignored.
    const qsizetype end = page.indexOf(kDutchEnd, start);
    QString bidders;
    // The result is an empty list here, not nothing; callers can tell it apart from a page without
    // the start marker.
    if (end < 0)
        return bidders;  // without an end there is no bidder
    const QString userMail = userMailLink(servicesHost);
    qsizetype from = start;
    for (;;) {
        // The next entry begins with whichever link form comes first.
        const qsizetype userAt = page.indexOf(userMail, from);
        const qsizetype mailAt = page.indexOf(kMailto, from);
        qsizetype nameStart = -1;
        // When both link forms are found, the earlier one wins; otherwise whichever was found is
        // used.
        if (userAt >= 0 && (mailAt < 0 || userAt < mailAt))
            nameStart = userAt + userMail.size();
        else if (mailAt >= 0)
            nameStart = mailAt + kMailto.size();
        // The test is on where the name begins, not the link, so any entry whose name starts at or
        // past the end marker closes the list.
        if (nameStart < 0 || nameStart >= end)
            break;
        const qsizetype nameEnd = page.indexOf(kLinkEnd, nameStart);
        if (nameEnd < 0)
            break;
        qsizetype dateAt = -1;
        // The quantity is looked for after the name. dateAt receives the position of "Date of
        // bid:", where the next entry's search resumes.
        const auto quantityText = page::between(page, kQuantity, kDateOfBid, nameEnd, &dateAt);
        // A missing quantity ends the walk but keeps the bidders already collected.
        if (!quantityText)
            break;
        const auto quantity = page::leadingCount(*quantityText);
        // A quantity that overflows 32 bits discards the whole list, not just this entry.
        if (!quantity)
            return std::nullopt;
        // Example: name "bob" with quantity text " 3 " appends "bob\r\n3\r\n". The count is
        // re-rendered, so the surrounding blanks are dropped.
        bidders += page.mid(nameStart, nameEnd - nameStart) + QStringLiteral("\r\n") + QString::number(*quantity)
                 + QStringLiteral("\r\n");
        from = dateAt;
    }
    return bidders;
}

}  // namespace vendelo::ebay
