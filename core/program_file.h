#pragma once

#include <QByteArray>
#include <QString>

namespace vendelo {

// The line break of the program's text files.
inline constexpr char kLineBreak[] = "\r\n";

// Text in the program's code page, Windows-1252. A character the code page cannot hold is
// written as "?", as the system's own conversion does.
QByteArray toWindows1252(const QString& text);

// Writes a text file of the program folder (error.htm, preview.htm) in the program's code page,
// replacing the file. A site's answer can hold personal details, so the file is readable and
// writable by its owner only, set before any content is written. False when it cannot be written.
bool writeProgramFile(const QString& path, const QString& text);

}  // namespace vendelo
