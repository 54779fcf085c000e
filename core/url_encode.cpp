/*
 * Percent-encodes text code point by code point, using each character's Windows-1252 byte for the
 * escape.
 */
#include "core/url_encode.h"

#include "core/windows1252.h"

namespace vendelo {

QString UrlEncode(QStringView text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    QString encoded;
    // Three characters per code point is the most any branch appends, so the reserve is never
    // outgrown.
    encoded.reserve(text.size() * 3);
    windows1252::forEachCodePoint(text, [&](char32_t c) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
            encoded.append(QChar(char16_t(c)));
        } else if (c == ' ') {
            encoded.append(QLatin1Char('+'));
        } else {
            // For example, "é" (U+00E9) is byte 0xE9; 0xE9 >> 4 picks 'E' and 0xE9 & 0xF picks
            // '9', giving "%E9".
            const auto byte = static_cast<unsigned char>(windows1252::byteOf(c));
            const QChar escape[3] = {QLatin1Char('%'), QLatin1Char(kHex[byte >> 4]), QLatin1Char(kHex[byte & 0xF])};
            encoded.append(escape, 3);
        }
    });
    return encoded;
}

}  // namespace vendelo
