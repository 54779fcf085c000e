#pragma once

#include <QByteArray>
#include <QString>

namespace vendelo {

// The line break of the program's text files.
inline constexpr char kLineBreak[] = "\r\n";

// Writes a text file of the program folder (error.htm, preview.htm) in the program's code page,
// replacing the file. A site's answer can hold personal details, so the file is readable and
// writable by its owner only, set before any content is written. False when it cannot be
// written, with the reason in *error when asked for.
bool writeProgramFile(const QString& path, const QString& text, QString* error = nullptr);

}  // namespace vendelo
