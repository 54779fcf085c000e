/*
 * Checks the text readers for uAuction answers without any network. readListingPreview takes the
 * hidden TEMP key and an optional closing time, readItemNumber takes the number on the acceptance
 * page, and auctionEnded looks for the ending confirmation. A page without the key gives no
 * preview at all. A key with a missing or unreadable closing time gives a preview whose time is
 * empty.
 */
#include "core/dates.h"
#include "fixture_page.h"
#include "sites/uauction/uauction_answers.h"

#include <gtest/gtest.h>

namespace vendelo {
namespace {

using namespace Qt::StringLiterals;
using testing::fixturePage;

// Wraps the shown closing text in the markup the preview reader looks for, after a key of k1.
QString withClosing(const QString& shown)
{
    return u"<INPUT TYPE=HIDDEN NAME=TEMP VALUE=k1><TR><TD>Date Auction Ends</TD><TD ALIGN=RIGHT>"_s + shown + u"</TD></TR>"_s;
}

TEST(UAuctionAnswers, ListingPreviewGivesTheKeyAndTheEasternClosingTimeAsShown)
{
    const auto preview = uauction::readListingPreview(fixturePage("uauction/listing_preview.htm"));
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->key, u"8832917a"_s);
    ASSERT_TRUE(preview->closingTime);
    EXPECT_EQ(*preview->closingTime, dates::wallClock(QDate(1999, 8, 15), QTime(21, 30)));
}

TEST(UAuctionAnswers, ClosingTimeTable)
{
    // The zone suffix may be lowercase. Twelve-hour times map 12 AM to hour 0 and 12 PM to hour
    // 12, and an impossible day such as 2/30 gives no time at all.
    const std::pair<QString, std::optional<QDateTime>> cases[] = {
        {u"8/15/99 9:30:00 PM est"_s, dates::wallClock(QDate(1999, 8, 15), QTime(21, 30))},
        {u"12/1/00 12:05:09 AM EDT"_s, dates::wallClock(QDate(2000, 12, 1), QTime(0, 5, 9))},
        {u"1/2/01 12:00:00 PM EST"_s, dates::wallClock(QDate(2001, 1, 2), QTime(12, 0))},
        {u"soon EST"_s, std::nullopt},
        {u"2/30/99 1:00:00 PM EST"_s, std::nullopt},
        {u"EST"_s, std::nullopt},
        {QString(), std::nullopt},
    };
    // Every row still yields a preview because the key is present; only the closing time varies.
    for (const auto& [shown, expected] : cases) {
        const auto preview = uauction::readListingPreview(withClosing(shown));
        ASSERT_TRUE(preview) << shown.toStdString();
        EXPECT_EQ(preview->closingTime, expected) << shown.toStdString();
    }
    // The key without the closing-time marker, or the marker without its end.
    for (const QString& page : {u"<INPUT TYPE=HIDDEN NAME=TEMP VALUE=k1>"_s,
                                u"<INPUT TYPE=HIDDEN NAME=TEMP VALUE=k1>Date Auction Ends</TD><TD ALIGN=RIGHT>8/15/99 9:30:00 PM EST"_s}) {
        const auto preview = uauction::readListingPreview(page);
        ASSERT_TRUE(preview);
        EXPECT_EQ(preview->key, u"k1"_s);
        EXPECT_FALSE(preview->closingTime);
    }
}

TEST(UAuctionAnswers, AnswersWithoutTheirMarkersGiveNothing)
{
    const QString error = fixturePage("uauction/error.htm");
    EXPECT_FALSE(uauction::readListingPreview(error));
    EXPECT_FALSE(uauction::readListingPreview(u"<INPUT TYPE=HIDDEN NAME=TEMP VALUE=unterminated"_s));
    EXPECT_FALSE(uauction::readListingPreview(u"<input type=hidden name=temp value=k1>"_s));  // markers are case-sensitive
    EXPECT_FALSE(uauction::readItemNumber(error));
    // Similar wording around a number, or the wording with no number, does not yield an item
    // number.
    EXPECT_FALSE(uauction::readItemNumber(u"<BLOCKQUOTE>Your Item # is 1048576</BLOCKQUOTE>"_s));
    EXPECT_FALSE(uauction::readItemNumber(u"<BLOCKQUOTE>Your Item # is <BR>"_s));
    EXPECT_FALSE(uauction::auctionEnded(error));
    EXPECT_FALSE(uauction::auctionEnded(QString()));
}

TEST(UAuctionAnswers, AcceptanceGivesTheItemNumberAndEndingItsConfirmation)
{
    EXPECT_EQ(uauction::readItemNumber(fixturePage("uauction/listing_accepted.htm")), u"1048576"_s);
    EXPECT_TRUE(uauction::auctionEnded(u"<H2>Your Auction Has Been Ended</H2>"_s));
}

}  // namespace
}  // namespace vendelo
