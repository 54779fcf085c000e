#include "core/site_error_report.h"

#include "core/program_file.h"
#include "core/url_encode.h"

#include <vector>

namespace vendelo {

namespace {

constexpr char kMask[] = "********";

}  // namespace

QString maskPassword(const QString& answer, const QString& password)
{
    if (password.isEmpty())
        return answer;
    // Every form is looked for in the answer as received, so masking one form cannot hide or
    // create an occurrence of another; overlapping and adjacent occurrences become one mask.
    std::vector<char> masked(size_t(answer.size()), 0);
    for (const QString& form : {password, UrlEncode(password), password.toHtmlEscaped()})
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
