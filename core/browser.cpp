/*
 * Opens an address in the desktop's default HTML handler. programFor asks xdg-mime for the default
 * desktop entry, finds that entry in the XDG application folders, and splits its Exec value with
 * parseDesktopExec. browserArguments then puts the target in place of the entry's file or URL
 * field code. Browser writes a small page in the program folder before each lookup, because
 * programFor only proceeds when the lookup file exists, and shows a warning when no program is
 * found or none can be started.
 */
#include "core/browser.h"

#include "core/program_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

namespace vendelo {

namespace {

constexpr int kLookupTimeoutMs = 5000;

// The folders holding desktop entries, the user's own first.
QStringList applicationFolders()
{
    // Empty or unset variables fall back to the XDG defaults, the user's folder coming first so it
    // wins.
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    QString home = env.value(QStringLiteral("XDG_DATA_HOME"));
    if (home.isEmpty())
        home = QDir::homePath() + QStringLiteral("/.local/share");
    QString dirs = env.value(QStringLiteral("XDG_DATA_DIRS"));
    if (dirs.isEmpty())
        dirs = QStringLiteral("/usr/local/share:/usr/share");
    QStringList folders{home + QStringLiteral("/applications")};
    for (const QString& d : dirs.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        folders << d + QStringLiteral("/applications");
    return folders;
}

// The Exec value of a desktop entry's main group, with the string escapes of the entry undone.
QString execOfDesktopEntry(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    bool inMainGroup = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('[')))
            inMainGroup = line == QLatin1String("[Desktop Entry]");
        else if (inMainGroup && line.startsWith(QLatin1String("Exec"))) {
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            // The key must be exactly "Exec" once trimmed, so a key such as "ExecFoo" is passed
            // over; only the "\s" escape is turned back into a space.
            if (eq > 0 && line.left(eq).trimmed() == QLatin1String("Exec")) {
                QString value = line.mid(eq + 1).trimmed();
                value.replace(QLatin1String("\\s"), QLatin1String(" "));
                return value;
            }
        }
    }
    return {};
}

// The URL and file codes, single and list forms.
bool isTargetCode(QChar c) { return c == u'u' || c == u'U' || c == u'f' || c == u'F'; }

}  // namespace

std::optional<BrowserProgram> DesktopBrowserLauncher::programFor(const QString& htmlFile)
{
    if (!QFileInfo(htmlFile).isFile())
        return std::nullopt;
    QProcess query;
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("text/html")});
    // A lookup that runs past five seconds is killed so no child process is left behind.
    if (!query.waitForFinished(kLookupTimeoutMs) || query.exitCode() != 0) {
        query.kill();
        return std::nullopt;
    }
    const QString entry = QString::fromUtf8(query.readAllStandardOutput()).trimmed();
    // An answer containing a slash is rejected, so the entry name cannot point outside the
    // application folders.
    if (entry.isEmpty() || entry.contains(QLatin1Char('/')))
        return std::nullopt;
    for (const QString& folder : applicationFolders()) {
        // A desktop file id "a-b.desktop" may also live as a/b.desktop.
        for (const QString& name : {entry, QString(entry).replace(QLatin1Char('-'), QLatin1Char('/'))}) {
            const QString path = folder + QLatin1Char('/') + name;
            if (QFileInfo(path).isFile())
                return parseDesktopExec(execOfDesktopEntry(path));
        }
    }
    return std::nullopt;
}

bool DesktopBrowserLauncher::start(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments);
}

std::optional<BrowserProgram> parseDesktopExec(const QString& exec)
{
    QStringList words;
    QString word;
    bool inWord = false;
    bool quoted = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (quoted) {
            // Inside quotes a backslash takes the next character literally, so \" keeps a quote in
            // the word.
            if (c == u'\\' && i + 1 < exec.size()) {
                word += exec[++i];
            } else if (c == u'"') {
                quoted = false;
            } else {
                word += c;
            }
        } else if (c == u'"') {
            quoted = true;
            inWord = true;
        } else if (c.isSpace()) {
            if (inWord)
                words << word;
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (quoted)
        return std::nullopt;  // an unterminated quote: the entry is broken
    if (inWord)
        words << word;
    // A first word that is an empty quoted string ("") counts as no program.
    if (words.isEmpty() || words.first().isEmpty())
        return std::nullopt;
    BrowserProgram program;
    // For example, the Exec value "my browser" --new %u gives program "my browser" and arguments
    // --new and %u.
    program.program = words.takeFirst();
    program.arguments = words;
    return program;
}

QStringList browserArguments(const BrowserProgram& program, const QString& target)
{
    QStringList arguments;
    bool placed = false;
    for (const QString& word : program.arguments) {
        // A word that is a lone field code other than the target's is dropped whole.
        if (word.size() == 2 && word[0] == u'%' && word[1] != u'%' && !isTargetCode(word[1]))
            continue;
        QString out;
        for (qsizetype i = 0; i < word.size(); ++i) {
            // A lone "%" at the end of a word is copied as it is.
            if (word[i] != u'%' || i + 1 >= word.size()) {
                out += word[i];
                continue;
            }
            const QChar code = word[++i];
            if (code == u'%') {
                out += code;
            } else if (isTargetCode(code) && !placed) {
                out += target;
                placed = true;
            }
        }
        if (!out.isEmpty())
            arguments << out;
    }
    // An Exec line without a field code still gets the target, as the last argument.
    if (!placed)
        arguments << target;
    return arguments;
}

Browser::Browser(const QString& appFolder, BrowserLauncher& launcher, UserInterface& ui, const QString& userManual)
    : appFolder_(appFolder),
      userManual_(userManual.isEmpty() ? appFolder + QLatin1String(kUserManual) : userManual),
      launcher_(launcher),
      ui_(ui)
{
}

bool Browser::open(const QString& lookupFile, const QString& target)
{
    const std::optional<BrowserProgram> program = launcher_.programFor(appFolder_ + lookupFile);
    // A program name that trims to nothing is treated as no browser found.
    if (!program || program->program.trimmed().isEmpty()) {
        ui_.showMessage(QStringLiteral("Could not find Browser"), QString::fromLatin1(UserInterface::kTitle),
                        UserInterface::Icon::Warning);
        return false;
    }
    if (!launcher_.start(program->program.trimmed(), browserArguments(*program, target))) {
        ui_.showMessage(QStringLiteral("Unable to Open Web Browser"), QStringLiteral("Vendelo"), UserInterface::Icon::Warning);
        return false;
    }
    return true;
}

bool Browser::writeErrorPage(const QString& text)
{
    // A line break is appended, so even empty text leaves a non-empty file.
    return writeProgramFile(appFolder_ + QLatin1String(kErrorPage), text + QLatin1String(kLineBreak));
}

bool Browser::OpenUrl(const QString& address)
{
    // A file that cannot be written is left as it is; the lookup then tells whether a browser is found.
    writeErrorPage(QString());
    return open(QLatin1String(kErrorPage), address);
}

// The error page is both the lookup file and the page that is opened.
bool Browser::ShowErrorPage() { return open(QLatin1String(kErrorPage), appFolder_ + QLatin1String(kErrorPage)); }

bool Browser::openUserManual()
{
    // The preview page is written only so the lookup file exists; whether the write succeeds is
    // not checked.
    writeProgramFile(appFolder_ + QLatin1String(kPreviewPage), QLatin1String(kLineBreak));
    return open(QLatin1String(kPreviewPage), userManual_);
}

}  // namespace vendelo
