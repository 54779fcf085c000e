#pragma once

#include <QHash>
#include <QString>

namespace vendelo {

namespace db {
class Database;
}

// The program's fixed values. Each has a compiled default; a row of the optional `Settings`
// table (`name`, `value`) overrides it, which is how a test or a rehearsal points the program
// at the sandbox on 127.0.0.1.
class Settings {
public:
    // Names of the settings.
    static constexpr char kEbayListingHost[] = "eBayListingHost";
    static constexpr char kEbayItemHost[] = "eBayItemHost";
    static constexpr char kEbayServicesHost[] = "eBayServicesHost";
    static constexpr char kEbayHomeHost[] = "eBayHomeHost";
    static constexpr char kUAuctionHost[] = "uAuctionHost";
    static constexpr char kAmazonSignInHost[] = "AmazonSignInHost";
    static constexpr char kAmazonAuctionsHost[] = "AmazonAuctionsHost";
    static constexpr char kShoporiumHost[] = "ShoporiumHost";
    static constexpr char kAmazonSegmentA[] = "AmazonSegmentA";
    static constexpr char kAmazonSegmentB[] = "AmazonSegmentB";
    static constexpr char kAmazonSegmentC[] = "AmazonSegmentC";
    static constexpr char kPlaceholderPictureUrl[] = "PlaceholderPictureUrl";
    static constexpr char kProductWebSite[] = "ProductWebSite";
    static constexpr char kShoporiumSiteName[] = "ShoporiumSiteName";

    Settings();

    // Applies the rows of the `Settings` table when the file has one; names are matched
    // without regard to case. Unknown names are kept too, for settings added later.
    void loadOverrides(db::Database& database);
    void set(const QString& name, const QString& value);

    QString value(const QString& name) const;
    // A host with its scheme: the value as given when it carries "http://" or "https://",
    // else "http://" in front of it.
    QString hostUrl(const QString& name) const;

    // The password of the listing database, a build option. Never shown, logged or written.
    static QString databasePassword();

private:
    QHash<QString, QString> values_;  // keyed by lower-case name
};

// Splits a host setting into its scheme and host: "https://h:8443" gives ("https://", "h:8443").
QString schemeOf(const QString& host);
QString withoutScheme(const QString& host);

}  // namespace vendelo
