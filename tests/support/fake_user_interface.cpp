/*
 * Implements the scripted user interface: each call records what was shown or asked, then answers
 * from the front of the matching queue, falling back to No, Cancel or 0 when that queue is empty.
 */
#include "support/fake_user_interface.h"

#include <QCoreApplication>

namespace vendelo::testing {

void FakeUserInterface::showMessage(const QString& text, const QString& title, Icon icon)
{
    messages << Message{text, title, icon};
}

bool FakeUserInterface::askYesNo(const QString& question, const QString&)
{
    questions << question;
    return yesNoAnswers.isEmpty() ? false : yesNoAnswers.takeFirst();
}

bool FakeUserInterface::askOkCancel(const QString& question, const QString&)
{
    questions << question;
    return okCancelAnswers.isEmpty() ? false : okCancelAnswers.takeFirst();
}

int FakeUserInterface::siteError(const QString& message)
{
    siteErrors << message;
    return siteErrorAnswers.isEmpty() ? 0 : siteErrorAnswers.takeFirst();
}

void FakeUserInterface::processEvents()
{
    ++processEventsCalls;
    QCoreApplication::processEvents();
}

// busyDepth counts nested setBusy(true) calls; balanced calls bring it back to zero.
void FakeUserInterface::setBusy(bool busy) { busyDepth += busy ? 1 : -1; }

}  // namespace vendelo::testing
