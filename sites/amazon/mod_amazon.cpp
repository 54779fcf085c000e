/*
 * Drives the Amazon selling dialogue over the shared transport: placing a listing, cancelling a
 * running auction and reading its bids. Every operation begins with SignOut so the transport's
 * cookies start from a signed-out state, then fetches pages and posts bodies built by the amazon
 * request helpers and interprets the answers with the page readers. The AmazonHack table links the
 * seller's auction ID to Amazon's exchange number: SubmitListing inserts the row, EndListing and
 * ReadStatus look it up and delete it once the listing is stored as closed. Store failures are
 * reported through storeFailed and the message helpers rather than raised.
 */
#include "sites/amazon/mod_amazon.h"

#include "core/site_error_report.h"
#include "sites/amazon/amazon_page_readers.h"
#include "sites/category_lookup.h"
#include "sites/listing_description.h"
#include "sites/unanswered_post.h"
#include "editor/description_html.h"

namespace vendelo {

using namespace amazon;

namespace {

// Turns the ASCII setting and column names used here into QStrings.
QString field(const char* name) { return QString::fromLatin1(name); }

}  // namespace

// Holds references only, so the services and progress objects must outlive the module.
MODamazon::MODamazon(SiteServices& services, SubmissionProgress& progress) : s_(services), progress_(progress) {}

QString MODamazon::signInHost() const { return s_.state.settings.value(field(Settings::kAmazonSignInHost)); }

QString MODamazon::auctionsHost() const { return s_.state.settings.value(field(Settings::kAmazonAuctionsHost)); }

// Read from settings on each call, so a change to the segment settings takes effect on the next
// request.
PathSegments MODamazon::segments() const
{
    const Settings& settings = s_.state.settings;
    return {settings.value(field(Settings::kAmazonSegmentA)), settings.value(field(Settings::kAmazonSegmentB)),
            settings.value(field(Settings::kAmazonSegmentC))};
}

// A reference into the shared state, so clearing the password here clears it for the whole run.
Credentials& MODamazon::session() { return s_.state.credentialsOf(Site::Amazon); }

void MODamazon::message(const char* text) { s_.ui.showMessage(QString::fromLatin1(text)); }

// Shows the context line and the database error's description on separate lines, and returns false
// so callers can return it directly.
bool MODamazon::storeFailed(const QString& what, const db::Error& error)
{
    s_.ui.showMessage(what + QStringLiteral("\r\n") + error.description);
    return false;
}

// An existing row with an empty link counts as no row.
std::optional<QString> MODamazon::exchangeLink(const QString& auctionId)
{
    const db::Recordset row =
        s_.state.database->openSql(QStringLiteral("SELECT link FROM AmazonHack WHERE id = ?"), {{{}, auctionId}});
    if (row.eof() || row.value(QStringLiteral("link")).toText().isEmpty())
        return std::nullopt;
    return row.value(QStringLiteral("link")).toText();
}

// A delete that matched nothing is turned into an error so the user still hears that the number
// was missing; no failure is passed back to the caller.
void MODamazon::forgetExchangeLink(const QString& auctionId)
{
    int deleted = 0;
    db::Error error =
        s_.state.database->execute(QStringLiteral("DELETE FROM AmazonHack WHERE id = ?"), {{{}, auctionId}}, &deleted);
    if (!error.failed() && deleted == 0)
        error = {1, QStringLiteral("Its exchange number was no longer on record.")};
    if (error.failed())
        storeFailed(QStringLiteral("Vendelo could not forget the exchange number of the Amazon auction %1.").arg(auctionId), error);
}

void MODamazon::SignOut() { s_.transport.getPage(signInHost(), signOutPath(segments())); }

// Success is judged only by the thank-you text on the answer page.
bool MODamazon::SignIn()
{
    const Credentials& credentials = session();
    return isSignedIn(
        s_.transport.postForm(signInHost(), signInPath(segments()), signInBody(credentials.userName, credentials.password)));
}

// Leaves exchangeId, exchangeItemId and categoryNumber empty; SubmitListing fills them from the
// form page and the category row.
SubmitFields MODamazon::submitFields(const db::Recordset& listing, const db::Recordset& defaults)
{
    const auto value = [&](const char* name) { return listing.value(field(name)); };
    const auto defaultValue = [&](const char* name) { return defaults.value(field(name)); };
    const Settings& settings = s_.state.settings;

    SubmitFields f;
    f.title = value("title").toText();
    f.email = session().userName;
    f.password = session().password;
    f.descriptionHtml = descriptionHtml(ListingDescription::fromRecord(listing), shopLinkIfWanted(defaults, settings));
    f.footer = promotionalFooter(settings);
    const db::Value templateNumber = value("Template");
    // A Null Template column becomes nullopt, which makes pictureField send no picture at all.
    f.sellingUrl = pictureField(templateNumber.isNull() ? std::nullopt : std::optional<qint64>(templateNumber.toLong()),
                                value("pictureurl").toText(), settings.value(field(Settings::kPlaceholderPictureUrl)));
    f.startingPrice = value("startingprice").toCurrency();
    f.reservePrice = value("reserveprice").toCurrency();
    f.quantity = value("quantity").toLong();
    f.length = value("length").toLong();
    f.itemLocation = value("itemlocation").toText();
    f.shipping = defaultValue("shipping").toInt();
    f.shipInternational = defaultValue("shipinternational").toBool();
    f.payment = defaultValue("payment").toInt();
    const db::Recordset country = s_.state.database->openSql(QStringLiteral("SELECT id FROM AmazonCountries WHERE number = ?"),
                                                             {{{}, defaultValue("amazoncountry").toLong()}});
    // Without an AmazonCountries row for the default country, the jurisdiction id is sent empty.
    if (!country.eof())
        f.jurisdictionId = country.value(QStringLiteral("id")).toText();
    f.postalCode = defaultValue("amazonzipcode").toText();
    return f;
}

bool MODamazon::SubmitListing(db::Recordset& listing)
{
    db::Database& database = *s_.state.database;
    // Taken before any request so the unanswered-post helpers can find this row again afterwards.
    const db::Bookmark bookmark = listing.bookmark();
    // Checked before anything goes out: a listing whose category is gone is not sent at all.
    const auto category = categoryRow(database, Site::Amazon, listing.value(QStringLiteral("Category")));
    if (!category) {
        message(kCategoryGone);
        return false;
    }
    const db::Recordset defaults = database.openTable(QStringLiteral("Defaults"));

    SignOut();
    // The form is fetched while signed out; it supplies the exchange ids that the submit post must
    // echo back.
    const QString form = s_.transport.getPage(signInHost(), auctionFormPath(segments()));
    // Checked after the first network round trip, before anything is posted.
    if (progress_.stopRequested())
        return false;
    const auto ids = readExchangeIds(form);
    if (!ids) {
        message(kCommunicationError);
        return false;
    }
    if (!SignIn()) {
        message(kSignInFailed);
        // The stored password is dropped after a refused sign-in.
        session().password.clear();
        return false;
    }

    SubmitFields fields = submitFields(listing, defaults);
    fields.exchangeId = ids->exchangeId;
    fields.exchangeItemId = ids->exchangeItemId;
    fields.categoryNumber = category->number;
    const QString answer = s_.transport.postForm(signInHost(), submitPath(segments()), submitBody(fields));
    if (answer.isEmpty()) {
        // An empty answer leaves the listing marked as having an unanswered post, since the
        // auction may exist on Amazon.
        markUnansweredPost(s_, listing, bookmark, QStringLiteral("Amazon"));  // Amazon may have placed it all the same
        message(kUnableToConnect);
        return false;
    }
    const auto placed = readPlacedAuction(answer);
    if (!placed) {
        // A readable refusal means nothing was placed, so the unanswered-post mark is removed
        // before the error is shown.
        clearUnansweredPost(s_, listing, bookmark);
        reportSiteError(s_.ui, s_.browser, session(), QString::fromLatin1(kSubmitFailed), answer, SessionAfterError::Keep);
        return false;
    }

    // The auction is on Amazon now: its ID is stored even when the closing time cannot be read.
    listing.edit();
    listing.setValue(QStringLiteral("ItemNumber"), placed->auctionId);
    if (placed->closingTime)
        listing.setValue(QStringLiteral("enddate"), *placed->closingTime);
    listing.setValue(QStringLiteral("closed"), false);
    // The cleared mark is written in the same update as the auction ID, so a stored auction never
    // keeps the unanswered flag.
    const auto [markField, cleared] = unansweredPostCleared();
    listing.setValue(markField, cleared);
    if (const db::Error error = listing.update(); error.failed()) {
        listing.cancelUpdate();
        return storeFailed(QStringLiteral("Amazon placed the auction %1, but Vendelo could not store it.").arg(placed->auctionId),
                           error);
    }
    // Without the exchange number no row is kept: a row with an empty one would send Amazon
    // wrong paths, while no row makes ending and reading say plainly what is missing.
    if (placed->link)
        if (const db::Error error = database.execute(QStringLiteral("INSERT INTO AmazonHack (id, link) VALUES (?, ?)"),
                                                     {{{}, placed->auctionId}, {{}, *placed->link}});
            error.failed())
            storeFailed(QStringLiteral("Vendelo could not keep the exchange number of the Amazon auction %1, so it cannot "
                                       "end the auction or read its bids.")
                            .arg(placed->auctionId),
                        error);
    // Reached even when the AmazonHack insert failed: the auction is placed, so the submit still
    // counts as done.
    SignOut();
    return true;
}

bool MODamazon::EndListing(const QString& itemNumber, db::Recordset& listing)
{
    SignOut();
    // The link is looked up before signing in, so an unknown auction costs no sign-in request.
    const auto link = exchangeLink(itemNumber);
    if (!link) {
        message(kExchangeUnknown);
        return false;
    }
    if (!SignIn()) {
        message(kSignInFailed);
        session().password.clear();
        return false;
    }
    const PathSegments paths = segments();
    QString answer = s_.transport.getPage(auctionsHost(), editPath(*link, paths));
    if (answer.isEmpty()) {
        message(kUnableToConnect);
        return false;
    }
    // Captures answer by reference, so the report always shows the most recent page, not only the
    // edit page.
    const auto fail = [&] {
        reportSiteError(s_.ui, s_.browser, session(), QString::fromLatin1(kEndFailed), answer,
                        SessionAfterError::ForgetPassword);
        return false;
    };
    const auto token = readUserToken(answer);
    if (!token)
        return fail();
    answer = s_.transport.postForm(auctionsHost(), cancelPath(paths), cancelBody(*link, *token));
    // The second post happens only when Amazon answers with its reason form; either way the final
    // answer must carry the confirmation text.
    if (asksForCancelReason(answer))
        answer = s_.transport.postForm(auctionsHost(), cancelNotificationPath(paths), cancelNotificationBody(*link, *token));
    if (!confirmsCancellation(answer))
        return fail();

    listing.edit();
    listing.setValue(QStringLiteral("closed"), true);
    if (const db::Error error = listing.update(); error.failed()) {
        // The row stays, so that the next status update finds the auction cancelled and closes it.
        listing.cancelUpdate();
        storeFailed(QStringLiteral("Amazon cancelled the auction %1, but Vendelo could not store it.").arg(itemNumber), error);
    } else {
        // The row is deleted only after the closed flag is stored.
        forgetExchangeLink(itemNumber);
    }
    SignOut();
    // True once Amazon has confirmed, even if storing the closed flag failed.
    return true;
}

bool MODamazon::ReadStatus(db::Recordset& listing)
{
    SignOut();
    const QString itemNumber = listing.value(QStringLiteral("ItemNumber")).toText();
    const auto link = exchangeLink(itemNumber);
    if (!link)
        return true;  // not Amazon's failure: the other Amazon listings are still read
    // Uses the same quantity rule as submitBody, so an auction posted as dutch is read from its
    // bid-history page.
    const bool dutch = listing.value(QStringLiteral("quantity")).toLong() > 1;
    const QString page = s_.transport.getPage(auctionsHost(), statusPath(*link, dutch, segments()));
    if (page.isEmpty()) {
        message(kUnableToConnect);
        return false;
    }
    const auto status = readAuctionStatus(page, dutch);
    // A page missing a marker returns false with no message of its own.
    if (!status)
        return false;

    listing.edit();
    // With no bids, readAuctionStatus returns before reading bidders or price, so their default
    // values are written here.
    listing.setValue(QStringLiteral("numbids"), status->bids);
    listing.setValue(QStringLiteral("closed"), status->closed);
    listing.setValue(QStringLiteral("currentprice"), status->price);
    listing.setValue(QStringLiteral("highbidder"), status->highBidder);
    listing.setValue(QStringLiteral("dutchbidders"), status->dutchBidders);
    if (const db::Error error = listing.update(); error.failed()) {
        listing.cancelUpdate();
        return storeFailed(QStringLiteral("Vendelo could not store the status of the Amazon auction %1.").arg(itemNumber), error);
    }
    // Deleted only once the listing is stored as closed, so a failed write is read again next time.
    if (status->closed)
        forgetExchangeLink(itemNumber);
    return true;
}

}  // namespace vendelo
