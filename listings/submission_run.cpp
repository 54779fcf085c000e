#include "listings/submission_run.h"

namespace vendelo {

namespace {

QString actionText(Site site)
{
    return site == Site::Shoporium ? QStringLiteral("Submitting Item to Shoporium")
                                   : QStringLiteral("Submitting Auction to %1").arg(credentials::siteName(site));
}

}  // namespace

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

bool SubmissionRun::submitListing(db::Recordset& listing, const db::Recordset& defaults)
{
    s_.progress.setTitle(listing.value(QStringLiteral("title")).toText());
    const qint64 code = listing.value(QStringLiteral("site")).toLong();
    if (code < 0 || code >= kSiteCount)
        return true;  // a listing of no known site is left alone, without a message
    const Site site = Site(code);
    if (!checkDefaults(site, defaults))
        return false;
    s_.progress.setAction(actionText(site));
    if (!credentials::checkUserName(s_.state, site, defaults, s_.ui))
        return false;
    ListingSubmitter* submitter = s_.submitters[size_t(code)];
    if (!submitter) {
        s_.ui.showMessage(notSupportedMessage(site));
        return false;
    }
    credentials::getPassword(s_.state, site, s_.ui, s_.prompt);
    if (s_.state.credentialsOf(site).password.trimmed().isEmpty())
        return false;
    return submitter->submit(listing) != 0;
}

void SubmissionRun::submitOne(db::Recordset& listing)
{
    if (listing.eof())
        return;
    const db::Recordset defaults = s_.state.database->openTable(QStringLiteral("Defaults"));
    s_.progress.start();
    submitListing(listing, defaults);
    s_.progress.finish();
}

void SubmissionRun::submitAll(db::Recordset& view)
{
    if (view.recordCount() == 0)
        return;
    const db::Recordset defaults = s_.state.database->openTable(QStringLiteral("Defaults"));
    std::array<bool, kSiteCount> going;
    going.fill(true);
    view.moveFirst();
    s_.progress.start();
    // The view is not refreshed during the run: a listing an adapter moved to another view keeps
    // its place in the sequence and is not visited twice.
    for (; !view.eof() && !s_.progress.stopRequested(); view.moveNext()) {
        const qint64 code = view.value(QStringLiteral("site")).toLong();
        const bool known = code >= 0 && code < kSiteCount;
        if (known && !going[size_t(code)])
            continue;
        if (!submitListing(view, defaults) && known)
            going[size_t(code)] = false;
    }
    s_.progress.finish();
}

}  // namespace vendelo
