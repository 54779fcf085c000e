/*
 * Turns stored colours and defaults records into the HTML fragments added to listing descriptions:
 * the Template 1 table, the shop link paragraph and the promotional footer. Colours pass through
 * BgrToRgb and htmlColor on their way into the markup. The two record readers build the structures
 * the builders take.
 */
#include "editor/description_html.h"

#include "core/db/recordset.h"

namespace vendelo {

// Swaps the red and blue bytes: 0x0080FF gives red 0xFF, green 0x80 and blue 0, and 0 + 128*256 +
// 255*65536 = 0xFF8000. Masking each byte keeps the result within 24 bits, so it is never
// negative.
qint32 BgrToRgb(ColorValue color)
{
    const quint32 c = quint32(color);
    const quint32 red = c & 0xFF;
    const quint32 green = (c >> 8) & 0xFF;
    const quint32 blue = (c >> 16) & 0xFF;
    return qint32(blue + green * 256 + red * 65536);
}

QString htmlColor(ColorValue color)
{
    // Pads to six hex digits with zeros, so a stored 0xFF0000 becomes 0x0000FF after the swap and
    // reads "#0000FF" rather than "#FF".
    return QLatin1Char('#') + QStringLiteral("%1").arg(BgrToRgb(color), 6, 16, QLatin1Char('0')).toUpper();
}

QString BuildTemplateHtml(const QString& title, const QString& description, const QString& pictureUrl,
                          ColorValue backColor, ColorValue foreColor)
{
    const QString back = htmlColor(backColor);
    const QString fore = htmlColor(foreColor);
    QString html = QStringLiteral("<table align=center cellpadding=10 width='90%' border=7 cellspacing=0 bgcolor=") + back
        + QStringLiteral("><tr>");
    // Without a picture the row holds only the text cell, which then fills the table.
    if (pictureUrl != QLatin1String("http://"))
        html += QStringLiteral("<td valign=center align=Left><img src='") + pictureUrl + QStringLiteral("'></td>");
    // The text cell stays open up to the row's end; sites and previews have always received it so.
    html += QStringLiteral("<td valign=top align=Left><font color=") + fore + QStringLiteral(" size=5>") + title
        + QStringLiteral("</font><br>");
    html += QStringLiteral("<p><font color=") + fore + QStringLiteral(" size=3>") + description + QStringLiteral("</font>");
    html += QStringLiteral("</tr></table>");
    return html;
}

TemplateStyle TemplateStyle::fromRecord(const db::Recordset& record)
{
    const db::Value number = record.value(QStringLiteral("Template"));
    if (number.isNull())
        return {};
    // The values go in the struct's declaration order: number, then foreColor, then backColor.
    return {number.toInt(), ColorValue(record.value(QStringLiteral("ForeColor")).toLong()),
            ColorValue(record.value(QStringLiteral("BackColor")).toLong())};
}

ShopLinkDefaults ShopLinkDefaults::fromDefaults(const db::Recordset& defaults)
{
    ShopLinkDefaults shop;
    shop.address = defaults.value(QStringLiteral("shoporium_address")).toText();
    const db::Value type = defaults.value(QStringLiteral("shoporium_address_type"));
    // A Null type leaves addressType empty.
    if (!type.isNull())
        shop.addressType = type.toLong();
    shop.shopName = defaults.value(QStringLiteral("shoporium_shop_name")).toText();
    return shop;
}

QString BuildShopLink(const ShopLinkDefaults& shop, const Settings& settings)
{
    QString html = QStringLiteral("<P><CENTER><B><FONT FACE=\"ARIAL,HELVETICA\">For other great items visit my shop ");
    if (shop.addressType == 0)
        html += QStringLiteral("<A HREF=\"") + settings.hostUrl(QString::fromLatin1(Settings::kShoporiumHost))
            + QStringLiteral("/shops/") + shop.address + QStringLiteral("/\">");
    else
        html += QStringLiteral("<A HREF=\"http://www.") + shop.address + QStringLiteral(".com/\">");
    html += shop.shopName;
    html += QStringLiteral("</A> on ") + settings.value(QString::fromLatin1(Settings::kShoporiumSiteName))
        + QStringLiteral(". </FONT></B></CENTER>");
    return html;
}

QString promotionalFooter(const Settings& settings)
{
    // The product's site address goes into both links of the boxed footer.
    const QString site = settings.value(QString::fromLatin1(Settings::kProductWebSite));
    return QStringLiteral("<br><br><center><table  width=350  border=1><tr><td align=center>")
        + QStringLiteral("This auction was listed with <A HREF=\"") + site + QStringLiteral("\">Vendelo(tm)</A>")
        + QStringLiteral("<BR>Get Your <A HREF=\"") + site
        + QStringLiteral("\">Free Copy</A> Today!</td></tr></table></center>");
}

}  // namespace vendelo
