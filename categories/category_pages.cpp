#include "categories/category_pages.h"

#include <limits>

namespace vendelo::categories {

namespace {

using namespace Qt::StringLiterals;

constexpr qsizetype kNone = -1;

// The first occurrence of `marker` at or after `from`, or kNone.
qsizetype find(const QString& page, QLatin1StringView marker, qsizetype from)
{
    if (from < 0 || from > page.size())
        return kNone;
    return page.indexOf(marker, from, Qt::CaseSensitive);
}

// As find, but only an occurrence that begins before `limit` counts (kNone: no limit). A
// terminator found only after the next entry's head belongs to that entry, not to this one.
qsizetype findBefore(const QString& page, QLatin1StringView marker, qsizetype from, qsizetype limit)
{
    const qsizetype at = find(page, marker, from);
    return (at == kNone || (limit != kNone && at >= limit)) ? kNone : at;
}

qsizetype earliest(qsizetype a, qsizetype b)
{
    if (a == kNone)
        return b;
    if (b == kNone)
        return a;
    return std::min(a, b);
}

QString textBetween(const QString& page, qsizetype begin, qsizetype end)
{
    return end > begin ? page.mid(begin, end - begin) : QString();
}

// How a site writes the options of one root's select.
struct OptionRules {
    QLatin1StringView head;      // ends where the value begins
    QLatin1StringView valueEnd;  // the text that ends the value
    int nameOffset;              // where the name begins, counted from the value end's first character
    QLatin1StringView nameEnd;
    QLatin1StringView selectEnd;
};

const OptionRules kEbayOptions{"<OPTION value=\""_L1, "\""_L1, 2, "</OPTION>"_L1, "</SELECT>"_L1};
const OptionRules kAmazonOptions{"<OPTION VALUE=\""_L1, "\""_L1, 2, "</OPTION>"_L1, "</select>"_L1};
const OptionRules kUAuctionOptions{"<OPTION VALUE=\""_L1, "\""_L1, 3, "\n"_L1, "</SELECT>"_L1};
const OptionRules kShoporiumOptions{"<OPTION VALUE="_L1, " >"_L1, 2, "\n"_L1, "</SELECT>"_L1};

// Reads the options of one root, which follow `from`, up to the root's select end; a select end
// at or after `nextRoot` belongs to a later root, and then no option is read. Returns where the
// walk goes on: just past the last option's name, or `from` when no option was read.
qsizetype readOptions(const QString& page, qsizetype from, qsizetype nextRoot, const OptionRules& rules,
                      QList<SubcategoryEntry>& subcategories)
{
    const qsizetype selectEnd = findBefore(page, rules.selectEnd, from, nextRoot);
    if (selectEnd == kNone)
        return from;
    qsizetype goOn = from;
    qsizetype head = find(page, rules.head, from);
    while (head != kNone && head < selectEnd) {
        const qsizetype valueStart = head + rules.head.size();
        // This option's terminators must come before the next option and before the select end.
        const qsizetype limit = earliest(find(page, rules.head, valueStart), selectEnd);
        const qsizetype valueEnd = findBefore(page, rules.valueEnd, valueStart, limit);
        const qsizetype nameStart = valueEnd == kNone ? kNone : valueEnd + rules.nameOffset;
        const qsizetype nameEnd = nameStart == kNone ? kNone : findBefore(page, rules.nameEnd, nameStart, limit);
        if (nameEnd != kNone && nameEnd > nameStart) {
            subcategories.append({readCategoryNumber(QStringView(page).mid(valueStart, valueEnd - valueStart)),
                                  textBetween(page, nameStart, nameEnd)});
            goOn = nameEnd + rules.nameEnd.size();
        }
        // Skipped or read, the next option is looked for past this one's head.
        head = find(page, rules.head, nameEnd != kNone ? nameEnd : valueStart);
    }
    // eBay and Amazon go on from the option end itself, uAuction and Shoporium from the line
    // feed; both lie before the next root, so going on just past them finds the same root.
    return goOn;
}

}  // namespace

qint64 readCategoryNumber(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\n' || text[i] == u'\r'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    constexpr qint64 kLargest = std::numeric_limits<qint64>::max() / 10 - 1;
    qint64 whole = 0;
    bool anyDigit = false;
    for (; i < text.size() && text[i].isDigit() && text[i].unicode() < 128; ++i) {
        if (whole > kLargest)
            return 0;
        whole = whole * 10 + (text[i].unicode() - u'0');
        anyDigit = true;
    }
    if (i < text.size() && text[i] == u'.') {
        ++i;
        // Round half to even, as the old engine turned a number into a whole one.
        int first = -1;
        bool restNonZero = false;
        for (; i < text.size() && text[i].isDigit() && text[i].unicode() < 128; ++i) {
            anyDigit = true;
            if (first < 0)
                first = text[i].unicode() - u'0';
            else if (text[i] != u'0')
                restNonZero = true;
        }
        if (first > 5 || (first == 5 && (restNonZero || whole % 2 == 1)))
            ++whole;
    }
    if (!anyDigit)
        return 0;
    return negative ? -whole : whole;
}

CategoryPage readEbayCategoryPage(const QString& page)
{
    static constexpr auto kCell = "<TD width=50% valign=middle><FONT size=2>"_L1;
    static constexpr auto kQuotedCell = "<TD width=\"50%\" valign=middle><FONT size=2>"_L1;
    static constexpr auto kSelectHead = "<SELECT name=\"category"_L1;
    // The first root cell at or after `from`, in either form, and where its name begins.
    struct Cell {
        qsizetype at = kNone;
        qsizetype nameStart = kNone;
    };
    auto nextCell = [&page](qsizetype from) {
        const qsizetype plain = find(page, kCell, from);
        const qsizetype quoted = find(page, kQuotedCell, from);
        const qsizetype at = earliest(plain, quoted);
        return at == kNone ? Cell{} : Cell{at, at + (at == plain ? kCell.size() : kQuotedCell.size())};
    };

    CategoryPage roots;
    for (Cell cell = nextCell(0); cell.at != kNone;) {
        const qsizetype nextRoot = nextCell(cell.nameStart).at;
        const qsizetype colon = findBefore(page, ":"_L1, cell.nameStart, nextRoot);
        const qsizetype select = colon == kNone ? kNone : findBefore(page, kSelectHead, colon, nextRoot);
        const qsizetype numberStart = select == kNone ? kNone : select + kSelectHead.size();
        const qsizetype quote = select == kNone ? kNone : findBefore(page, "\""_L1, numberStart, nextRoot);
        qsizetype position = cell.nameStart;
        if (quote != kNone && colon > cell.nameStart) {
            RootEntry root{textBetween(page, cell.nameStart, colon),
                           readCategoryNumber(QStringView(page).mid(numberStart, quote - numberStart)), {}};
            position = readOptions(page, quote, nextRoot, kEbayOptions, root.subcategories);
            roots.append(std::move(root));
        }
        cell = nextCell(position);
    }
    return roots;
}

CategoryPage readAmazonCategoryPage(const QString& page)
{
    static constexpr auto kRootHead = "<b><font size=-1 face=verdana,arial,helvetica>"_L1;
    static constexpr auto kNameEnd = "</font>"_L1;
    CategoryPage roots;
    for (qsizetype head = find(page, kRootHead, 0); head != kNone;) {
        const qsizetype nameStart = head + kRootHead.size();
        const qsizetype nextRoot = find(page, kRootHead, nameStart);
        const qsizetype nameEnd = findBefore(page, kNameEnd, nameStart, nextRoot);
        qsizetype position = nameStart;
        if (nameEnd != kNone && nameEnd > nameStart) {
            RootEntry root{textBetween(page, nameStart, nameEnd), 0, {}};
            position = readOptions(page, nameEnd, nextRoot, kAmazonOptions, root.subcategories);
            roots.append(std::move(root));
        }
        head = find(page, kRootHead, position);
    }
    return roots;
}

CategoryPage readUAuctionCategoryPage(const QString& page)
{
    static constexpr auto kRootHead = "<INPUT TYPE=\"RADIO\" NAME=\"CATEGORY\" VALUE=\""_L1;
    static constexpr auto kNameEnd = "</H3>"_L1;
    CategoryPage roots;
    for (qsizetype head = find(page, kRootHead, 0); head != kNone;) {
        const qsizetype numberStart = head + kRootHead.size();
        const qsizetype nextRoot = find(page, kRootHead, numberStart);
        const qsizetype quote = findBefore(page, "\""_L1, numberStart, nextRoot);
        const qsizetype nameStart = quote == kNone ? kNone : quote + 2;
        const qsizetype nameEnd = quote == kNone ? kNone : findBefore(page, kNameEnd, nameStart, nextRoot);
        qsizetype position = numberStart;
        if (nameEnd != kNone && nameEnd > nameStart) {
            RootEntry root{textBetween(page, nameStart, nameEnd),
                           readCategoryNumber(QStringView(page).mid(numberStart, quote - numberStart)), {}};
            position = readOptions(page, nameEnd, nextRoot, kUAuctionOptions, root.subcategories);
            roots.append(std::move(root));
        }
        head = find(page, kRootHead, position);
    }
    return roots;
}

CategoryPage readShoporiumCategoryPage(const QString& page)
{
    static constexpr auto kHeader = "TH>Category</TH><TH>Subcategory</TH></TR>"_L1;
    static constexpr auto kRowHead = "<TR><TD><B>"_L1;
    static constexpr auto kNameEnd = "</TD>"_L1;
    static constexpr auto kRowsEnd = "</TABLE>"_L1;
    const qsizetype header = find(page, kHeader, 0);
    if (header == kNone)
        return {};
    qsizetype row = find(page, kRowHead, header);
    // The rows end at the first "</TABLE>" after the first row. A table that ends before its
    // first row offers nothing, whatever follows it; a page without a "</TABLE>" is cut short or
    // laid out anew. Neither is read at all.
    const qsizetype rowsEnd = row == kNone ? kNone : find(page, kRowsEnd, row);
    if (rowsEnd == kNone || find(page, kRowsEnd, header) < row)
        return {};
    CategoryPage roots;
    while (row != kNone && row < rowsEnd) {
        const qsizetype nameStart = row + kRowHead.size();
        const qsizetype nextRoot = earliest(find(page, kRowHead, nameStart), rowsEnd);
        const qsizetype nameEnd = findBefore(page, kNameEnd, nameStart, nextRoot);
        qsizetype position = nameStart;
        if (nameEnd != kNone && nameEnd > nameStart) {
            RootEntry root{textBetween(page, nameStart, nameEnd), 0, {}};
            position = readOptions(page, nameEnd, nextRoot, kShoporiumOptions, root.subcategories);
            roots.append(std::move(root));
        }
        row = find(page, kRowHead, position);
    }
    return roots;
}

CategoryPage readCategoryPage(Site site, const QString& page)
{
    switch (site) {
    case Site::EBay: return readEbayCategoryPage(page);
    case Site::UAuction: return readUAuctionCategoryPage(page);
    case Site::Amazon: return readAmazonCategoryPage(page);
    case Site::Shoporium: return readShoporiumCategoryPage(page);
    }
    return {};
}

}  // namespace vendelo::categories
