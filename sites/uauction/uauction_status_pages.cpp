/*
 * Reads a uAuction item page or Dutch bid page into an ItemStatus by finding fixed markup strings
 * and taking the text between them. Both readers first sort out empty or error answers, then let
 * noBidYet claim pages that still offer a minimum starting bid, and only then read the price, bid
 * count and bidders. A missing marker or a number that does not read returns the status with its
 * default kind, Unreadable.
 */
#include "sites/uauction/uauction_status_pages.h"

#include "sites/page_text.h"

#include <optional>

namespace vendelo::uauction {

namespace {

const QString kServerError = QStringLiteral("<TITLE>500 Internal Server Error</TITLE>");
const QString kDatabaseError = QStringLiteral("Unable to connect to the database server");
const QString kNoSuchItem = QStringLiteral("That item number does not exist");
const QString kMinimumBid = QStringLiteral("<TR><TD>Minimum Starting Bid</TD><TD ALIGN=RIGHT>");
const QString kClosed = QStringLiteral("Bidding is Closed | <A HREF");
const QString kCurrentBid = QStringLiteral("<TR><TD>Current Bid / High Bidder</TD><TD ALIGN=RIGHT>");
const QString kLowestBid = QStringLiteral("<TR><TD>Lowest Successful Bid</TD><TD ALIGN=RIGHT>");
const QString kNumberOfBids = QStringLiteral("<TD>Number of Bids</TD><TD ALIGN=RIGHT>");
const QString kCellEnd = QStringLiteral("</TD>");
const QString kLinkEnd = QStringLiteral("\">");
const QString kAnchorEnd = QStringLiteral("</A>");
const QString kBidsStart = QStringLiteral("<B>Current Bids: </B></PRE><BLOCKQUOTE>");
const QString kBidsEnd = QStringLiteral("<A HREF=\"/cgi-win/history.exe/rw52\">Bidding History</A>");
const QString kBidderLink = QStringLiteral("<A HREF=\"/cgi-bin/email");
const QString kHasABidOn = QStringLiteral("</font> has a bid on ");
const QString kLineBreak = QStringLiteral("<BR>");

// Nothing when the "Number of Bids" cell is missing; otherwise whatever page::leadingCount makes
// of the cell's text.
std::optional<qint32> bidCount(const QString& page)
{
    const auto text = page::between(page, kNumberOfBids, kCellEnd);
    return text ? page::leadingCount(*text) : std::nullopt;
}

// The winning bidders between the list's start and end; nothing when either is missing or a
// quantity is not a 32-bit number. An entry without its closing pieces ends the list.
std::optional<QString> bidderList(const QString& page)
{
    const qsizetype start = page.indexOf(kBidsStart);
    if (start < 0)
        return std::nullopt;
    const qsizetype end = page.indexOf(kBidsEnd, start);
    if (end < 0)
        return std::nullopt;
    QString bidders;
    // The walk starts at the list's start, and a link found at or after end belongs to the page
    // beyond the list and stops it.
    qsizetype from = start;
    for (;;) {
        const qsizetype link = page.indexOf(kBidderLink, from);
        if (link < 0 || link >= end)
            break;
        qsizetype nameEnd = -1;
        // nameEnd receives where this name ended, so the quantity is looked for after this bidder
        // and not after an earlier one.
        const auto name = page::between(page, kLinkEnd, kAnchorEnd, link, &nameEnd);
        if (!name)
            break;
        qsizetype lineBreak = -1;
        const auto quantityText = page::between(page, kHasABidOn, kLineBreak, nameEnd, &lineBreak);
        if (!quantityText)
            break;
        const auto quantity = page::leadingCount(*quantityText);
        if (!quantity)
            return std::nullopt;
        bidders += *name + QStringLiteral("\r\n") + QString::number(*quantity) + QStringLiteral("\r\n");
        // Resuming at the line break reads each bidder once; two entries give
        // "Ann\r\n3\r\nBob\r\n2\r\n".
        from = lineBreak;
    }
    return bidders;
}

// Common to both pages: a listing without a bid is only looked at for its closing.
bool noBidYet(const QString& page, ItemStatus& status)
{
    // Checked before any price is read, because such a page has no current bid; the caller returns
    // the status as it stands.
    if (!page.contains(kMinimumBid))
        return false;
    status.kind = ItemStatus::Kind::NoBidYet;
    status.closed = page.contains(kClosed);
    return true;
}

}  // namespace

ItemStatus readItemPage(const QString& page)
{
    ItemStatus status;
    // Tested first, so that an error page is never taken for a missing item or read for a price.
    if (page.isEmpty() || page.contains(kServerError) || page.contains(kDatabaseError)) {
        status.kind = ItemStatus::Kind::Unreachable;
        return status;
    }
    if (page.contains(kNoSuchItem)) {
        status.kind = ItemStatus::Kind::Gone;
        return status;
    }
    if (noBidYet(page, status))
        return status;
    qsizetype slash = -1;
    // The cell holds "price / bidder"; slash records where the price ended, so the bidder's anchor
    // is searched from there and not from the page's start.
    const auto priceText = page::between(page, kCurrentBid, QStringLiteral("/"), 0, &slash);
    const auto price = priceText ? page::siteMoney(*priceText) : std::nullopt;
    if (!price)
        return status;
    const auto bidder = page::between(page, kLinkEnd, kAnchorEnd, slash);
    const auto bids = bidCount(page);
    if (!bidder || !bids)
        return status;
    status.kind = ItemStatus::Kind::Read;
    status.price = *price;
    status.highBidder = *bidder;
    status.bids = *bids;
    status.closed = page.contains(kClosed);
    return status;
}

ItemStatus readBidPage(const QString& page)
{
    ItemStatus status;
    // Only an empty answer counts as Unreachable here, because this reader looks for no server or
    // database error text.
    if (page.isEmpty()) {
        status.kind = ItemStatus::Kind::Unreachable;
        return status;
    }
    if (noBidYet(page, status))
        return status;
    const auto priceText = page::between(page, kLowestBid, kCellEnd);
    const auto price = priceText ? page::siteMoney(*priceText) : std::nullopt;
    const auto bids = bidCount(page);
    if (!price || !bids)
        return status;
    // The list is read only when there is at least one bid; with zero bids, bidders stays empty
    // and the status is still Read.
    if (*bids >= 1) {
        const auto bidders = bidderList(page);
        if (!bidders)
            return status;
        status.bidders = *bidders;
    }
    status.kind = ItemStatus::Kind::Read;
    status.price = *price;
    status.bids = *bids;
    status.closed = page.contains(kClosed);
    return status;
}

}  // namespace vendelo::uauction
