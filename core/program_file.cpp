#include "core/program_file.h"

#include "core/windows1252.h"

#include <QFile>

namespace vendelo {

bool writeProgramFile(const QString& path, const QString& text, QString* error)
{
    const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    QFile file(path);
    const QByteArray bytes = windows1252::encode(text);
    // An earlier file may be readable by others; close that before the new text goes in.
    const bool written = (!file.exists() || file.setPermissions(ownerOnly))
        && file.open(QIODevice::WriteOnly | QIODevice::Truncate, ownerOnly) && file.write(bytes) == bytes.size()
        && file.flush();
    if (!written && error)
        *error = file.errorString();
    return written;
}

}  // namespace vendelo
