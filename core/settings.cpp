/*
 * Holds named string settings in one hash keyed by lower-cased name. The constructor fills the
 * compiled defaults, and loadOverrides then replaces or adds entries from the Settings table.
 * Every read goes through the same lower-casing, so "EBAYITEMHOST" and "eBayItemHost" reach one
 * entry. hostUrl and the two free functions put a scheme on a host value.
 */
#include "core/settings.h"

#include "core/db/recordset.h"

namespace vendelo {

Settings::Settings()
{
    set(kEbayListingHost, QStringLiteral("cgi5.ebay.com"));
    set(kEbayItemHost, QStringLiteral("cgi.ebay.com"));
    set(kEbayServicesHost, QStringLiteral("cgi3.ebay.com"));
    set(kEbayHomeHost, QStringLiteral("www.ebay.com"));
    set(kUAuctionHost, QStringLiteral("auctions.uauction.com"));
    set(kAmazonSignInHost, QStringLiteral("s1.amazon.com"));
    set(kAmazonAuctionsHost, QStringLiteral("s1.amazon.com"));
    set(kShoporiumHost, QStringLiteral("www.shoporium.com"));
    set(kAmazonSegmentA, QStringLiteral("731-2917302-1049268"));
    set(kAmazonSegmentB, QStringLiteral("834-2642045-6342399"));
    set(kAmazonSegmentC, QStringLiteral("917-4406129-3380462"));
    set(kPlaceholderPictureUrl, QStringLiteral("http://www.vendelo.com/images/blank.gif"));
    set(kProductWebSite, QStringLiteral("http://www.vendelo.com"));
    set(kShoporiumSiteName, QStringLiteral("Shoporium"));
}

void Settings::loadOverrides(db::Database& database)
{
    if (!database.hasTable(QStringLiteral("Settings")))
        return;
    db::Recordset rows = database.openTable(QStringLiteral("Settings"));
    // Rows with a Null name are skipped; when two names differ only in case, the row read later
    // wins.
    for (; !rows.eof(); rows.moveNext())
        if (!rows.value(QStringLiteral("name")).isNull())
            set(rows.value(QStringLiteral("name")).toText(), rows.value(QStringLiteral("value")).toText());
}

void Settings::set(const QString& name, const QString& value) { values_.insert(name.toLower(), value); }

QString Settings::value(const QString& name) const { return values_.value(name.toLower()); }

QString Settings::hostUrl(const QString& name) const
{
    const QString host = value(name);
    return schemeOf(host) + withoutScheme(host);
}

QString Settings::databasePassword() { return QStringLiteral(VENDELO_DB_PASSWORD); }

QString schemeOf(const QString& host)
{
    if (host.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        return QStringLiteral("https://");
    return QStringLiteral("http://");
}

QString withoutScheme(const QString& host)
{
    for (const char* scheme : {"https://", "http://"})
        if (host.startsWith(QLatin1String(scheme), Qt::CaseInsensitive))
            return host.mid(int(qstrlen(scheme)));
    return host;
}

}  // namespace vendelo
