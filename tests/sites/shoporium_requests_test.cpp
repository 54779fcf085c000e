/*
 * Tests the Shoporium request builders and answer readers as plain functions, without the sandbox.
 * addItemBody and removeItemBody must produce an exact form-encoded body whatever the default
 * QLocale is. readItemNumber takes the number from the item comment in an answer page, and
 * itemRemoved recognises the removal confirmation, both checked against fixture pages loaded by
 * fixturePage.
 */
#include "fixture_page.h"
#include "sites/shoporium/shoporium_answers.h"
#include "sites/shoporium/shoporium_requests.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace vendelo {
namespace {

using namespace Qt::StringLiterals;
using testing::fixturePage;

// The form-encoded description expected when template 1 wraps the picture, the title and the
// description into one table. With a template the picture goes inside this markup and the picture
// pair is sent empty.
const QString kTemplateLamp =
    u"%3Ctable+align%3Dcenter+cellpadding%3D10+width%3D%2790%25%27+border%3D7+cellspacing%3D0+bgcolor%3D%23FFFFFF%3E"
    u"%3Ctr%3E%3Ctd+valign%3Dcenter+align%3DLeft%3E%3Cimg+src%3D%27http%3A%2F%2Fpics%2Eexample%2Ecom%2Flamp%2Ejpg%27%3E"
    u"%3C%2Ftd%3E%3Ctd+valign%3Dtop+align%3DLeft%3E%3Cfont+color%3D%23000000+size%3D5%3EBrass+Lamp%3C%2Ffont%3E%3Cbr%3E"
    u"%3Cp%3E%3Cfont+color%3D%23000000+size%3D3%3EWorks+well%2E%3C%2Ffont%3E%3C%2Ftr%3E%3C%2Ftable%3E"_s;

TEST(ShoporiumRequests, AddItemBodyIsExactInEveryLocale)
{
    // The fixed start of every body; the password "pw 1" shows a space encoded as +.
    const QString head = u"email=me%40x%2Ecom&password=pw+1&title=Brass+Lamp&description="_s;
    struct Case {
        const char* name;
        QString picture;
        int templateNumber;
        qint64 priceUnits;
        QString expected;
    };
    // Prices are in ten-thousandths, so 125000 units is 12.5 and 12345000 is 1234.5, which must
    // come out with no thousands separator.
    const Case cases[] = {
        {"no picture", QString(), kNoTemplate, 125000,
         head + u"Works+well%2E&picture=&price=12.5&subcategory=305"_s},
        {"no template: the picture with http://, encoded", u"pics.example.com/lamp.jpg"_s, kNoTemplate, 125000,
         head + u"Works+well%2E&picture=http%3A%2F%2Fpics%2Eexample%2Ecom%2Flamp%2Ejpg&price=12.5&subcategory=305"_s},
        {"template: the picture inside it and an empty picture pair", u"pics.example.com/lamp.jpg"_s, kTemplate1, 125000,
         head + kTemplateLamp + u"&picture=&price=12.5&subcategory=305"_s},
        {"a large price without grouping", QString(), kNoTemplate, 12345000,
         head + u"Works+well%2E&picture=&price=1234.5&subcategory=305"_s},
    };
    // German uses a decimal comma and a dot for grouping, so running every case there too catches
    // any locale-dependent formatting of the price.
    for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German, QLocale::Germany)}) {
        QLocale::setDefault(locale);
        for (const Case& c : cases) {
            // The template style carries the template number and two colours; kNoTemplate sends
            // the description as typed.
            const shoporium::Item item{{u"Brass Lamp"_s, u"Works well."_s, c.picture, TemplateStyle{c.templateNumber, kBlack, kWhite}},
                                       Currency::fromUnits(c.priceUnits)};
            EXPECT_EQ(shoporium::addItemBody(item, {u"me@x.com"_s, u"pw 1"_s}, u"305"_s), c.expected)
                << c.name << " in " << locale.name().toStdString();
        }
    }
    // Puts the default back to US English for the tests that follow.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

TEST(ShoporiumRequests, RemoveItemBody)
{
    // The & in the password is sent as %26, so it cannot split the body into an extra pair.
    EXPECT_EQ(shoporium::removeItemBody({u"me@x.com"_s, u"p&w"_s}, u"471"_s), u"email=me%40x%2Ecom&password=p%26w&iid=471"_s);
}

TEST(ShoporiumAnswers, ItemNumberFromTheCommentAndTheRemovalConfirmation)
{
    EXPECT_EQ(shoporium::readItemNumber(fixturePage("shoporium/item_added.htm")), u"471"_s);
    // The marker is matched case-sensitively and needs at least one digit and a closing -->. Extra
    // blanks after the colon are skipped.
    const std::pair<QString, std::optional<QString>> cases[] = {
        {u"<!-- Item: 471 -->"_s, u"471"_s},
        {u"<!-- Item:  88 -->"_s, u"88"_s},
        {u"<!-- Item: 471-->"_s, u"471"_s},  // a comment without the blank before its end keeps every digit
        {u"<!-- Item: -->"_s, std::nullopt},
        {u"<!-- Item: 471"_s, std::nullopt},
        {u"<!-- item: 471 -->"_s, std::nullopt},
        {QString(), std::nullopt},
    };
    for (const auto& [page, expected] : cases)
        EXPECT_EQ(shoporium::readItemNumber(page), expected) << page.toStdString();

    // The added-item answer must not be taken for a removal confirmation.
    EXPECT_TRUE(shoporium::itemRemoved(fixturePage("shoporium/item_removed.htm")));
    EXPECT_FALSE(shoporium::itemRemoved(fixturePage("shoporium/item_added.htm")));
}

}  // namespace
}  // namespace vendelo
