#include "sites/ebay/ebay_readers.h"

#include "core/dates.h"
#include "core/url_encode.h"
#include "core/windows1252.h"

namespace vendelo::ebay {

namespace {

QLatin1String latin(const char* text) { return QLatin1String(text); }

// A reference found at a "&": how many characters it spans and what it stands for.
struct Reference {
    qsizetype length;
    QChar replacement;
};

// "&#" decimal digits ";" with a code of at most 255, read as a Windows-1252 byte.
std::optional<Reference> numericReference(QStringView at)
{
    if (!at.startsWith(QLatin1String("&#")))
        return std::nullopt;
    qsizetype i = 2;
    int code = 0;
    while (i < at.size() && at[i] >= QLatin1Char('0') && at[i] <= QLatin1Char('9')) {
        code = code * 10 + (at[i].unicode() - '0');
        if (code > 255)
            return std::nullopt;
        ++i;
    }
    if (i == 2 || i >= at.size() || at[i] != QLatin1Char(';'))
        return std::nullopt;
    const char byte = char(code);
    return Reference{i + 1, windows1252::decode(QByteArrayView(&byte, 1)).at(0)};
}

// One decoding pass. Each time it replaces the first reference of the text as it now stands,
// as long as that reference starts before `limit`; a reference that decodes to "&" can begin a
// further one, which is then the first. Runs in one forward sweep: the decoded text so far is
// `out`, the rest is `rest` from `read` on.
template <typename Match>
QString decodePass(const QString& text, qsizetype limit, Match match)
{
    QString rest = text;
    QString out;
    out.reserve(text.size());
    qsizetype read = 0;
    qsizetype search = 0;
    for (;;) {
        const qsizetype amp = rest.indexOf(QLatin1Char('&'), search);
        if (amp < 0)
            break;
        const std::optional<Reference> found = match(QStringView(rest).mid(amp));
        if (!found) {
            search = amp + 1;
            continue;
        }
        if (out.size() + (amp - read) >= limit)
            break;
        out += QStringView(rest).mid(read, amp - read);
        read = amp + found->length;
        if (found->replacement == QLatin1Char('&')) {
            // The "&" stays in the rest, where it may start the next reference.
            rest[--read] = QLatin1Char('&');
        } else {
            out += found->replacement;
        }
        search = read;
    }
    out += QStringView(rest).mid(read);
    return out;
}

auto namedReference(const char* name, char replacement)
{
    return [name = QLatin1String(name), replacement](QStringView at) -> std::optional<Reference> {
        if (!at.startsWith(name))
            return std::nullopt;
        return Reference{name.size(), QLatin1Char(replacement)};
    };
}

}  // namespace

std::optional<QString> readOldKey(const QString& page)
{
    const qsizetype marker = page.indexOf(latin(kOldKeyMarker));
    if (marker < 0)
        return std::nullopt;
    const qsizetype start = marker + qsizetype(qstrlen(kOldKeyMarker));
    const qsizetype end = page.indexOf(QLatin1Char('"'), start);
    if (end < 0)
        return std::nullopt;
    return page.mid(start, end - start);
}

QString decodeVerifyPage(const QString& page)
{
    const qsizetype limit = page.indexOf(latin(kDescriptionField));
    if (limit < 0)
        return page;
    QString text = page;
    text = decodePass(text, limit, namedReference("&quot;", '"'));
    text = decodePass(text, limit, namedReference("&amp;", '&'));
    text = decodePass(text, limit, namedReference("&lt;", '<'));
    text = decodePass(text, limit, namedReference("&gt;", '>'));
    text = decodePass(text, limit, numericReference);
    return text;
}

std::optional<ConfirmationForm> collectConfirmationForm(const QString& decodedPage)
{
    const qsizetype action = decodedPage.indexOf(latin(kConfirmationAction), 1);
    if (action < 0)
        return std::nullopt;
    static const QLatin1String kValue(" value=\"");
    static const QLatin1String kValueEnd("\">");
    const QLatin1String input = latin(kHiddenInput);
    ConfirmationForm form;
    bool hasItemNumber = false;
    for (qsizetype at = decodedPage.indexOf(input, action); at >= 0; at = decodedPage.indexOf(input, at)) {
        const qsizetype nameStart = at + input.size();
        const qsizetype valueMarker = decodedPage.indexOf(kValue, nameStart);
        if (valueMarker < 0)
            return std::nullopt;
        const qsizetype valueStart = valueMarker + kValue.size();
        const qsizetype valueEnd = decodedPage.indexOf(kValueEnd, valueStart);
        if (valueEnd < 0)
            return std::nullopt;
        const QString name = decodedPage.mid(nameStart, valueMarker - nameStart);
        const QString value = decodedPage.mid(valueStart, valueEnd - valueStart);
        form.body += name + QLatin1Char('=') + UrlEncode(value) + QLatin1Char('&');
        if (name == QLatin1String("itemno")) {
            form.itemNumber = value;
            hasItemNumber = true;
        }
        at = valueEnd;
    }
    if (!hasItemNumber || form.itemNumber.isEmpty())
        return std::nullopt;
    form.body.chop(1);
    return form;
}

std::optional<QDateTime> readClosingTime(const QString& itemPage)
{
    const qsizetype marker = itemPage.indexOf(latin(kClosingTimeMarker));
    if (marker < 0)
        return std::nullopt;
    const qsizetype date = marker + qsizetype(qstrlen(kClosingTimeMarker));
    if (itemPage.size() < date + 17)
        return std::nullopt;
    return dates::parseMonthDayYear(itemPage.mid(date, 8) + QLatin1Char(' ') + itemPage.mid(date + 9, 8));
}

}  // namespace vendelo::ebay
