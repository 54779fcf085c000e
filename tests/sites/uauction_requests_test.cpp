/*
 * Pins the exact form-encoded bodies that uauction builds for adding a listing, accepting its
 * preview and ending an item. Spaces become +, punctuation such as the dot, @, -, / and & is
 * percent-escaped, and the field order is fixed. Every listing case runs under US English and then
 * German defaults, so any use of the locale's decimal separator or digit grouping would show up as
 * a mismatch.
 */
#include "sites/uauction/uauction_requests.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace vendelo {
namespace {

using namespace Qt::StringLiterals;

// The footer that follows every auction description, unencoded.
const QString kFooter =
    u"<br><br><center><table  width=350  border=1><tr><td align=center>This auction was listed with "
    u"<A HREF=\"http://www.vendelo.com\">Vendelo(tm)</A><BR>Get Your <A HREF=\"http://www.vendelo.com\">Free Copy</A> "
    u"Today!</td></tr></table></center>"_s;

// The expected DESCRIPTION value, already encoded, when the lamp is laid out with kTemplate1 and a
// picture.
const QString kTemplateLamp =
    u"%3Ctable+align%3Dcenter+cellpadding%3D10+width%3D%2790%25%27+border%3D7+cellspacing%3D0+bgcolor%3D%23FFFFFF%3E"
    u"%3Ctr%3E%3Ctd+valign%3Dcenter+align%3DLeft%3E%3Cimg+src%3D%27http%3A%2F%2Fpics%2Eexample%2Ecom%2Flamp%2Ejpg%27%3E"
    u"%3C%2Ftd%3E%3Ctd+valign%3Dtop+align%3DLeft%3E%3Cfont+color%3D%23000000+size%3D5%3EBrass+Lamp%3C%2Ffont%3E%3Cbr%3E"
    u"%3Cp%3E%3Cfont+color%3D%23000000+size%3D3%3EWorks+well%2E%3C%2Ffont%3E%3C%2Ftr%3E%3C%2Ftable%3E"_s;

// The expected DESCRIPTION value, already encoded, with the shop link appended after the
// description.
const QString kShopLinked =
    u"Works+well%2E%3CP%3E%3CCENTER%3E%3CB%3E%3CFONT+FACE%3D%22ARIAL%2CHELVETICA%22%3EFor+other+great+items+visit+my+"
    u"shop+%3CA+HREF%3D%22http%3A%2F%2Fwww%2Eshoporium%2Ecom%2Fshops%2Flampco%2F%22%3ELamp+Co%3C%2FA%3E+on+Shoporium%2E+"
    u"%3C%2FFONT%3E%3C%2FB%3E%3C%2FCENTER%3E"_s;

// The baseline listing every case starts from: quantity 1, no reserve, no picture and the default
// style.
uauction::Listing lamp()
{
    uauction::Listing l;
    l.text = {u"Brass Lamp"_s, u"Works well."_s, QString(), TemplateStyle{}};
    l.startingPrice = Currency::fromUnits(125000);  // 12.50
    l.quantity = 1;
    l.itemLocation = u"Ohio"_s;
    l.length = 7;
    return l;
}

// change edits the baseline listing and may be empty; shopLink selects whether the built shop link
// is passed in.
struct BodyCase {
    const char* name;
    std::function<void(uauction::Listing&)> change;
    bool shopLink;
    QString expected;
};

TEST(UAuctionRequests, ListingBodyIsExactInEveryLocale)
{
    // Every body opens with the account, title and price and ends with the ship-from, length and
    // category fields; the cases differ only in between.
    const QString head = u"EMAIL=me%40x%2Ecom&PASSWORD=pw+1&TITLE=Brass+Lamp&PRICE=12%2E5&"_s;
    const QString tail = u"&SHIPFROM=Ohio&LENGTH=7&CATEGORY=4&SUB4=12"_s;
    // Quantity 1 posts an empty QUANTITY, while 5 adds MULTIPLE=Yes and posts 5. A reserve of
    // 257500 units goes as 25%2E75 with RESERVE=Yes, and a picture adds PICTURE=Yes. A price of
    // 1234 whole posts as 1234 with no grouping or decimals. The footer is appended to the
    // description unencoded.
    const std::vector<BodyCase> cases = {
        {"plain: quantity 1, no reserve, no picture", {}, false,
         head + u"QUANTITY=&RESERVEPRICE=&PICURL=&DESCRIPTION=Works+well%2E"_s + kFooter + tail},
        {"quantity 5 is a multiple-item auction", [](auto& l) { l.quantity = 5; }, false,
         head + u"MULTIPLE=Yes&QUANTITY=5&RESERVEPRICE=&PICURL=&DESCRIPTION=Works+well%2E"_s + kFooter + tail},
        {"a reserve above 0", [](auto& l) { l.reservePrice = Currency::fromUnits(257500); }, false,
         head + u"QUANTITY=&RESERVE=Yes&RESERVEPRICE=25%2E75&PICURL=&DESCRIPTION=Works+well%2E"_s + kFooter + tail},
        {"a picture without template goes encoded, without http://",
         [](auto& l) { l.text.pictureUrl = u"pics.example.com/lamp 1.jpg"_s; }, false,
         head + u"QUANTITY=&RESERVEPRICE=&PICTURE=Yes&PICURL=pics%2Eexample%2Ecom%2Flamp+1%2Ejpg&DESCRIPTION=Works+well%2E"_s
             + kFooter + tail},
        {"with the template the placeholder goes unencoded, less its http://",
         [](auto& l) {
             l.text.pictureUrl = u"pics.example.com/lamp.jpg"_s;
             l.text.style.number = kTemplate1;
         },
         false,
         head + u"QUANTITY=&RESERVEPRICE=&PICTURE=Yes&PICURL=www.vendelo.com/images/blank.gif&DESCRIPTION="_s + kTemplateLamp
             + kFooter + tail},
        {"the shop link follows the description, before the footer", {}, true,
         head + u"QUANTITY=&RESERVEPRICE=&PICURL=&DESCRIPTION="_s + kShopLinked + kFooter + tail},
        {"a large price has no grouping", [](auto& l) { l.startingPrice = Currency::fromWhole(1234); }, false,
         u"EMAIL=me%40x%2Ecom&PASSWORD=pw+1&TITLE=Brass+Lamp&PRICE=1234&QUANTITY=&RESERVEPRICE=&PICURL=&DESCRIPTION=Works+well%2E"_s
             + kFooter + tail},
        {"text that must be escaped", [](auto& l) { l.text.title = u"50% off & more"_s; }, false,
         u"EMAIL=me%40x%2Ecom&PASSWORD=pw+1&TITLE=50%25+off+%26+more&PRICE=12%2E5&QUANTITY=&RESERVEPRICE=&PICURL=&DESCRIPTION=Works+well%2E"_s
             + kFooter + tail},
    };
    Settings settings;
    const QString shopLink = BuildShopLink({u"lampco"_s, 0, u"Lamp Co"_s}, settings);
    const Credentials account{u"me@x.com"_s, u"pw 1"_s};
    // QLocale::setDefault changes the process-wide default, so every case runs once under each
    // locale.
    for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German, QLocale::Germany)}) {
        QLocale::setDefault(locale);
        for (const BodyCase& c : cases) {
            uauction::Listing listing = lamp();
            if (c.change)
                c.change(listing);
            // The category is passed as the root's number text and the leaf's number.
            EXPECT_EQ(uauction::listingBody(listing, account, {u"4"_s, 12}, c.shopLink ? shopLink : QString(), settings),
                      c.expected)
                << c.name << " in " << locale.name().toStdString();
        }
    }
    // Puts the default back to US English so later tests in the process don't run under German.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

TEST(UAuctionRequests, AcceptanceAndEndingBodies)
{
    // The key's - and / are escaped as %2D and %2F.
    EXPECT_EQ(uauction::acceptBody(u"UA-7/x"_s), u"TEMP=UA%2D7%2Fx"_s);
    // An & inside the password is escaped so it can't split the field.
    EXPECT_EQ(uauction::endBody({u"me@x.com"_s, u"p&w"_s}, u"1000001"_s), u"EMAIL=me%40x%2Ecom&PASSWORD=p%26w&ITEM=1000001"_s);
}

}  // namespace
}  // namespace vendelo
