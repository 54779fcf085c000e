#pragma once

#include <QString>
#include <QStringView>

namespace vendelo {

// Encodes a value for a query string or a form body: ASCII letters and digits pass unchanged, a
// space becomes "+", and every other character becomes "%" and its Windows-1252 byte in two
// upper-case hexadecimal digits. Nothing else passes: "-", "_", ".", "*" and "~" are encoded too,
// as the sites' forms expect. A character outside Windows-1252 has the code-page byte '?' and
// is written "%3F" (core/windows1252.h decides this for the whole program).
//
// The whole text is encoded, however long: a listing description of more than 32,767
// characters is sent whole rather than cut short.
QString UrlEncode(QStringView text);

}  // namespace vendelo
