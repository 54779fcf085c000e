#include "sites/amazon/amazon_page_readers.h"

#include "core/dates.h"
#include "sites/page_text.h"

namespace vendelo::amazon {

namespace {

constexpr char16_t kCustomerGlance[] = u"/exec/varzea/ts/customer-glance";

// The first occurrence of either label, the first one preferred when both are there.
std::optional<qsizetype> afterEither(const QString& page, QStringView first, QStringView second)
{
    if (auto at = page::after(page, first))
        return at;
    return page::after(page, second);
}

// The money amount after "Current Bid": the text from just after the next "$" through the two
// characters after the next ".". Amazon writes its prices the American way, whatever the user's locale.
std::optional<Currency> readPrice(const QString& page)
{
    const auto label = page::after(page, u"Current Bid");
    if (!label)
        return std::nullopt;
    const auto amountStart = page::after(page, u"$", *label);
    if (!amountStart)
        return std::nullopt;
    const auto point = page::after(page, u".", *amountStart);
    if (!point)
        return std::nullopt;
    const QString amount = page.mid(*amountStart, std::min(*point + 2, page.size()) - *amountStart);
    return page::siteMoney(amount);
}

// The winning bidders of a bid-history page, or nothing when an entry lacks one of its markers.
std::optional<QString> readDutchBidders(const QString& page)
{
    const auto start = page::after(page, u"<b>Bidder's Name & Rating</b>");
    if (!start)
        return std::nullopt;
    const qsizetype end = page.indexOf(u"<td align=left><b>Starting Bid</b></td>", *start);
    if (end < 0)
        return std::nullopt;
    QString bidders;
    qsizetype from = *start;
    for (;;) {
        const qsizetype entry = page.indexOf(kCustomerGlance, from);
        if (entry < 0 || entry >= end)
            return bidders;
        const auto nameStart = page::after(page, u">", entry);
        if (!nameStart)
            return std::nullopt;
        const qsizetype nameEnd = page.indexOf(u'<', *nameStart);
        if (nameEnd < 0)
            return std::nullopt;
        const auto firstCell = page::after(page, u"<td>", nameEnd);
        const auto quantityStart = firstCell ? page::after(page, u"<td>", *firstCell) : std::nullopt;
        if (!quantityStart)
            return std::nullopt;
        const qsizetype quantityEnd = page.indexOf(u"</", *quantityStart);
        if (quantityEnd < 0)
            return std::nullopt;
        const auto quantity = page::leadingCount(QStringView(page).mid(*quantityStart, quantityEnd - *quantityStart));
        if (!quantity)
            return std::nullopt;
        bidders += page.mid(*nameStart, nameEnd - *nameStart) + QStringLiteral("\r\n") + QString::number(*quantity)
            + QStringLiteral("\r\n");
        from = quantityEnd;  // moves forward: the "</" lies after this entry's link
    }
}

std::optional<QString> readHighBidder(const QString& page)
{
    if (page.contains(QLatin1String(kHiddenBidders)))
        return QString::fromLatin1(kHiddenBidders);
    const auto label = page::after(page, u"High Bidder:");
    if (!label)
        return std::nullopt;
    const auto link = page::after(page, kCustomerGlance, *label);
    if (!link)
        return std::nullopt;
    return page::between(page, u">", u"<", *link);
}

}  // namespace

std::optional<ExchangeIds> readExchangeIds(const QString& page)
{
    const auto exchangeId =
        page::between(page, u"<input type=\"hidden\" name=\"selling-exchange-id\" value=\"", u"\">");
    if (!exchangeId)
        return std::nullopt;
    // The field exists, so the page has a value=" and a "> after it.
    return ExchangeIds{*exchangeId, page::between(page, u"value=\"", u"\">").value_or(QString())};
}

bool isSignedIn(const QString& page) { return page.toLower().contains(QLatin1String("thank you for signing in")); }

std::optional<PlacedAuction> readPlacedAuction(const QString& page)
{
    const auto label = page::after(page, u"Auction ID:");
    if (!label)
        return std::nullopt;
    // The cell holds the ID between one character on either side.
    const auto cell = page::between(page, u"align=\"left\">", u"</td>", *label);
    if (!cell || cell->size() < 2)
        return std::nullopt;
    PlacedAuction placed;
    placed.auctionId = cell->mid(1, cell->size() - 2).trimmed();
    if (placed.auctionId.isEmpty())
        return std::nullopt;

    if (const auto endLabel = page::after(page, u"End time:")) {
        // The time runs up to the time-zone word ("PST", "PDT"), after one leading character.
        if (const auto time = page::between(page, u"align=\"left\">", u"P", *endLabel))
            placed.closingTime = dates::parseSiteDateTime(time->mid(1).trimmed());
    }
    placed.link = page::between(page, u"/exec/varzea/ts/exchange-glance/", u"/");
    if (placed.link && placed.link->isEmpty())
        placed.link.reset();
    return placed;
}

std::optional<QString> readUserToken(const QString& page) { return page::between(page, u"user-token\" value=\"", u"\">"); }

bool asksForCancelReason(const QString& page)
{
    return page.contains(u"<form method=\"post\" action=\"/exec/varzea/cancel-auction-notification/");
}

bool confirmsCancellation(const QString& page) { return page.contains(u"You have now cancelled your auction"); }

std::optional<AuctionStatus> readAuctionStatus(const QString& page, bool dutch)
{
    AuctionStatus status;
    const auto closing = afterEither(page, u"Closes In:", u"Closes Within:");
    if (!closing)
        return std::nullopt;
    const qsizetype rowEnd = page.indexOf(u"</tr>", *closing);
    if (rowEnd < 0)
        return std::nullopt;
    const QStringView row = QStringView(page).mid(*closing, rowEnd - *closing);
    status.closed = row.contains(u"Canceled") || row.contains(u"Closed");

    const auto bidsLabel = afterEither(page, u"Number of Bids:", u"# of Bids:");
    if (!bidsLabel)
        return std::nullopt;
    const auto countStart = page::after(page, u"size=-1>", *bidsLabel);
    if (!countStart)
        return std::nullopt;
    // A multiple-item page writes "3 bids", a single-item page the bare count in its font tag.
    const qsizetype countEnd = page.indexOf(dutch ? u" " : u"</font>", *countStart);
    if (countEnd < 0)
        return std::nullopt;
    const auto bids = page::leadingCount(QStringView(page).mid(*countStart, countEnd - *countStart));
    if (!bids)
        return std::nullopt;
    status.bids = *bids;
    if (status.bids < 1)
        return status;

    if (dutch) {
        const auto bidders = readDutchBidders(page);
        if (!bidders)
            return std::nullopt;
        status.dutchBidders = *bidders;
    } else {
        const auto bidder = readHighBidder(page);
        if (!bidder)
            return std::nullopt;
        status.highBidder = *bidder;
    }
    const auto price = readPrice(page);
    if (!price)
        return std::nullopt;
    status.price = *price;
    return status;
}

}  // namespace vendelo::amazon
