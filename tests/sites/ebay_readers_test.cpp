// eBay's answers read by the pure page readers: small pages that show each rule and each way a
// page can fall short.
#include "core/dates.h"
#include "sites/ebay/ebay_readers.h"

#include <gtest/gtest.h>

using namespace vendelo;
using namespace vendelo::ebay;

namespace {

// The opening of the hidden desc input, up to the quote that starts its value. Decoding stops at
// the first place this text appears, so every reference after it must come out unchanged. The text
// itself holds no references.
const QString kDesc = QStringLiteral("<input type=hidden name=desc value=\"");

// One decoding case: the page given to decodeVerifyPage and the exact text expected back. The name
// is streamed with a failed expectation so the report says which case broke.
struct DecodeCase {
    const char* name;
    QString page;
    QString expected;
};

}  // namespace

TEST(EbayVerifyPage, DecodesReferencesOnlyBeforeTheDescriptionField)
{
    // In the Windows-1252 case, 128 reads as the euro sign, 233 as é, and the leading zeros of
    // 0065 still give A. In the malformed case, an empty code, a hex code, a code above 255, a
    // code without its semicolon and an overlong code are all left as written. The well-formed 66
    // after them still becomes B.
    const DecodeCase cases[] = {
        {"the five passes in order; the desc value keeps its references",
         "A &quot;lamp&quot; &lt;b&gt; Tom&#39;s &amp; co " + kDesc + "&quot;in&quot; &#39;\">",
         "A \"lamp\" <b> Tom's & co " + kDesc + "&quot;in&quot; &#39;\">"},
        {"later passes read what earlier ones produced", "&amp;lt;x&amp;gt; &amp;quot; " + kDesc,
         "<x> &quot; " + kDesc},
        {"a reference decoding to & begins the next one", "&amp;amp; &#38;#39; " + kDesc, "& ' " + kDesc},
        {"codes read in Windows-1252", "&#128;&#233;&#0065; " + kDesc, QStringLiteral("\u20ac\u00e9A ") + kDesc},
        {"malformed numeric references stay and decoding goes on after them",
         "&#;&#x41;&#256;&#65&#99999999999; &#66; " + kDesc, "&#;&#x41;&#256;&#65&#99999999999; B " + kDesc},
        {"without the desc field nothing is decoded", "&quot;x&quot; &#39;", "&quot;x&quot; &#39;"},
        // Eight "&quot;" shorten the text by 40: the marker's first position (48) now lies inside
        // the desc value, whose first reference (now at 44) is decoded; the next (then at 49) is not.
        {"the position is fixed in the page as received",
         QStringLiteral("&quot;").repeated(8) + kDesc + "&quot;abcd&quot;\">",
         QStringLiteral("\"").repeated(8) + kDesc + "\"abcd&quot;\">"},
    };
    // All cases run even when one fails, because EXPECT_EQ does not stop the loop.
    for (const DecodeCase& c : cases)
        EXPECT_EQ(decodeVerifyPage(c.page), c.expected) << c.name;
}

TEST(EbayConfirmationForm, CollectsTheHiddenFieldsAfterTheAddNewItemAction)
{
    // The page goes through decodeVerifyPage first. So the title's references are already
    // characters when collected, while the desc value keeps its references as text. The early
    // field lies before the AddNewItem action and must be left out of the body. The submit input
    // is not hidden and is left out too.
    const QString page = decodeVerifyPage(QStringLiteral(
        "<input type=hidden name=early value=\"no\">Please verify your entry as it appears below\n"
        "<form method=post action=\"http://h/aw-cgi/eBayISAPI.dll?AddNewItem\">\n"
        "<input type=hidden name=itemno value=\"3001\">\n"
        "<input type=hidden name=title value=\"A &quot;B&quot; &amp; C\">\n"
        "<input type=hidden name=desc value=\"&quot;in&quot; &lt;p&gt;\">\n"
        "<input type=hidden name=empty value=\"\">\n"
        "<input type=submit value=\"Go\"></form>"));
    // The result is optional; the checks below dereference it only after ASSERT_TRUE has stopped
    // the test on an empty result.
    const auto form = collectConfirmationForm(page);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->itemNumber, QStringLiteral("3001"));
    // Fields are joined in page order with &, and each value is URL-encoded. For example, the
    // decoded quote becomes %22, a space becomes +, and the desc's literal "&quot;" becomes
    // %26quot%3B. An empty value still sends its name with "=".
    EXPECT_EQ(form->body, QStringLiteral("itemno=3001&title=A+%22B%22+%26+C&desc=%26quot%3Bin%26quot%3B+%26lt%3Bp%26gt%3B&empty="));
}

TEST(EbayConfirmationForm, APageThatFallsShortGivesNoForm)
{
    // A well-formed item-number field, so that each case below fails only for the reason its name
    // gives.
    const QString input = QStringLiteral("<input type=hidden name=itemno value=\"3001\">");
    // Every case except the second starts with a space, so the action text lies past the first
    // character. The second case shows that finding the action at position 0 counts as not finding
    // it.
    const std::pair<const char*, QString> cases[] = {
        {"no AddNewItem action", "eBayISAPI.dll?VerifyNewItem " + input},
        {"the action only at the first character", "eBayISAPI.dll?AddNewItem " + input},
        {"an input without its value", " eBayISAPI.dll?AddNewItem " + input + "<input type=hidden name=title>"},
        {"a value without its end", " eBayISAPI.dll?AddNewItem " + input + "<input type=hidden name=title value=\"x"},
        {"no item number", " eBayISAPI.dll?AddNewItem <input type=hidden name=title value=\"x\">"},
        {"an empty item number", " eBayISAPI.dll?AddNewItem <input type=hidden name=itemno value=\"\">"},
    };
    for (const auto& [name, page] : cases)
        EXPECT_FALSE(collectConfirmationForm(page)) << name;
}

TEST(EbayRelistPage, OldKeyIsTheTextUpToTheNextQuote)
{
    // The value runs to the next double quote, so spaces and dashes inside it are kept.
    EXPECT_EQ(readOldKey(QStringLiteral("<form><input type=hidden name=oldkey value=\"K-77 x\"></form>")), QStringLiteral("K-77 x"));
    // An empty value yields a present but empty string, which differs from the empty results
    // below.
    EXPECT_EQ(readOldKey(QStringLiteral("<input type=hidden name=oldkey value=\"\">")), QString());
    // Without a closing quote there is no key.
    EXPECT_FALSE(readOldKey(QStringLiteral("<input type=hidden name=oldkey value=\"K-77")));
    // Only the oldkey field is read; a field with another name gives no key.
    EXPECT_FALSE(readOldKey(QStringLiteral("<input type=hidden name=olditem value=\"K\">")));
    EXPECT_FALSE(readOldKey(QString()));
}

TEST(EbayItemPage, ClosingTimeIsReadAsEbayShowsIt)
{
    const QString marker = QStringLiteral("<font size=2>Ends</font></td>\n<td width=\"31%\"><font size=2>");
    // Pins the marker at 59 characters, so an edit to the literal fails here first instead of in
    // the reads below.
    ASSERT_EQ(marker.size(), 59);
    // Two-digit years map as 03 to 2003, 99 to 1999 and 29 to 2029. The zone after the time is
    // ignored. The third page shows that a "-" between date and time is accepted and that only the
    // first marker is read; the later 02/02/02 is ignored.
    const std::pair<QString, QString> read[] = {
        {"<tr><td>" + marker + "05/08/03 17:45:09 PDT</font>", "2003-05-08 17:45:09"},
        {marker + "12/31/99 23:59:59", "1999-12-31 23:59:59"},
        {"Ends " + marker + "01/02/29-00:00:01 PST" + marker + "02/02/02 02:02:02", "2029-01-02 00:00:01"},
    };
    for (const auto& [page, expected] : read) {
        const auto ends = readClosingTime(page);
        ASSERT_TRUE(ends) << page.toStdString();
        EXPECT_EQ(dates::toStorage(*ends), expected);
    }
    // None of these pages gives a time. They are an empty page, text that is not a date, month 13
    // with day 45, a time without seconds, and the marker without its newline between the cells,
    // so the marker must match exactly.
    for (const QString& page : {QString(), marker + "TBA", marker + "13/45/03 10:00:00", marker + "05/08/03 10:00",
                                QStringLiteral("<font size=2>Ends</font></td><td width=\"31%\"><font size=2>05/08/03 10:00:00")})
        EXPECT_FALSE(readClosingTime(page)) << page.toStdString();
}
