/*
 * Brings one site's category table into line with a parsed category page and reports each change
 * as a line through a caller-supplied sink. A run must call begin first, then reconcileRoot for a
 * root before any reconcileSubcategory for it, because subcategories are looked up and added under
 * currentRoot_, the id the last reconcileRoot set. Every row the run finds or adds is marked
 * checked, so sweep can delete exactly the rows the page no longer offers. New rows go through the
 * empty record set that begin opens. listingsWithLostCategory then finds the site's new listings
 * whose category id matches no remaining row.
 */
#include "categories/category_reconciliation.h"

#include "listings/listing_views.h"

#include <array>

namespace vendelo::categories {

using db::Error;
using db::Value;

const CategorySite& categorySite(Site site)
{
    // Indexed by the Site value, so the entries must stay in enum order (EBay 0, UAuction 1,
    // Amazon 2, Shoporium 3); the last field chooses whether roots are matched by number or by
    // name.
    static const std::array<CategorySite, kSiteCount> sites = {{
        {Site::EBay, QStringLiteral("eBayCategories"), QStringLiteral("ebaycategories"), QStringLiteral("eBay"), true},
        {Site::UAuction, QStringLiteral("uAuctionCategories"), QStringLiteral("uauctioncategories"), QStringLiteral("uAuction"), true},
        {Site::Amazon, QStringLiteral("AmazonCategories"), QStringLiteral("amazoncategories"), QStringLiteral("Amazon"), false},
        {Site::Shoporium, QStringLiteral("ShoporiumCategories"), QStringLiteral("shoporiumcategories"), QStringLiteral("Shoporium"), false},
    }};
    return sites[size_t(site)];
}

namespace {

// Names of the indexes behind the lookups; made on a table's first refresh.
const QString kNumberIndex = QStringLiteral("RefreshNumberLookup");
// The name index is only made for sites whose roots are matched by name; number-keyed sites never
// query by name alone.
const QString kNameIndex = QStringLiteral("RefreshNameLookup");

Error noRowChanged(const QString& table)
{
    // Code -1 marks a write that ran without error but did not change exactly one row.
    return Error{-1, QStringLiteral("A category row of %1 was not written.").arg(table)};
}

}  // namespace

CategoryReconciliation::CategoryReconciliation(db::Database& database, const CategorySite& site, LineSink addLine)
    : database_(database), site_(site), addLine_(std::move(addLine))
{
}

Error CategoryReconciliation::begin()
{
    // The number-and-parent index serves both the root lookup by number and every subcategory
    // lookup, which filters on number and parent together.
    if (!database_.index(site_.table, kNumberIndex))
        if (Error e = database_.createIndex(site_.table, {kNumberIndex, {QStringLiteral("number"), QStringLiteral("parent")}, false});
            e.failed())
            return e;
    if (!site_.keyedByNumber && !database_.index(site_.table, kNameIndex))
        if (Error e = database_.createIndex(site_.table, {kNameIndex, {QStringLiteral("name")}, false}); e.failed())
            return e;
    // The record set through which new rows are added; it starts empty (ids begin at 1).
    newRows_ = database_.openSql(QStringLiteral("SELECT * FROM [%1] WHERE id = 0").arg(site_.table));
    if (newRows_.error().failed())
        return newRows_.error();
    // Clearing every mark first means any row that no entry of the page touches is still unmarked
    // when sweep runs.
    return database_.execute(QStringLiteral("Update %1 set checked = false").arg(site_.queryTable));
}

Error CategoryReconciliation::markRow(qint64 id, const QString* newName)
{
    int changed = 0;
    Error e = newName ? database_.execute(QStringLiteral("UPDATE [%1] SET name = ?, checked = True WHERE id = ?").arg(site_.table),
                                          {{{}, *newName}, {{}, id}}, &changed)
                      : database_.execute(QStringLiteral("UPDATE [%1] SET checked = True WHERE id = ?").arg(site_.table),
                                          {{{}, id}}, &changed);
    // Both statements target one row by id, so any count other than 1 means the row was not
    // written.
    if (!e.failed() && changed != 1)
        e = noRowChanged(site_.table);
    return e;
}

Error CategoryReconciliation::addRow(const QString& name, const QString& number, qint64 parent, bool isRoot, qint64* id)
{
    newRows_.addNew();
    newRows_.setValue(QStringLiteral("name"), name);
    // An empty number leaves the column unset; reconcileRoot then writes the new root's own id
    // there on name-keyed sites.
    if (!number.isEmpty())
        newRows_.setValue(QStringLiteral("number"), number);
    newRows_.setValue(QStringLiteral("isRoot"), isRoot);
    newRows_.setValue(QStringLiteral("parent"), parent);
    if (!isRoot)
        newRows_.setValue(QStringLiteral("isLeaf"), true);  // a new root keeps the column's default
    // New rows are marked at once so sweep keeps them.
    newRows_.setValue(QStringLiteral("checked"), true);
    if (Error e = newRows_.update(); e.failed())
        return e;
    *id = newRows_.lastModified();
    return {};
}

Error CategoryReconciliation::reconcileRoot(const RootEntry& root)
{
    Error e;
    // With duplicates, ORDER BY id makes the lowest id the match. For example, page root 550 named
    // "Toys & Hobbies" against stored "Toys" gives the line "Toys Category Renamed To Toys &
    // Hobbies".
    const auto found = site_.keyedByNumber
        ? database_.firstRow(QStringLiteral("SELECT id, name FROM [%1] WHERE isRoot = True AND number = ? ORDER BY id").arg(site_.table),
                             {{{}, QString::number(root.number)}}, &e)
        : database_.firstRow(QStringLiteral("SELECT id, name FROM [%1] WHERE isRoot = True AND name = ? ORDER BY id").arg(site_.table),
                             {{{}, root.name}}, &e);
    if (e.failed())
        return e;
    if (found) {
        currentRoot_ = found->at(0).toLong();
        const QString stored = found->at(1).toText();
        // Only a root found by its number can have been renamed; one found by name is the same name.
        if (site_.keyedByNumber && stored != root.name) {
            if (e = markRow(currentRoot_, &root.name); e.failed())
                return e;
            addLine_(stored + QStringLiteral(" Category Renamed To ") + root.name);
            return {};
        }
        return markRow(currentRoot_, nullptr);
    }
    const QString number = site_.keyedByNumber ? QString::number(root.number) : QString();
    if (e = addRow(root.name, number, 0, true, &currentRoot_); e.failed())
        return e;
    // A root without a number of its own on the site holds its own id.
    if (!site_.keyedByNumber) {
        int changed = 0;
        // For example, a new root given id 12 gets the number "12".
        e = database_.execute(QStringLiteral("UPDATE [%1] SET number = ? WHERE id = ?").arg(site_.table),
                              {{{}, QString::number(currentRoot_)}, {{}, currentRoot_}}, &changed);
        if (!e.failed() && changed != 1)
            e = noRowChanged(site_.table);
        if (e.failed())
            return e;
    }
    addLine_(QStringLiteral("New Category: ") + root.name);
    return {};
}

Error CategoryReconciliation::reconcileSubcategory(const QString& rootName, const SubcategoryEntry& subcategory)
{
    Error e;
    const QString number = QString::number(subcategory.number);
    // Matching on parent as well means the same number under two roots is two separate rows.
    // Example: stored "Dolls" renamed to "Doll Houses" under root "Toys" gives "Toys: Dolls
    // Subcategory Renamed to Toys: Doll Houses".
    const auto found = database_.firstRow(
        QStringLiteral("SELECT id, name FROM [%1] WHERE number = ? AND parent = ? ORDER BY id").arg(site_.table),
        {{{}, number}, {{}, currentRoot_}}, &e);
    if (e.failed())
        return e;
    if (found) {
        const QString stored = found->at(1).toText();
        if (stored == subcategory.name)
            return markRow(found->at(0).toLong(), nullptr);
        if (e = markRow(found->at(0).toLong(), &subcategory.name); e.failed())
            return e;
        addLine_(rootName + QStringLiteral(": ") + stored + QStringLiteral(" Subcategory Renamed to ") + rootName +
                 QStringLiteral(": ") + subcategory.name);
        return {};
    }
    qint64 id = 0;
    if (e = addRow(subcategory.name, number, currentRoot_, false, &id); e.failed())
        return e;
    addLine_(QStringLiteral("New SubCategory: ") + rootName + QStringLiteral(": ") + subcategory.name);
    return {};
}

Error CategoryReconciliation::sweep()
{
    db::Recordset unmarked = database_.openSql(QStringLiteral("SELECT * FROM %1 WHERE checked = FALSE").arg(site_.queryTable));
    if (unmarked.error().failed())
        return unmarked.error();
    // A root missing from the page also leaves its subcategories unmarked, so they are deleted
    // with it, each with its own line.
    for (; !unmarked.eof(); unmarked.moveNext()) {
        // Name and kind are read before the delete, because the current row is gone afterwards.
        const QString name = unmarked.value(QStringLiteral("name")).toText();
        const bool isRoot = unmarked.value(QStringLiteral("isRoot")).toBool();
        if (Error e = unmarked.deleteCurrent(); e.failed())
            return e;
        addLine_((isRoot ? QStringLiteral("Category ") : QStringLiteral("Subcategory ")) + name +
                 QStringLiteral(" has been deleted"));
    }
    return {};
}

// The site is compared as its integer code, which is how a listing's site column stores it; the
// view's where clause limits the search to new listings.
QStringList listingsWithLostCategory(db::Database& database, const CategorySite& site)
{
    // Category 0 (or none) means no category was chosen, which the editor asks for before saving.
    db::Recordset listings = database.openSql(
        QStringLiteral("SELECT title FROM Auctions WHERE (site = ?) AND (Category <> 0) AND (%1) "
                       "AND (Category NOT IN (SELECT id FROM [%2])) ORDER BY id")
            .arg(views::whereClause(views::View::NewListings), site.table),
        {{{}, int(site.site)}});
    QStringList lines;
    for (; !listings.eof(); listings.moveNext())
        lines << QStringLiteral("Listing \"%1\" has a category that no longer exists").arg(listings.value(QStringLiteral("title")).toText());
    return lines;
}

}  // namespace vendelo::categories
