// The bodies eBay's forms receive, byte for byte, against eBay's own field tables.
#include "core/url_encode.h"
#include "sites/ebay/ebay_requests.h"

#include <QLocale>
#include <functional>
#include <gtest/gtest.h>

using namespace vendelo;
using namespace vendelo::ebay;

namespace {

// Follows the description in every expected body below, even after a URL-encoded template. It
// appears there as written, not URL-encoded.
const QString kFooter = QStringLiteral(
    "<br><br><center><table  width=350  border=1><tr><td align=center>This auction was listed with "
    "<A HREF=\"http://www.vendelo.com\">Vendelo(tm)</A><BR>Get Your <A HREF=\"http://www.vendelo.com\">Free Copy</A> "
    "Today!</td></tr></table></center>");

// The twelve category pairs with the leaf 253 in group 3: no "&" after the last.
const QString kGroup3 = QStringLiteral(
    "CATEGORY1=0&CATEGORY2=0&CATEGORY3=253&CATEGORY4=0&CATEGORY5=0&CATEGORY6=0&CATEGORY7=0&CATEGORY8=0&CATEGORY9=0&"
    "CATEGORY10=0&CATEGORY11=0&CATEGORY12=0");

// The listing each body case starts from. Its starting price of 125000 units reads as 12.5.
// kNoTemplate sends the description as plain text, and length 7 is sent as duration=7.
ListingFields lamp()
{
    ListingFields f;
    f.title = QStringLiteral("Brass lamp");
    f.startingPrice = Currency::fromUnits(125000);  // 12.5
    f.quantity = 1;
    f.templateNumber = kNoTemplate;
    f.description = QStringLiteral("Works");
    f.itemLocation = QStringLiteral("Ohio");
    f.length = 7;
    return f;
}

// Region 0 and country 1 become zip=0 and countryid=1. Payment and shipping keep their defaults,
// which the first body case shows as no payment flags and buyerPaysShippingFixed.
SellerTerms plainTerms()
{
    SellerTerms t;
    t.regionNumber = 0;
    t.country = 1;
    return t;
}

// change edits the fresh listing, terms and relist of one case before the body is built; relist
// starts empty, which sends a new listing.
struct BodyCase {
    const char* name;
    std::function<void(ListingFields&, SellerTerms&, std::optional<Relist>&)> change;
    QString expected;
};

// "Brass lamp" at 12.5 as a plain new listing, with the given pieces in between.
QString lampBody(const QString& reserve, const QString& picurl, const QString& desc, const QString& gallery,
                 const QString& flags)
{
    // The field order is fixed: credentials, title, start price, quantity, reserve, picture,
    // description, zip, country, location, duration, gallery, the twelve category pairs, then the
    // flags. The password "p@ss" is sent as p%40ss, and 12.5 as 12%2E5, because the dot is escaped
    // too.
    return QStringLiteral("userid=seller&pass=p%40ss&title=Brass+lamp&startprice=12%2E5&quant=1&reserve=") + reserve
        + QStringLiteral("&picurl=") + picurl + QStringLiteral("&desc=") + desc
        + QStringLiteral("&zip=0&countryid=1&location=Ohio&duration=7&gallery=") + gallery + QLatin1Char('&') + kGroup3
        + flags;
}

const QString kTemplatedLamp = QStringLiteral(
    "<table align=center cellpadding=10 width='90%' border=7 cellspacing=0 bgcolor=#FFFFFF><tr>"
    "<td valign=center align=Left><img src='http://pics.example.com/lamp.jpg'></td>"
    "<td valign=top align=Left><font color=#000000 size=5>Brass lamp</font><br><p><font color=#000000 size=3>Works%1"
    "</font></tr></table>");

std::vector<BodyCase> bodyCases()
{
    const QString works = QStringLiteral("Works") + kFooter;
    const QString fixed = QStringLiteral("&buyerPaysShippingFixed=on");
    const QString picture = QStringLiteral("pics.example.com/lamp.jpg");
    const QString encodedPicture = QStringLiteral("http%3A%2F%2Fpics%2Eexample%2Ecom%2Flamp%2Ejpg");
    return {
        {"plain: reserve 0, no picture, payment 0, buyer pays fixed", [](auto&, auto&, auto&) {},
         lampBody("", "", works, "0", fixed)},
        {"reserve 25, payment 9, buyer pays actual, ships abroad",
         [](ListingFields& l, SellerTerms& t, auto&) {
             // A whole reserve of 25 is sent as "25" with no decimals.
             l.reservePrice = Currency::fromWhole(25);
             // Payment is a bit set read from bit 0 up. 9 is 1 + 8, so bits 0 and 3 send
             // moneyOrderAccepted and visaMasterCardAccepted.
             t.payment = 9;
             // Shipping 1 sends buyerPaysShippingActual; 2, below, sends sellerPaysShipping; the
             // default sends buyerPaysShippingFixed.
             t.shipping = 1;
             t.shipInternational = true;
         },
         lampBody("25", "", works, "0",
                  "&moneyOrderAccepted=on&visaMasterCardAccepted=on&buyerPaysShippingActual=on&shippingInternationally=on")},
        {"every payment flag in bit order, seller pays",
         [](auto&, SellerTerms& t, auto&) {
             t.payment = 127 + 128;  // bits above the seventh send nothing
             // 127 sets the low seven bits, so the expected flags list one field per bit in bit
             // order.
             t.shipping = 2;
         },
         lampBody("", "", works, "0",
                  "&moneyOrderAccepted=on&paymentCOD=on&personalChecksAccepted=on&visaMasterCardAccepted=on&amExAccepted=on"
                  "&discoverAccepted=on&onlineEscrow=on&sellerPaysShipping=on")},
        {"template with picture and gallery: placeholder picurl, real picture in template and galleryurl",
         [picture](ListingFields& l, auto&, auto&) {
             // With template 1, picurl carries the blank.gif placeholder and the real picture goes
             // into the template. Gallery sends 1 plus a galleryurl with the encoded picture.
             l.templateNumber = kTemplate1;
             l.pictureUrl = picture;
             l.gallery = true;
         },
         lampBody("", "http://www.vendelo.com/images/blank.gif", UrlEncode(kTemplatedLamp.arg(QString())) + kFooter,
                  "1&galleryurl=" + encodedPicture, fixed)},
        {"no template with picture and gallery: encoded picurl, no galleryurl",
         [picture](ListingFields& l, auto&, auto&) {
             // Without a template, picurl carries the encoded picture itself. Gallery sends only
             // "1", with no galleryurl.
             l.pictureUrl = picture;
             l.gallery = true;
         },
         lampBody("", encodedPicture, works, "1", fixed)},
        {"Template Null with picture: no picurl, no template",
         [picture](ListingFields& l, auto&, auto&) {
             // A template number with no value drops the picture entirely: picurl is empty and
             // gallery is 0.
             l.templateNumber.reset();
             l.pictureUrl = picture;
         },
         lampBody("", "", works, "0", fixed)},
        {"shop link on: after the description, inside the template",
         [picture](ListingFields& l, SellerTerms& t, auto&) {
             l.templateNumber = kTemplate1;
             l.pictureUrl = picture;
             // The shop link fills the template's %1, so it is encoded together with the table.
             t.shopLink = QStringLiteral("<P>shop</P>");
         },
         lampBody("", "http://www.vendelo.com/images/blank.gif",
                  UrlEncode(kTemplatedLamp.arg(QStringLiteral("<P>shop</P>"))) + kFooter, "0", fixed)},
        {"shop link on without template",
         [](auto&, SellerTerms& t, auto&) { t.shopLink = QStringLiteral("<P>shop</P>"); },
         lampBody("", "", QStringLiteral("Works%3CP%3Eshop%3C%2FP%3E") + kFooter, "0", fixed)},
        {"relist: olditem and oldkey after the flags",
         [](auto&, auto&, std::optional<Relist>& r) { r = Relist{QStringLiteral("123"), QStringLiteral("K-9 x")}; },
         lampBody("", "", works, "0", fixed + "&olditem=123&oldkey=K%2D9+x")},
    };
}

// Credentials shared by the body cases; the "@" in the password checks escaping of the pass field.
Credentials seller() { return {QStringLiteral("seller"), QStringLiteral("p@ss")}; }

// Each case starts from fresh defaults, so one case's change never reaches the next. Category {3,
// "253"} yields CATEGORY3=253 and zeros in the other eleven pairs.
void checkBodies()
{
    const Settings settings;
    for (const BodyCase& c : bodyCases()) {
        ListingFields listing = lamp();
        SellerTerms terms = plainTerms();
        std::optional<Relist> relist;
        c.change(listing, terms, relist);
        EXPECT_EQ(verifyBody(listing, terms, seller(), {3, QStringLiteral("253")}, relist, settings), c.expected) << c.name;
    }
}

// Sets the default QLocale for a test's scope. The destructor always restores US English, whatever
// the default was before.
class LocaleGuard {
public:
    explicit LocaleGuard(const QLocale& locale) { QLocale::setDefault(locale); }
    ~LocaleGuard() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
};

}  // namespace

TEST(EbayVerifyBody, MatchesTheFormFieldForFieldForEachKindOfListing) { checkBodies(); }

TEST(EbayVerifyBody, NumbersStayPlainUnderACommaDecimalLocale)
{
    // German uses a comma for decimals and a dot to group thousands, so any number formatted
    // through the default locale would change the bodies.
    LocaleGuard german(QLocale(QLocale::German, QLocale::Germany));
    checkBodies();
    ListingFields listing = lamp();
    // 12345000 units is 1234.5, which must be sent as 1234%2E5: a dot, escaped, and no group
    // separator.
    listing.startingPrice = Currency::fromUnits(12345000);  // 1234.5
    listing.reservePrice = Currency::fromUnits(20000500);   // 2000.05
    // A quantity of 1500 must stay "1500", not "1.500".
    listing.quantity = 1500;
    const QString body = verifyBody(listing, plainTerms(), seller(), {3, QStringLiteral("253")}, std::nullopt, Settings());
    EXPECT_TRUE(body.contains(QLatin1String("&startprice=1234%2E5&quant=1500&reserve=2000%2E05&"))) << body.toStdString();
}

TEST(EbayVerifyBody, EscapesEveryValueThatNeedsIt)
{
    ListingFields listing = lamp();
    // The title holds &, an apostrophe, %, double quotes and é. The expected body shows é as the
    // single byte %E9, not a multi-byte sequence.
    listing.title = QStringLiteral("Tom & Jerry's 50% \"mint\" caf\u00e9");
    listing.itemLocation = QStringLiteral("S\u00e3o Paulo, BR");
    // "+", "=" and the CR LF pair are escaped, so the description cannot break the form body
    // apart.
    listing.description = QStringLiteral("a+b=c\r\n");
    const Credentials session{QStringLiteral("me&you"), QStringLiteral("p w=")};
    // Category {12, "88-433"} fills the last pair, and its dash is escaped as %2D; the other
    // eleven pairs stay 0.
    const QString body = verifyBody(listing, plainTerms(), session, {12, QStringLiteral("88-433")}, std::nullopt, Settings());
    EXPECT_EQ(body,
              QStringLiteral("userid=me%26you&pass=p+w%3D&title=Tom+%26+Jerry%27s+50%25+%22mint%22+caf%E9&startprice=12%2E5"
                             "&quant=1&reserve=&picurl=&desc=a%2Bb%3Dc%0D%0A")
                  + kFooter
                  + QStringLiteral("&zip=0&countryid=1&location=S%E3o+Paulo%2C+BR&duration=7&gallery=0&CATEGORY1=0&CATEGORY2=0&"
                                   "CATEGORY3=0&CATEGORY4=0&CATEGORY5=0&CATEGORY6=0&CATEGORY7=0&CATEGORY8=0&CATEGORY9=0&"
                                   "CATEGORY10=0&CATEGORY11=0&CATEGORY12=88%2D433&buyerPaysShippingFixed=on"));
}

TEST(EbayRequests, RelistAndStopBodies)
{
    // The dash in the item number is escaped here too.
    EXPECT_EQ(relistRequestBody(QStringLiteral("12-3")), QStringLiteral("item=12%2D3"));
    // The command field comes first, then item, userid and pass; the space becomes "+" and the "&"
    // becomes %26.
    EXPECT_EQ(stopBody(QStringLiteral("3001"), {QStringLiteral("my id"), QStringLiteral("s&cret")}),
              QStringLiteral("MfcISAPICommand=Stop&item=3001&userid=my+id&pass=s%26cret"));
}
