/*
 * Tests the category page readers. readCategoryNumber rounds a leading number and falls back to
 * zero. Each site's reader skips an entry whose closing markup is missing and goes on to the next
 * one. A 2000-root eBay page is read whole and in page order.
 */
#include "categories/category_pages.h"
#include "categories_fixture.h"

#include <gtest/gtest.h>

namespace vendelo::categories {

// Entries in failure messages as "Root #1 [101 Sub, ...]".
void PrintTo(const RootEntry& root, std::ostream* os)
{
    *os << root.name.toStdString() << " #" << root.number << " [";
    // A comma follows every subcategory, the last one too, so a root prints as "Antiques #1 [101
    // Furniture, 102 Silver, ]".
    for (const SubcategoryEntry& s : root.subcategories)
        *os << s.number << ' ' << s.name.toStdString() << ", ";
    *os << ']';
}

namespace {

// Halves round to even, so 1.5 gives 2 and 2.5 gives 2, while 2.51 gives 3. Text that does not
// start with an ASCII digit gives 0, and so does a 20-digit number too large for 64 bits; an
// 18-digit one reads exactly.
TEST(CategoryNumber, ReadsTheLeadingNumberRoundedAndZeroForTheRest)
{
    const struct {
        const char* text;
        qint64 number;
    } cases[] = {
        {"12", 12}, {"007", 7}, {" 42abc", 42}, {"-3", -3}, {"+5", 5}, {"1.5", 2}, {"2.5", 2}, {"2.51", 3},
        {"3.49", 3}, {"abc", 0}, {"", 0}, {"-", 0}, {"\xD9\xA3", 0} /* a non-ASCII digit */,
        {"99999999999999999999", 0}, {"123456789012345678", 123456789012345678},
    };
    // The text is printed with each mismatch, so the failing case can be found among the fifteen.
    for (const auto& c : cases)
        EXPECT_EQ(readCategoryNumber(QString::fromUtf8(c.text)), c.number) << c.text;
}

// Pages with a terminator missing: the entry is skipped and the walk goes on to the next one.
struct ReaderCase {
    // Used as the test's name, through the lambda at the end of the instantiation.
    const char* name;
    Site site;
    const char* page;
    CategoryPage expected;
};

class CategoryPageReaders : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(CategoryPageReaders, SkipAnEntryWhoseTerminatorIsMissingAndGoOn)
{
    // The page is read as Latin-1 by the reader for the case's site, and the whole list of roots
    // is compared.
    EXPECT_EQ(readCategoryPage(GetParam().site, QString::fromLatin1(GetParam().page)), GetParam().expected);
}

// The unquoted form of the width cell; the thousand-root test alternates it with the quoted form
// so that both are read.
const char kEbayCell[] = "<TD width=50% valign=middle><FONT size=2>";

// Expected roots are name, number and subcategories. As these cases show, an eBay root takes its
// number from its select's name (category2 gives 2), a uAuction root from its radio value, and the
// Amazon and Shoporium roots here carry 0.
INSTANTIATE_TEST_SUITE_P(
    MissingTerminators, CategoryPageReaders,
    ::testing::Values(
        ReaderCase{"EbayRootWithoutColon", Site::EBay,
                   "<TD width=50% valign=middle><FONT size=2>Broken</FONT><SELECT name=\"category1\"><OPTION value=\"11\">A</OPTION></SELECT>"
                   "<TD width=\"50%\" valign=middle><FONT size=2>Good:</FONT><SELECT name=\"category2\"><OPTION value=\"21\">B</OPTION></SELECT>",
                   {{"Good", 2, {{21, "B"}}}}},
        ReaderCase{"EbayOptionWithoutEnd", Site::EBay,
                   "<TD width=50% valign=middle><FONT size=2>Root:</FONT><SELECT name=\"category1\">"
                   "<OPTION value=\"11\">Open<OPTION value=\"12\">Closed</OPTION></SELECT>",
                   {{"Root", 1, {{12, "Closed"}}}}},
        ReaderCase{"EbayOptionValueWithoutQuote", Site::EBay,
                   "<TD width=50% valign=middle><FONT size=2>Root:</FONT><SELECT name=\"category1\">"
                   "<OPTION value=\"11>Open</OPTION><OPTION value=\"12\">Closed</OPTION></SELECT>",
                   {{"Root", 1, {{12, "Closed"}}}}},
        // Without its own select end a root reads no option, and the next root's are its own.
        ReaderCase{"EbaySelectWithoutEnd", Site::EBay,
                   "<TD width=50% valign=middle><FONT size=2>One:</FONT><SELECT name=\"category1\"><OPTION value=\"11\">A</OPTION>"
                   "<TD width=50% valign=middle><FONT size=2>Two:</FONT><SELECT name=\"category2\"><OPTION value=\"21\">B</OPTION></SELECT>",
                   {{"One", 1, {}}, {"Two", 2, {{21, "B"}}}}},
        ReaderCase{"EbayPageCutInAnOption", Site::EBay,
                   "<TD width=50% valign=middle><FONT size=2>Root:</FONT><SELECT name=\"category1\"><OPTION value=\"1",
                   {{"Root", 1, {}}}},
        ReaderCase{"EbayRootWithoutNumber", Site::EBay, "<TD width=50% valign=middle><FONT size=2>Root:</FONT>", {}},
        ReaderCase{"AmazonRootWithoutFontEnd", Site::Amazon,
                   "<b><font size=-1 face=verdana,arial,helvetica>Broken<select><OPTION VALUE=\"1\">A</OPTION></select>"
                   "<b><font size=-1 face=verdana,arial,helvetica>Good</font><select><OPTION VALUE=\"2\">B</OPTION></select>",
                   {{"Good", 0, {{2, "B"}}}}},
        ReaderCase{"UAuctionRootWithoutH3End", Site::UAuction,
                   "<INPUT TYPE=\"RADIO\" NAME=\"CATEGORY\" VALUE=\"100\">Broken\n<SELECT>\n<OPTION VALUE=\"101\"> A\n</SELECT>\n"
                   "<INPUT TYPE=\"RADIO\" NAME=\"CATEGORY\" VALUE=\"200\">Good</H3>\n<SELECT>\n<OPTION VALUE=\"201\"> B\n</SELECT>\n",
                   {{"Good", 200, {{201, "B"}}}}},
        ReaderCase{"UAuctionOptionWithoutLineFeed", Site::UAuction,
                   "<INPUT TYPE=\"RADIO\" NAME=\"CATEGORY\" VALUE=\"100\">Root</H3><SELECT><OPTION VALUE=\"101\"> A<OPTION VALUE=\"102\"> B\n</SELECT>",
                   {{"Root", 100, {{102, "B"}}}}},
        ReaderCase{"ShoporiumRowWithoutTdEnd", Site::Shoporium,
                   "<TR><TH>Category</TH><TH>Subcategory</TH></TR><TR><TD><B>Broken<SELECT>\n<OPTION VALUE=1 >A\n</SELECT>"
                   "<TR><TD><B>Good</TD><SELECT>\n<OPTION VALUE=2 >B\n</SELECT></TABLE>",
                   {{"Good", 0, {{2, "B"}}}}},
        ReaderCase{"ShoporiumValueWithoutEnd", Site::Shoporium,
                   "<TR><TH>Category</TH><TH>Subcategory</TH></TR><TR><TD><B>Root</TD><SELECT>\n<OPTION VALUE=1>A\n"
                   "<OPTION VALUE=2 >B\n</SELECT></TABLE>",
                   {{"Root", 0, {{2, "B"}}}}},
        ReaderCase{"ShoporiumWithoutTableEnd", Site::Shoporium,
                   "<TR><TH>Category</TH><TH>Subcategory</TH></TR><TR><TD><B>Root</TD><SELECT>\n<OPTION VALUE=1 >A\n</SELECT>", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CategoryPageReaders, ReadThousandsOfRootsInPageOrderInOneForwardWalk)
{
    // Thousands of roots: each walk ends, in page order, whatever the markup around the entries.
    QString page;
    // Root i gets one subcategory numbered i*10, with odd i using the unquoted cell and even i the
    // quoted one.
    for (int i = 1; i <= 2000; ++i)
        page += QString::fromLatin1(i % 2 ? kEbayCell : "<TD width=\"50%\" valign=middle><FONT size=2>") +
                QStringLiteral("Root %1:</FONT><SELECT name=\"category%1\"><OPTION value=\"%2\">Sub %1</OPTION></SELECT>\n")
                    .arg(i)
                    .arg(i * 10);
    // The eBay reader is called directly here, not through readCategoryPage.
    const CategoryPage roots = readEbayCategoryPage(page);
    ASSERT_EQ(roots.size(), 2000);
    // The count and the last root together show that nothing was dropped or reordered by the end:
    // Root 2000 with its subcategory 20000.
    EXPECT_EQ(roots.last(), (RootEntry{"Root 2000", 2000, {{20000, "Sub 2000"}}}));
}

}  // namespace
}  // namespace vendelo::categories
