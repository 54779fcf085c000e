/*
 * Checks the HTML builders used for listing descriptions: the stored-colour conversion, the
 * template table, the shop link and the promotional footer. Expected strings are compared whole,
 * so any change to spacing, case or attribute order in the builders shows up here.
 */
#include "core/settings.h"
#include "editor/description_html.h"

#include <gtest/gtest.h>

using namespace vendelo;

TEST(BgrToRgb, SwapsRedAndBlueAndIgnoresTheTopByte)
{
    // Stored colours keep red in the low byte; BgrToRgb swaps the low and third bytes and drops
    // the top one, so 0x123456 becomes 0x563412.
    const struct {
        quint32 stored;
        qint32 rgb;
    } cases[] = {
        {0x0000FF, 0xFF0000},    // red
        {0x00FFFF, 0xFFFF00},    // yellow
        {0x800000, 0x000080},    // navy
        {0x123456, 0x563412},
        {0xAB0000FF, 0xFF0000},  // bits 24 to 31 play no part
    };
    for (const auto& c : cases)
        EXPECT_EQ(BgrToRgb(ColorValue(c.stored)), c.rgb) << std::hex << c.stored;
}

TEST(BuildTemplateHtml, WritesTheLayoutByteForByte)
{
    // Arguments are title, description, picture URL, back colour and fore colour; back 0x00FFFF
    // becomes bgcolor #FFFF00 through the byte swap, and the description's markup goes in
    // unescaped.
    EXPECT_EQ(BuildTemplateHtml("Lamp", "A <b>fine</b> lamp", "http://x.com/a.jpg", 0x00FFFF, 0),
              QStringLiteral("<table align=center cellpadding=10 width='90%' border=7 cellspacing=0 bgcolor=#FFFF00><tr>"
                             "<td valign=center align=Left><img src='http://x.com/a.jpg'></td>"
                             "<td valign=top align=Left><font color=#000000 size=5>Lamp</font><br>"
                             "<p><font color=#000000 size=3>A <b>fine</b> lamp</font></tr></table>"));
}

TEST(BuildTemplateHtml, LeavesThePictureCellOutOnlyForABareScheme)
{
    const QString bare = BuildTemplateHtml("T", "D", "http://", 0xFFFFFF, 0x800000);
    EXPECT_EQ(bare, QStringLiteral("<table align=center cellpadding=10 width='90%' border=7 cellspacing=0 bgcolor=#FFFFFF><tr>"
                                   "<td valign=top align=Left><font color=#000080 size=5>T</font><br>"
                                   "<p><font color=#000080 size=3>D</font></tr></table>"));
    // A trailing space makes the URL differ from the bare scheme, so the image cell stays.
    EXPECT_TRUE(BuildTemplateHtml("T", "D", "http:// ", 0xFFFFFF, 0).contains("<img src='http:// '>"));
}

TEST(BuildShopLink, LinksAShopInsideTheSiteOrOnItsOwnDomain)
{
    Settings settings;
    settings.set(Settings::kShoporiumHost, "shops.example");
    settings.set(Settings::kShoporiumSiteName, "Shoporium");
    const QString head = "<P><CENTER><B><FONT FACE=\"ARIAL,HELVETICA\">For other great items visit my shop ";
    const QString tail = "Lamp Corner</A> on Shoporium. </FONT></B></CENTER>";
    // Type 0 puts the shop under the configured host's shops path; type 1 and a missing type build
    // a www address from the shop name.
    EXPECT_EQ(BuildShopLink({"lamps", 0, "Lamp Corner"}, settings),
              head + "<A HREF=\"http://shops.example/shops/lamps/\">" + tail);
    EXPECT_EQ(BuildShopLink({"lampcorner", 1, "Lamp Corner"}, settings),
              head + "<A HREF=\"http://www.lampcorner.com/\">" + tail);
    // No type stored counts as the seller's own domain.
    EXPECT_EQ(BuildShopLink({"lampcorner", std::nullopt, "Lamp Corner"}, settings),
              head + "<A HREF=\"http://www.lampcorner.com/\">" + tail);
}

TEST(PromotionalFooter, NamesTheProductSiteTwice)
{
    Settings settings;
    settings.set(Settings::kProductWebSite, "http://product.example");
    // Only the start and end of the footer are fixed here; the text between them is not checked.
    const QString footer = promotionalFooter(settings);
    EXPECT_TRUE(footer.startsWith("<br><br><center><table  width=350  border=1><tr><td align=center>"));
    EXPECT_TRUE(footer.endsWith("<A HREF=\"http://product.example\">Vendelo(tm)</A><BR>Get Your "
                                "<A HREF=\"http://product.example\">Free Copy</A> Today!</td></tr></table></center>"));
}
