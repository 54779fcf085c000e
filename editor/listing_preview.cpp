/*
 * Builds a mock-up HTML page showing how a listing would look on one of four site layouts, then
 * writes it to a file. PreviewDefaults::fromDefaults gathers the seller-wide settings from the
 * Defaults row, and pageValues works out the price, description body, picture visibility and
 * listing length once. previewPageLines then picks a per-site builder by input.site, and any value
 * it does not name falls through to eBayPage. Each builder returns a list of lines that
 * writePreviewFile joins and writes. Times come from the caller's now, and the date and time
 * separators come from the locale's short formats.
 */
#include "editor/listing_preview.h"

#include "core/app_state.h"
#include "core/db/recordset.h"
#include "core/money.h"
#include "core/program_file.h"

#include <QFile>

namespace vendelo {

// The editor uses this as its default Clock, so a preview stamps the real local moment unless
// another clock is passed in.
QDateTime systemNow() { return QDateTime::currentDateTime(); }

// Copies only the fields the preview pages need from the Defaults row, so the page builders never
// touch the recordset themselves.
PreviewDefaults PreviewDefaults::fromDefaults(const db::Recordset& defaults, const Settings& settings)
{
    // Each lambda looks a field up by its Latin-1 name and converts the value; number narrows the
    // stored long to int.
    auto text = [&](const char* field) { return defaults.value(QString::fromLatin1(field)).toText(); };
    auto flag = [&](const char* field) { return defaults.value(QString::fromLatin1(field)).toBool(); };
    auto number = [&](const char* field) { return int(defaults.value(QString::fromLatin1(field)).toLong()); };
    PreviewDefaults d;
    d.previewPictures = flag("previewpictures");
    d.addShopLink = flag("add_shoporium_link");
    // The shop link is built only when the flag is set; otherwise shopLink keeps the struct's
    // default. pageValues checks addShopLink again before appending it, so the two stay
    // consistent.
    if (d.addShopLink)
        d.shopLink = BuildShopLink(ShopLinkDefaults::fromDefaults(defaults), settings);
    d.ebayUserName = text("ebayUserName");
    d.uAuctionUserName = text("uAuctionUserName");
    d.amazonUserName = text("amazonUserName");
    // payment is a bit mask decoded by paymentText, while shipping is a small code decoded by
    // shippingText.
    d.payment = number("payment");
    d.shipping = number("shipping");
    d.shipInternational = flag("shipinternational");
    return d;
}

// Turns the payment bit mask into a comma-separated list, with bit 0 as the first entry of
// kMethods up to bit 6 as the last. For example, payment 5 has bits 0 and 2 set and gives "Money
// Order/Cashiers Checks, Personal Checks".
QString paymentText(int payment)
{
    static const char* const kMethods[] = {"Money Order/Cashiers Checks, ", "COD (collect on delivery), ",
                                           "Personal Checks, ",            "Visa/MasterCard, ",
                                           "American Express, ",           "Discover, ",
                                           "Online Escrow, "};
    QString text;
    // Zero and negative masks skip the loop entirely. Bits above 6 are never tested, so a mask
    // holding only such bits also ends with empty text.
    if (payment > 0)
        for (int bit = 0; bit < 7; ++bit)
            if (payment & (1 << bit))
                text += QString::fromLatin1(kMethods[bit]);
    // With no method found, the fallback sentence is returned before the chop, so it reaches the
    // page whole.
    if (text.isEmpty())
        return QStringLiteral("see item description");
    // Every entry ends in ", ", so dropping two characters removes only the trailing separator
    // after the last method.
    text.chop(2);
    return text;
}

// A shipping code of 2 means seller pays and 1 means actual cost. Any other value, including 0 or
// a negative, falls to the fixed-cost text, and the international suffix is added independently of
// the code.
QString shippingText(int shipping, bool shipInternational)
{
    QString text = shipping == 2   ? QStringLiteral("Seller Pays Shipping")
                   : shipping == 1 ? QStringLiteral("Buyer Pays Actual Shipping Cost")
                                   : QStringLiteral("Buyer Pays Fixed Shipping Cost");
    if (shipInternational)
        text += QStringLiteral(", Will Ship Internationally");
    return text;
}

namespace {

// The system's date and time separators, read from the locale's short formats.
QChar separatorOf(const QString& format, QChar fallback)
{
    // Returns the first character that is neither a letter nor a space. For example, "M/d/yy"
    // gives '/', "dd.MM.yy" gives '.' and "h:mm AP" gives ':'. A format made only of letters and
    // spaces yields the fallback.
    for (QChar c : format)
        if (!c.isLetter() && !c.isSpace())
            return c;
    return fallback;
}

// Holds the locale's two separators and formats timestamps for the page builders. Field order is
// always month, day, year and hour, minute, second; only the separator characters follow the
// locale.
struct TimeFormats {
    QChar date;
    QChar time;

    // The date separator falls back to '/' and the time separator to ':' when the short formats
    // offer none.
    explicit TimeFormats(const QLocale& locale)
        : date(separatorOf(locale.dateFormat(QLocale::ShortFormat), QLatin1Char('/'))),
          time(separatorOf(locale.timeFormat(QLocale::ShortFormat), QLatin1Char(':')))
    {
    }

    // Zero-pads to at least two digits without truncating: 7 gives "07" and 123 stays "123".
    static QString two(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

    QString clock12(QTime t) const
    {
        // Maps the 24-hour value onto 1 to 12: hour 0 becomes 12, 13 becomes 1, and 12 stays 12.
        // The suffix test below marks 12:xx as PM.
        const int hour = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
        // The hour is left unpadded here, unlike the minute and second, so 9:04:07 AM has no
        // leading zero.
        return QString::number(hour) + time + two(t.minute()) + time + two(t.second())
            + (t.hour() < 12 ? QStringLiteral(" AM") : QStringLiteral(" PM"));
    }
    // Gives "14:05:09" for five past two in the afternoon with ':' as the separator; the hour is
    // padded, unlike in clock12.
    QString clock24(QTime t) const { return two(t.hour()) + time + two(t.minute()) + time + two(t.second()); }
    // The year keeps only its last two digits, so 2024 prints as "24" and 2005 as "05".
    QString paddedDate(QDate d) const { return two(d.month()) + date + two(d.day()) + date + two(d.year() % 100); }

    // "mm/dd/yy h:nn:ss AM/PM"
    QString first(const QDateTime& v) const { return paddedDate(v.date()) + QLatin1Char(' ') + clock12(v.time()); }
    // "m/d/yy h:nn:ss AM/PM"
    QString second(const QDateTime& v) const
    {
        // Month and day are unpadded here, so 5 March 2024 at 9:04:07 prints as "3/5/24 9:04:07
        // AM" with '/' and ':' as separators.
        const QDate d = v.date();
        return QString::number(d.month()) + date + QString::number(d.day()) + date + two(d.year() % 100) + QLatin1Char(' ')
            + clock12(v.time());
    }
    // "HH:MM:SS"
    QString third(const QDateTime& v) const { return clock24(v.time()); }
    // "mm/dd/yy hh:nn:ss"
    QString fourth(const QDateTime& v) const { return paddedDate(v.date()) + QLatin1Char(' ') + clock24(v.time()); }
};

// What the preview fills in, worked out once from the input.
struct PageValues {
    // Either the locale's money display of the parsed starting price, or the raw text when parsing
    // fails.
    QString price;
    // The typed description plus the shop link when that applies. The template receives this text,
    // not the bare description.
    QString preparedDescription;
    QString body;  // the description as the page shows it: in the template or as prepared
    // True only when the page should add a picture section of its own.
    bool showPicture = false;
    // The number of days used for the end date and the time-left figures.
    int days = 7;
};

// Works out the values every site layout shares, so the four builders differ only in markup.
PageValues pageValues(const PreviewInput& in, const QLocale& locale)
{
    PageValues v;
    // money::parse returns something optional-like. An unparseable entry such as "abc" is shown
    // exactly as typed instead of being dropped.
    const auto amount = money::parse(in.startingPrice, locale);
    v.price = amount ? money::display(*amount, locale) : in.startingPrice;
    const bool shop = in.site == int(Site::Shoporium);
    // The link is never appended when the listing is for Shoporium itself, even if addShopLink is
    // set.
    v.preparedDescription = in.description + (in.defaults.addShopLink && !shop ? in.defaults.shopLink : QString());
    v.body = in.templateNumber == kTemplate1
        ? BuildTemplateHtml(in.title, v.preparedDescription, QStringLiteral("http://") + in.picture, in.backColor, in.foreColor)
        : v.preparedDescription;
    // With the template the picture is part of its HTML; a separate section would show it twice.
    v.showPicture = in.templateNumber != kTemplate1 && !in.picture.trimmed().isEmpty() && in.defaults.previewPictures;
    // An empty lengthDays defaults to 7 days for Site::EBay and to 14 days for every other site.
    v.days = in.lengthDays.value_or(in.site == int(Site::EBay) ? 7 : 14);
    return v;
}

// Lays out the UAuction page. The current time uses the padded first format and the end date, now
// plus v.days, uses the second. "est" is a fixed label; now is printed unconverted.
QStringList uAuctionPage(const PreviewInput& in, const PageValues& v, const QDateTime& now, const TimeFormats& f)
{
    QStringList l;
    l << QStringLiteral("<HTML><HEAD><TITLE></TITLE></HEAD>") << QStringLiteral("<body bgcolor=#FFFFFF>")
      << QStringLiteral("<CENTER><H3>") + in.title + QStringLiteral("<BR>Item# abcd123456</H3>")
      << QStringLiteral(R"(<H4>Seller : <A HREF="">)") << in.defaults.uAuctionUserName
      << QStringLiteral(R"(</A> <A HREF = ""><font size=-1>( View Seller's Feedback )</font></A></H4></CENTER>)")
      << QStringLiteral("Seller assumes all responsibility for this item. u-Auction-it makes no warrantees or "
                        "representations regarding this item. All prices are in")
      << QStringLiteral("US dollars and will be paid in such unless otherwise indicated. Buyer pays shipping unless "
                        "otherwise noted.")
      << QStringLiteral("<B>This item is being shipped from ") + in.location + QStringLiteral("</B>")
      << QStringLiteral("<BR><BR><BLOCKQUOTE><PRE><B>Current Time: </B>") + f.first(now)
            + QStringLiteral(" est</CENTER></BLOCKQUOTE></PRE>")
      << QStringLiteral("<CENTER><TABLE BORDER CELLPADDING=5>") << QStringLiteral("<TR><TD>Category</TD>")
      << QStringLiteral("<TD ALIGN=RIGHT>") + in.category + QStringLiteral("</TD></TR>")
      << QStringLiteral("<TR><TD>Date Auction Ends</TD>")
      << QStringLiteral("<TD ALIGN=RIGHT>") + f.second(now.addDays(v.days)) + QStringLiteral(" est</TD></TR>")
      << QStringLiteral("<TR><TD>Number of Bids</TD><TD ALIGN=RIGHT>0</TD></TR>")
      << QStringLiteral("<TR><TD>Minimum Starting Bid</TD>")
      << QStringLiteral("<TD ALIGN=RIGHT>") + v.price + QStringLiteral("</TD></TR>")
      << QStringLiteral("</TABLE></CENTER><BLOCKQUOTE><PRE><B>Description: </B></PRE>")
      << QStringLiteral("<BLOCKQUOTE>") + v.body + QStringLiteral("</BLOCKQUOTE>")
      << QStringLiteral("</H1></H2></H3></H4></B></FONT></FONT></FONT></FONT></FONT></FONT></FONT></FONT></FONT></FONT>"
                        "</FONT></FONT></FONT></FONT></FONT></CENTER></BLOCKQUOTE>");
    // The picture section comes after the description and after the run of closing tags that
    // follows it.
    if (v.showPicture)
        l << QStringLiteral(R"(<BLOCKQUOTE><PRE><B>Picture : </PRE></B><CENTER><IMG SRC="http://)") + in.picture
                + QStringLiteral(R"("></CENTER></BLOCKQUOTE>)");
    // Closes the document whether or not the picture was added.
    l << QStringLiteral("</BODY></HTML>");
    return l;
}

// Lays out the Amazon-style page, which shows only the time of day via the third format and gives
// the length as a count of days instead of an end date. The Shipping Terms and Accepted Payment
// Methods headings carry no values, unlike eBayPage.
QStringList amazonPage(const PreviewInput& in, const PageValues& v, const QDateTime& now, const TimeFormats& f)
{
    // A font tag reused for most table cells; it is closed separately inside each cell string.
    const QString font = QStringLiteral("<font face=verdana,arial,helvetica size=-1>");
    QStringList l;
    l << QStringLiteral("<HTML><HEAD><TITLE></TITLE></HEAD>")
      << QStringLiteral(R"(<body bgcolor="#FFFFFF" link="#003399" alink="#FF9933" vlink="#996633" text="#000000">)")
      << QStringLiteral("<table border=0 width=100% cellspacing=0 cellpadding=0>")
      << QStringLiteral(R"(<tr align=center bgcolor="#FFFFFF">)") << QStringLiteral("<td></td></tr>")
      << QStringLiteral(R"(<TR align="center" bgcolor="#FF9933"><TD>&nbsp;&nbsp;<BR>&nbsp;&nbsp;<BR></TD>)")
      << QStringLiteral("</TR><TR align=center bgcolor=#EEEECC><TD>")
      << QStringLiteral("<TABLE cellpadding=5 cellspacing=0 border=0 width=100%>")
      << QStringLiteral("<TR><TD valign=top align=middle><FORM>")
      << QStringLiteral("<font size=-1><b>Auction Search:</b> </font>")
      << QStringLiteral(R"(<input type="text" name="keyword" size=15 maxlength="255" value="">)")
      << QStringLiteral("</FORM></TD><TD valign=top align=right>")
      << QStringLiteral(R"(<form><font size=-1> <b>Browse:</b><select name="obidos-path">)")
      << QStringLiteral(R"(<option value=" ">All Categories</SELECT></form>)")
      << QStringLiteral("</TD></font></TR></TABLE></TD></TR></table>")
      << QStringLiteral("<table border=0 width=100% cellspacing=0 cellpadding=0>")
      << QStringLiteral("<tr><td valign=top width=155 bgcolor=#EEEECC>")
      << QStringLiteral("<TABLE width=100% cellspacing=0 cellpadding=5 border=0>")
      << QStringLiteral(R"(<TR><TD> </TD><TD colspan="2"><strong><font face=verdana,arial,helvetica size="-1">Auction Info:</font></strong> </TD> </TR>)")
      << QStringLiteral(R"(<TR><TD> </TD><TD width=2>&nbsp;</TD> <TD bgcolor="#FFFFFF"><font face=verdana,arial,helvetica size="-1"><b>at a glance</b></font></TD> </TR>)")
      << QStringLiteral(R"(<TR><TD> </TD><TD width=1>&nbsp;</TD> <TD><font face=verdana,arial,helvetica size="-1"><a href="">bid history</a></font></TD> </TR>)")
      << QStringLiteral(R"(<TR><TD> </TD><TD width=1>&nbsp;</TD> <TD><font face=verdana,arial,helvetica size="-1"><a href="">if you like this...</a></font></TD> </TR>)")
      << QStringLiteral("</TABLE>") << QStringLiteral("<center><br><p></center>")
      << QStringLiteral("</td><td rowspan=4 width=5>&nbsp;&nbsp;<br></td><td valign=top>")
      << QStringLiteral(R"(<TABLE width="100%"><TR><TD align="left"></TD><TD align="right">)")
      << QStringLiteral("<font face=verdana,arial,helvetica size=-1><b> ") + f.third(now)
            + QStringLiteral(" PDT </b></font><br>")
      << QStringLiteral("</TD></TR></TABLE><font size=+1><b>") + in.title + QStringLiteral("</b></font><br>")
      << QStringLiteral("<table border=0 cellspacing=0 cellpadding=2 width=100% vspace=5>")
      << QStringLiteral("<tr><td colspan=2>") + font
      << QStringLiteral(R"(<a href="#description">Item Description</a></font></td>)")
      << QStringLiteral("<td rowspan=13 valign=top>")
      << QStringLiteral("<BR><BR>") + QStringLiteral("&nbsp;").repeated(17) << QStringLiteral("</td></tr>")
      << QStringLiteral(R"(<tr valign="top"><td>)") + font + QStringLiteral("<b>Seller:</b></font></td>")
      << QStringLiteral("<td>") + font + QStringLiteral("<b>")
      << QStringLiteral(R"(<a href="">)") + in.defaults.amazonUserName + QStringLiteral("</a>: (101)</b></font></td></tr>")
      << QStringLiteral(R"(<tr valign="top"><td>)") + font + QStringLiteral("<nobr><b>High Bidder:</b></nobr></font></td>")
      << QStringLiteral("<td>") + font + QStringLiteral(" No bids. </font></td></tr>")
      << QStringLiteral(R"(<tr valign="top"><td nowrap>)") + font + QStringLiteral("<b>Closes Within:</b></font></td>")
      << QStringLiteral("<td>") + font + QStringLiteral("<b> ") + QString::number(v.days)
            + QStringLiteral(" days </b></font></td></tr>")
      << QStringLiteral("<tr><td>&nbsp;</td></tr><tr><td>") + font + QStringLiteral("<b>Quantity:</b></font></td>")
      << QStringLiteral("<td>") + font + QStringLiteral("1</font></td></tr>")
      << QStringLiteral("<tr><td>") + font + QStringLiteral("<b># of Bids:</b></font></td>")
      << QStringLiteral("<td>") + font + QStringLiteral("0</font></td></tr>")
      << QStringLiteral("<tr><td>") + font + QStringLiteral("<b>Starting Bid:</b></font></td>")
      << QStringLiteral("<td>") + font + v.price + QStringLiteral("</font></td></tr>") << QStringLiteral("</table>")
      << QStringLiteral("</td></tr>") << QStringLiteral(R"(<tr><td valign=bottom align=right bgcolor="#eeeecc"></td></tr>)")
      << QStringLiteral("</table>") << QStringLiteral("<p>") << QStringLiteral(R"(<a name="description">)")
      << QStringLiteral("<strong><font face=verdana,arial,helvetica color=#CC6600>Item Description</font></strong><br>")
      << QStringLiteral("</a>") << QStringLiteral("<hr noshade size=1>")
      << QStringLiteral("<strong><font face=verdana,arial,helvetica>Details</font></strong><br>") << v.body
      << QStringLiteral(R"(<a name="image"></a>)") << QStringLiteral("<p>");
    // Here the picture sits between the description and the location table, not at the end of the
    // page.
    if (v.showPicture)
        l << QStringLiteral(R"(<center><img src="http://)") + in.picture + QStringLiteral(R"(" border=0></center>)");
    // The location is the last filled-in value; the page ends without closing the open table.
    l << QStringLiteral("<hr noshade size=1>") << QStringLiteral(R"(<TABLE border="0" width="100%">)")
      << QStringLiteral(R"(<TR valign="top">)") << QStringLiteral("<TD>") << font
      << QStringLiteral("<b>Location:</b> ") + in.location + QStringLiteral("<br>")
      << QStringLiteral("<b>Shipping Terms:</b>") << QStringLiteral("<br><b>Accepted Payment Methods:</b>")
      << QStringLiteral("</BODY></HTML>");
    return l;
}

// Lays out the shop page, which needs no time values, so it takes no now or formats. The title and
// price share one header cell, then come the body and the optional picture.
QStringList shoporiumPage(const PreviewInput& in, const PageValues& v)
{
    QStringList l;
    l << QStringLiteral("<HTML><HEAD><TITLE></TITLE></HEAD>") << QStringLiteral("<BODY bgcolor=#ffffff>")
      << QStringLiteral("<CENTER><TABLE WIDTH=605><TR><TD>")
      << QStringLiteral(R"(<CENTER><TABLE WIDTH=605 BGCOLOR="#FFFFFF" BORDER=1>)")
      << QStringLiteral(R"(<TR><TD ALIGN=CENTER><FONT SIZE=+1 FACE="ARIAL">)")
      << in.title + QStringLiteral(" &nbsp; &nbsp; &nbsp; &nbsp; Price:  ")
      << v.price + QStringLiteral("</FONT></CENTER>") << QStringLiteral("</TD></TR></TABLE></CENTER>")
      << QStringLiteral("<BR><BR>") << v.body << QStringLiteral("<BR><BR>");
    // The picture is placed inside the outer 605-wide table, before it closes.
    if (v.showPicture)
        l << QStringLiteral(R"(<CENTER><IMG SRC="http://)") + in.picture + QStringLiteral(R"("></CENTER>)");
    l << QStringLiteral("</TD></TR></TABLE></CENTER>") << QStringLiteral("</BODY></HTML>");
    return l;
}

// Lays out the default page used for Site::EBay and any unrecognised site value. The start and end
// stamps both use the fourth format, with the end at now plus v.days. The payment and shipping
// rows come from the defaults' codes.
QStringList eBayPage(const PreviewInput& in, const PageValues& v, const QDateTime& now, const TimeFormats& f)
{
    // Each use of spacerRow ends by opening a new row, so what follows it must supply that row's
    // cells and closing tag.
    const QString spacerRow = QStringLiteral(
        R"(<tr><td width="13%"></td><td width="31%"></td><td width="1%"></td><td width="10%"></td><td width="45%"></td></tr><tr>)");
    QStringList l;
    l << QStringLiteral("<HTML><HEAD><TITLE></TITLE></HEAD>") << QStringLiteral("<body bgcolor=#FFFFFF>")
      << QStringLiteral(R"(<center><table border=1 cellspacing=0 width="100%" bgcolor="#99CCCC">)") << QStringLiteral("<tr>")
      << QStringLiteral(R"(<td align=center width="100%"><font size=4 color="#000000"><b>)") + in.title
            + QStringLiteral("</b></font></td>")
      << QStringLiteral("</tr><tr>")
      << QStringLiteral(R"(<td align=center width="100%"><font size=3 color="#000000"><b>Item #12345678</b></font></td>)")
      << QStringLiteral("</tr></table></center>")
      << QStringLiteral(R"(<center><table border=0 cellspacing=0 width="100%"><tr>)")
      << QStringLiteral(R"(<td align=center width="100%"><font size=2 color="#000000"><A HREF="">)") + in.category
            + QStringLiteral("</A></font></td></tr>")
      << QStringLiteral("</table></center>")
      << QStringLiteral(R"(<center><table border=0 cellpadding=0 cellspacing=0 width="100%">)") << QStringLiteral("<tr>")
      << QStringLiteral(R"(<td width="13%" rowspan="17" valign="top" align="left"></a><br><br></td>)")
      << QStringLiteral(R"(<td width="13%"><font size=2>Starts at</font></td>)")
      << QStringLiteral(R"(<td width="31%"><b>)") + v.price + QStringLiteral("</b></td>")
      << QStringLiteral(R"(<td width="1%"></td>)") << QStringLiteral(R"(<td width="10%"><font size=2>First bid</font></td>)")
      << QStringLiteral(R"(<td width="45%">)") + v.price + QStringLiteral("</td></tr>") << QStringLiteral("<tr>")
      << QStringLiteral(R"(<td width="13%"><font size=2>Quantity</font></td>)")
      << (in.auctionType == 3 ? QStringLiteral(R"(<TD width = "31%"><b>)") + in.quantity + QStringLiteral("</B></TD>")
                              : QStringLiteral(R"(<td width="31%"><b>1</b></td>)"))
      << QStringLiteral(R"(<td width="1%"></td>)") << QStringLiteral(R"(<td width="10%"><font size=2># of bids</font></td>)")
      << QStringLiteral(R"(<td width="45%"><b>0 </b><font size=2><a href="">(bid history)</a> <a href="">(with emails)</a></font></td></tr>)")
      << QStringLiteral("<tr>") << QStringLiteral(R"(<td width="13%"><font size=2>Time left</font></td>)")
      << QStringLiteral(R"(<td width="31%"><b>)") + QString::number(v.days) + QStringLiteral(" days</b></td>")
      << QStringLiteral(R"(<td width="1%"></td>)") << QStringLiteral(R"(<td width="10%"><font size=2>Location</font></td>)")
      << QStringLiteral(R"(<td width="45%"><b>)") + in.location + QStringLiteral("</b></td>") << QStringLiteral("</tr>")
      << QStringLiteral("<tr>") << QStringLiteral(R"(<td width="13%"><font size="2">Started</font></td>)")
      << QStringLiteral(R"(<td width="31%"><font size="2">)") + f.fourth(now) + QStringLiteral(" PST</font></td>")
      << QStringLiteral(R"(<td width="1%"></td>)")
      << QStringLiteral(R"(<td width="10%" colspan="2"><font size=2>&nbsp<a href="">(mail this auction to a friend)</a></font></td>)")
      << QStringLiteral("</tr>") << QStringLiteral(R"(<tr><td width="13%"><font size=2>Ends</font></td>)")
      << QStringLiteral(R"(<td width="31%"><font size=2>)") + f.fourth(now.addDays(v.days))
            + QStringLiteral(" PST </font></td>")
      << QStringLiteral(R"(<td width="1%"></td>)")
      << QStringLiteral(R"(<td width="10%" colspan="2"><font size=2>&nbsp;<a href="">(request a gift alert)</a></font>&nbsp;</td>)")
      << QStringLiteral("</tr>") << QStringLiteral("<tr>") << QStringLiteral(R"(<td width="13%"></td>)")
      << QStringLiteral(R"(<td width="31%"></td>)") << QStringLiteral(R"(<td width="1%"></td>)")
      << QStringLiteral(R"(<td width="10%" colspan="2"></td>)") << QStringLiteral("</tr>") << spacerRow
      << QStringLiteral(R"(<td width="13%"><font size=2>Seller</font></td>)")
      << QStringLiteral(R"(<td width="31%" colspan=4><b><a href="">)") << in.defaults.ebayUserName
      << QStringLiteral(R"(</a></b> <A HREF="">(101)</A></td>)") << QStringLiteral("</tr>")
      << QStringLiteral(R"(<tr><td width="13%"></td>)")
      << QStringLiteral(R"(<td width="31%" colspan=4><font size=2><a href="">(view&nbsp;seller's&nbsp;feedback)</a>&nbsp; <a href="">(view&nbsp;seller's&nbsp;other&nbsp;auctions)</a>&nbsp; <a href="">(ask&nbsp;seller&nbsp;a&nbsp;question)</a></font></td>)")
      << QStringLiteral("</tr>") << spacerRow
      << QStringLiteral(R"(<td width="13%" valign="top"><font size=2>High bid</font></td>)")
      << QStringLiteral(R"(<td width="31%" valign="Top" colspan=4>--</td></tr>)")
      << spacerRow
            + QStringLiteral(R"(<td width="13%" valign="top"><font size=2>Payment</font></td><td width="31%" valign="top" colspan=4><font size="2"> )")
            + paymentText(in.defaults.payment)
            + QStringLiteral(R"( </font></td></tr><tr><td width="13%" valign="top"><font size="2">Shipping</font></td><td width="31%" valign="top" colspan=4><font size="2">)")
            + shippingText(in.defaults.shipping, in.defaults.shipInternational) + QStringLiteral("</font></tr>")
            + spacerRow
      << QStringLiteral(R"(<td width="13%"><font size=2>Update item </font></td>)")
      << QStringLiteral(R"(<td width="31%" colspan=4><font size=2><b>Seller: </b> If this item has received no bids, you may <a href="">revise</a> it.</font></td>)")
      << QStringLiteral("</tr>")
      << QStringLiteral(R"(</table></center><br><table border="0" cellpadding="8" cellspacing="0" width="100%"><tr><td>Seller assumes all responsibility for listing this item. You should contact the seller to resolve any questions before bidding. Currency is U.S. dollars (US$) unless otherwise noted.</td>)")
      << QStringLiteral("</tr>") << QStringLiteral("</table>")
      << QStringLiteral(R"(<center><table border=1 cellspacing=0 width="100%" bgcolor="#99CCCC">)") << QStringLiteral("<tr>")
      << QStringLiteral(R"(<td align=center width="100%"><font size=4 color="#000000"><b><a name="DESC"></a>Description</b></font></td>)")
      << QStringLiteral("</tr>") << QStringLiteral("</table></center>") << QStringLiteral("<blockquote>") << v.body
      << QStringLiteral("</blockquote></blockquote></blockquote></center></center></strong></pre></em></font></dl></ul></li>"
                        "</h1></h2></h3></h4></h5></h6>");
    // The picture follows a rule line after the description and its closing-tag run.
    if (v.showPicture)
        l << QStringLiteral(R"(<hr><img src="http://)") + in.picture + QStringLiteral(R"(">)");
    // Ends the page the same way whether or not a picture was included.
    l << QStringLiteral("</BODY></HTML>");
    return l;
}

}  // namespace

// The locale drives both the money display of the price and the date and time separators. The site
// switch maps UAuction, Amazon and Shoporium to their own builders, and everything else to
// eBayPage.
QStringList previewPageLines(const PreviewInput& input, const QDateTime& now, const QLocale& locale)
{
    const PageValues values = pageValues(input, locale);
    // Built once per preview and passed by reference to whichever builder is chosen.
    const TimeFormats formats(locale);
    switch (input.site) {
    case int(Site::UAuction): return uAuctionPage(input, values, now, formats);
    case int(Site::Amazon): return amazonPage(input, values, now, formats);
    case int(Site::Shoporium): return shoporiumPage(input, values);
    default: return eBayPage(input, values, now, formats);
    }
}

// Appends kLineBreak after every line, the last included. Returns an empty string on success or
// the error text from writeProgramFile, so callers test isEmpty rather than a bool.
QString writePreviewFile(const QString& path, const QStringList& lines)
{
    QString text;
    for (const QString& line : lines)
        text += line + QLatin1String(kLineBreak);
    QString error;
    return writeProgramFile(path, text, &error) ? QString() : error;
}

}  // namespace vendelo
