/*
 * Reads uAuction's answer pages by fixed HTML markers: the preview's hidden listing key, the
 * closing time it shows, the item number after acceptance, and the end confirmation.
 */
#include "sites/uauction/uauction_answers.h"

#include "core/dates.h"
#include "sites/page_text.h"

namespace vendelo::uauction {

using namespace Qt::StringLiterals;

std::optional<ListingPreview> readListingPreview(const QString& answer)
{
    const auto key = page::between(answer, u"<INPUT TYPE=HIDDEN NAME=TEMP VALUE="_s, u">"_s);
    if (!key || key->isEmpty())
        return std::nullopt;
    ListingPreview preview{*key, std::nullopt};
    // "8/15/99 9:30:00 PM EST": the last three characters are the zone word.
    if (const auto shown = page::between(answer, u"Date Auction Ends</TD><TD ALIGN=RIGHT>"_s, u"</TD>"_s);
        shown && shown->size() > 3)
        preview.closingTime = dates::parseMonthDayYear(shown->chopped(3));
    return preview;
}

std::optional<QString> readItemNumber(const QString& answer)
{
    const auto number = page::between(answer, u"<BLOCKQUOTE>Your Item # is "_s, u"<BR>"_s);
    if (!number || number->isEmpty())
        return std::nullopt;
    return number;
}

bool auctionEnded(const QString& answer) { return answer.contains(u"Your Auction Has Been Ended"_s); }

}  // namespace vendelo::uauction
