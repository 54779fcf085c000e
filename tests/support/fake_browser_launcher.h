#pragma once

#include "core/browser.h"

#include <QFileInfo>

namespace vendelo::testing {

// A desktop that has a browser (or not) and can start it (or not); records each lookup and start.
// Like the real desktop, it finds no program for a lookup file that does not exist.
class FakeBrowserLauncher : public BrowserLauncher {
public:
    bool hasBrowser = true;
    bool starts = true;
    QStringList lookups;
    struct Start {
        QString program;
        QStringList arguments;
    };
    QList<Start> started;

    std::optional<BrowserProgram> programFor(const QString& htmlFile) override
    {
        lookups << htmlFile;
        if (!hasBrowser || !QFileInfo(htmlFile).isFile())
            return std::nullopt;
        return BrowserProgram{QStringLiteral("/usr/bin/some-browser"), {QStringLiteral("%u")}};
    }

    bool start(const QString& program, const QStringList& arguments) override
    {
        started << Start{program, arguments};
        return starts;
    }
};

}  // namespace vendelo::testing
