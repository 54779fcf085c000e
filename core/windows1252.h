#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The program's one text code page. Site answers are read in Windows-1252, form bodies and
// URL-encoded values are written in it, and so are the pages the program saves for the browser,
// on every platform.
//
// Characters the code page cannot hold: every character outside Windows-1252 (a Chinese
// character, "ā", an emoji, a lone surrogate) becomes the one byte '?' (0x3F), as the Windows
// conversion does with its default character. A character beyond the 16-bit range (a surrogate
// pair) is one character and gives one '?'. UrlEncode, which writes a character's code-page
// byte, therefore writes "%3F" for such a character.
//
// The five bytes that Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) are read as
// the control characters of the same number, and those control characters are written back as
// the same bytes, so every byte survives a read and a write unchanged.
namespace vendelo::windows1252 {

inline constexpr char kReplacement = '?';

// The code-page byte of one character (a Unicode code point); kReplacement when it has none.
char byteOf(char32_t codePoint);

QString decode(QByteArrayView bytes);
QByteArray encode(QStringView text);

// Calls visit(char32_t) for each character of the text, a surrogate pair being one character
// and a lone surrogate a character of its own.
template <typename Visit>
void forEachCodePoint(QStringView text, Visit&& visit)
{
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < size && text[i + 1].isLowSurrogate()) {
            visit(QChar::surrogateToUcs4(c, text[i + 1]));
            ++i;
        } else {
            visit(char32_t(c.unicode()));
        }
    }
}

}  // namespace vendelo::windows1252
