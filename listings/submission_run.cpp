#include "listings/submission_run.h"

#include "core/schema_upgrade.h"

namespace vendelo {

namespace {

QString actionText(Site site)
{
    return site == Site::Shoporium ? QStringLiteral("Submitting Item to Shoporium")
                                   : QStringLiteral("Submitting Auction to %1").arg(credentials::siteName(site));
}

}  // namespace

QString SubmissionRun::resendQuestion(Site site)
{
    return QStringLiteral("The last time this listing was sent to %1, the site did not answer, so it may already be "
                          "listed. Send it again?")
        .arg(credentials::siteName(site));
}

QString SubmissionRun::notSupportedMessage(Site site)
{
    return QStringLiteral("Listings cannot be submitted to %1 yet: this version of Vendelo does not support that site.\n"
                          "Your %1 listings stay in New Listings.")
        .arg(credentials::siteName(site));
}

bool SubmissionRun::checkDefaults(Site site, const db::Recordset& defaults)
{
    if (site != Site::Amazon)
        return true;
    if (defaults.value(QStringLiteral("payment")).toLong() == 0) {
        s_.ui.showMessage(QStringLiteral("You have not specified an accepted method of payment in your defaults\n"
                                         "Please go to the defaults screen for Payments / Shipping and specify one."));
        return false;
    }
    if (defaults.value(QStringLiteral("amazonzipcode")).toText().trimmed().isEmpty()) {
        s_.ui.showMessage(QStringLiteral("You have not specified a Postal Code for Amazon in your defaults\n"
                                         "Please go to the defaults screen for Amazon and specify one."));
        return false;
    }
    return true;
}

std::optional<Site> SubmissionRun::siteOf(const db::Recordset& listing)
{
    const db::Value value = listing.value(QStringLiteral("site"));
    const qint64 code = value.toLong();
    if (value.isNull() || code < 0 || code >= kSiteCount)
        return std::nullopt;
    return Site(code);
}

bool SubmissionRun::submitListing(db::Recordset& listing, const db::Recordset& defaults)
{
    s_.progress.setTitle(listing.value(QStringLiteral("title")).toText());
    const std::optional<Site> known = siteOf(listing);
    if (!known)
        return true;  // a listing of no known site is left alone, without a message
    const Site site = *known;
    if (!checkDefaults(site, defaults))
        return false;
    s_.progress.setAction(actionText(site));
    if (!credentials::checkUserName(s_.state, site, defaults, s_.ui))
        return false;
    ListingSubmitter* submitter = s_.submitters[size_t(site)];
    if (!submitter) {
        s_.ui.showMessage(notSupportedMessage(site));
        return false;
    }
    // A listing whose last final post got no answer may be on the site already; sending it again
    // is the user's choice, and one skipped leaves the run going on with its site.
    if (!listing.value(QString::fromLatin1(kUnansweredPostField)).isNull() && !s_.ui.askYesNo(resendQuestion(site)))
        return true;
    credentials::getPassword(s_.state, site, s_.ui, s_.prompt);
    if (s_.state.credentialsOf(site).password.trimmed().isEmpty())
        return false;
    return submitter->submit(listing) != 0;
}

void SubmissionRun::submitOne(const db::Recordset& view)
{
    if (view.eof())
        return;
    db::Recordset listing = view.clone();
    if (!listing.seek(view.bookmark()))
        return;
    const db::Recordset defaults = s_.state.database->openTable(QStringLiteral("Defaults"));
    s_.progress.start();
    submitListing(listing, defaults);
    s_.progress.finish();
}

void SubmissionRun::submitAll(const db::Recordset& view)
{
    if (view.recordCount() == 0)
        return;
    // The sequence is fixed at the start: a listing an adapter moved to another view keeps its
    // place and is not visited twice, and one added meanwhile waits for the next run.
    db::Recordset listing = view.clone();
    QList<db::Bookmark> sequence;
    for (listing.moveFirst(); !listing.eof(); listing.moveNext())
        sequence << listing.bookmark();
    const db::Recordset defaults = s_.state.database->openTable(QStringLiteral("Defaults"));
    std::array<bool, kSiteCount> going;
    going.fill(true);
    s_.progress.start();
    for (const db::Bookmark bookmark : sequence) {
        if (s_.progress.stopRequested())
            break;
        if (!listing.seek(bookmark))
            continue;  // deleted through these rows since the run started
        const std::optional<Site> site = siteOf(listing);
        if (site && !going[size_t(*site)])
            continue;
        if (!submitListing(listing, defaults) && site)
            going[size_t(*site)] = false;
    }
    s_.progress.finish();
}

}  // namespace vendelo
