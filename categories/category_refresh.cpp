/*
 * Fetches one site's category page from the host and path its settings give, then applies it
 * through CategoryReconciliation. The page is read in full before the table is touched, and all
 * writes run in one transaction that is committed or rolled back as a whole. Window events run
 * before each entry so the changes window stays live. The window's begin, addLine, abandon and
 * done calls frame each run.
 */
#include "categories/category_refresh.h"

#include "core/web_transport.h"

namespace vendelo::categories {

QString refreshCaption(Site site)
{
    return QStringLiteral("Updating %1 Categories").arg(categorySite(site).siteName);
}

QString categoryPageHost(Site site, const Settings& settings)
{
    switch (site) {
    case Site::EBay: return settings.value(QLatin1String(Settings::kEbayListingHost));
    case Site::UAuction: return settings.value(QLatin1String(Settings::kUAuctionHost));
    case Site::Amazon: return settings.value(QLatin1String(Settings::kAmazonAuctionsHost));
    case Site::Shoporium: return settings.value(QLatin1String(Settings::kShoporiumHost));
    }
    // Reached only for a value outside the four enumerators.
    return {};
}

QString categoryPagePath(Site site, const Settings& settings)
{
    switch (site) {
    case Site::EBay: return QStringLiteral("/aw-cgi/eBayISAPI.dll?ListItemForSale");
    case Site::UAuction: return QStringLiteral("/additem.htm");
    case Site::Amazon:
        // The Amazon path ends with the stored segment setting, so it is the only path that reads
        // the settings.
        return QStringLiteral("/exec/varzea/auction-new/ref=a_h_tn_syi/") + settings.value(QLatin1String(Settings::kAmazonSegmentA));
    case Site::Shoporium: return QStringLiteral("/sellers/add_item.php3");
    }
    return {};
}

void refreshCategories(Site site, AppState& state, WebTransport& transport, UserInterface& ui,
                       CategoryChangesWindow& window)
{
    window.begin(refreshCaption(site));
    // Lets the window paint before the page fetch, which returns only when the page has arrived.
    ui.processEvents();
    const QString page = transport.getPage(categoryPageHost(site, state.settings), categoryPagePath(site, state.settings));
    if (page.isEmpty()) {
        window.abandon();
        ui.showMessage(QStringLiteral("Unable to connect to ") + categorySite(site).siteName);
        return;
    }
    applyCategoryPage(site, page, *state.database, ui, window);
}

namespace {

// Steps through the page's entries inside the caller's transaction; the first failed write ends it.
db::Error reconcile(const CategoryPage& roots, CategoryReconciliation& reconciliation, UserInterface& ui)
{
    if (db::Error e = reconciliation.begin(); e.failed())
        return e;
    for (const RootEntry& root : roots) {
        ui.processEvents();
        if (db::Error e = reconciliation.reconcileRoot(root); e.failed())
            return e;
        for (const SubcategoryEntry& subcategory : root.subcategories) {
            ui.processEvents();
            // A subcategory whose number text did not begin with a number reads as 0; such entries
            // are left unwritten, and a stored row they might have matched is left unmarked for
            // the sweep.
            if (subcategory.number == 0)
                continue;
            if (db::Error e = reconciliation.reconcileSubcategory(root.name, subcategory); e.failed())
                return e;
        }
    }
    return reconciliation.sweep();
}

}  // namespace

RefreshOutcome applyCategoryPage(Site site, const QString& page, db::Database& database, UserInterface& ui,
                                 CategoryChangesWindow& window)
{
    const CategorySite& where = categorySite(site);
    // The whole page is read before the table is touched: a page that offers no category at all
    // is an error page or a layout we do not know, and the sweep would empty the table.
    const CategoryPage roots = readCategoryPage(site, page);
    if (roots.isEmpty()) {
        window.done();
        ui.showMessage(QString::fromLatin1(kErrorMessage));
        return RefreshOutcome::NotACategoryPage;
    }

    // One transaction: a run that fails or is killed half-way leaves the table as it was.
    db::Error e = database.beginTransaction();
    if (!e.failed()) {
        CategoryReconciliation reconciliation(database, where, [&window](const QString& line) { window.addLine(line); });
        e = reconcile(roots, reconciliation, ui);
        // Commit runs only after a successful reconcile; a failure of either one leads to the
        // rollback below.
        e = e.failed() ? e : database.commit();
        if (e.failed())
            database.rollback();
    }
    if (e.failed()) {
        window.done();
        ui.showMessage(QString::fromLatin1(kErrorMessage));
        return RefreshOutcome::Failed;
    }

    // Runs after the commit, outside the transaction, so these lines come after all the change
    // lines.
    for (const QString& line : listingsWithLostCategory(database, where))
        window.addLine(line);
    window.done();
    ui.showMessage(QString::fromLatin1(kDoneMessage));
    return RefreshOutcome::Done;
}

}  // namespace vendelo::categories
