#include "core/site_error_report.h"

#include "core/program_file.h"

#include <vector>

namespace vendelo {

namespace {

constexpr char kMask[] = "********";

// The password as a form body carries it: ASCII letters and digits kept, a space as "+",
// every other character as "%" and its Windows-1252 code in upper-case hexadecimal.
QString formEncoded(const QString& text)
{
    QString out;
    for (const char byte : toWindows1252(text)) {
        const uchar b = uchar(byte);
        if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9'))
            out += QLatin1Char(char(b));
        else if (b == ' ')
            out += QLatin1Char('+');
        else
            out += QStringLiteral("%%1").arg(uint(b), 2, 16, QLatin1Char('0')).toUpper();
    }
    return out;
}

}  // namespace

QString maskPassword(const QString& answer, const QString& password)
{
    if (password.isEmpty())
        return answer;
    // Every form is looked for in the answer as received, so masking one form cannot hide or
    // create an occurrence of another; overlapping and adjacent occurrences become one mask.
    std::vector<char> masked(size_t(answer.size()), 0);
    for (const QString& form : {password, formEncoded(password), password.toHtmlEscaped()})
        for (qsizetype at = answer.indexOf(form); at >= 0; at = answer.indexOf(form, at + 1))
            std::fill_n(masked.begin() + at, form.size(), 1);
    QString out;
    out.reserve(answer.size());
    for (qsizetype i = 0; i < answer.size(); ++i) {
        if (!masked[size_t(i)])
            out += answer[i];
        else if (i == 0 || !masked[size_t(i - 1)])
            out += QLatin1String(kMask);
    }
    return out;
}

int reportSiteError(UserInterface& ui, Browser& browser, Credentials& session, const QString& message,
                    const QString& answer, SessionAfterError after)
{
    const int result = ui.siteError(message);
    if (result == 1) {
        if (browser.writeErrorPage(maskPassword(answer, session.password)))
            browser.ShowErrorPage();
        else
            ui.showMessage(QStringLiteral("Unable to write ") + browser.appFolder() + QLatin1String(Browser::kErrorPage));
    }
    if (after == SessionAfterError::ForgetPassword)
        session.password.clear();
    return result;
}

}  // namespace vendelo
