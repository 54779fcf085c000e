#pragma once

#include "core/app_state.h"

#include <QList>
#include <QString>
#include <QStringView>

namespace vendelo::categories {

// One subcategory offered on a site's category page: the site's number and the name shown.
struct SubcategoryEntry {
    qint64 number = 0;
    QString name;
    bool operator==(const SubcategoryEntry&) const = default;
};

// One root category as a page offers it, with its subcategories in page order. On the sites
// whose roots carry no number (Amazon, Shoporium) `number` stays 0.
struct RootEntry {
    QString name;
    qint64 number = 0;
    QList<SubcategoryEntry> subcategories;
    bool operator==(const RootEntry&) const = default;
};

// The roots of a category page in page order. Empty when the text is not a category page at all
// (an error page, a layout the readers do not know, a Shoporium page without its header or
// without a row before "</TABLE>"): such a page must never cost the seller a category.
using CategoryPage = QList<RootEntry>;

// A category number as the sites write it: the leading decimal number the text begins with
// (blanks before it skipped, a sign allowed, a fraction rounded half to even), 0 when the text
// does not begin with a number or the number is too large to be one.
qint64 readCategoryNumber(QStringView text);

// The four page readers. Each is a pure function of the page text; every walk moves forward and
// ends. An entry whose markup lacks a terminator, or whose terminator only comes after the next
// entry's head, is skipped, as is a name that reads as empty (a row needs a name).
CategoryPage readEbayCategoryPage(const QString& page);
CategoryPage readAmazonCategoryPage(const QString& page);
CategoryPage readUAuctionCategoryPage(const QString& page);
CategoryPage readShoporiumCategoryPage(const QString& page);

CategoryPage readCategoryPage(Site site, const QString& page);

}  // namespace vendelo::categories
