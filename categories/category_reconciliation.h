#pragma once

#include "categories/category_pages.h"
#include "core/db/recordset.h"

#include <QString>
#include <functional>

namespace vendelo::categories {

// What differs between the four sites' category tables.
struct CategorySite {
    Site site;
    QString table;         // as the category tables are named: "eBayCategories"
    QString queryTable;    // as the fixed queries write it: "ebaycategories"
    QString siteName;      // "eBay", as the messages name the site
    bool keyedByNumber;    // roots found by their number (eBay, uAuction) or by their name
};
const CategorySite& categorySite(Site site);

// Brings one site's category table into line with a page, entry by entry, and reports each
// change as a line for the changes window. Every lookup by page text is a parameterised query.
// The caller wraps the whole reconciliation in one transaction; a failed write is an error.
class CategoryReconciliation {
public:
    using LineSink = std::function<void(const QString&)>;

    CategoryReconciliation(db::Database& database, const CategorySite& site, LineSink addLine);

    // Clears every row's mark; made once before the first entry. Also makes sure the lookups by
    // number have an index, so a table of 30,000 rows is not scanned once per entry.
    db::Error begin();
    // Marks (renaming on number-keyed sites) or adds the root; it becomes the current root.
    db::Error reconcileRoot(const RootEntry& root);
    // Marks (renaming) or adds the subcategory under the current root, whose page name is rootName.
    db::Error reconcileSubcategory(const QString& rootName, const SubcategoryEntry& subcategory);
    // Deletes the rows left unmarked, each with its line.
    db::Error sweep();

private:
    db::Error markRow(qint64 id, const QString* newName);
    db::Error addRow(const QString& name, const QString& number, qint64 parent, bool isRoot, qint64* id);

    db::Database& database_;
    const CategorySite& site_;
    LineSink addLine_;
    db::Recordset newRows_;
    qint64 currentRoot_ = 0;
};

// The lines for the site's new listings whose category no longer names a row of its table.
QStringList listingsWithLostCategory(db::Database& database, const CategorySite& site);

}  // namespace vendelo::categories
