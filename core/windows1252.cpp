/*
 * Converts between text and Windows-1252 bytes. decode turns each byte into one character and
 * encode passes each code point through byteOf. Bytes below 0x80 and from 0xA0 up equal their code
 * point; only 0x80 to 0x9F go through the table.
 */
#include "core/windows1252.h"

namespace vendelo::windows1252 {

namespace {

// The characters of bytes 0x80 to 0x9F; the undefined bytes stand for their own control character.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

char byteOf(char32_t codePoint)
{
    // Code points 0x80 to 0x9F fall through to the search, so U+0081 finds slot 1 and gives byte
    // 0x81, while U+0080 has no slot and gives kReplacement.
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return char(codePoint);
    for (int i = 0; i < 32; ++i)
        if (kHighControls[i] == codePoint)
            return char(0x80 + i);
    return kReplacement;
}

QString decode(QByteArrayView bytes)
{
    // Each byte yields exactly one character, so sizing by the byte count fills every slot.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char b : bytes) {
        const auto byte = static_cast<unsigned char>(b);
        *out++ = (byte >= 0x80 && byte < 0xA0) ? QChar(kHighControls[byte - 0x80]) : QChar(byte);
    }
    return text;
}

QByteArray encode(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    forEachCodePoint(text, [&](char32_t codePoint) { bytes.append(byteOf(codePoint)); });
    return bytes;
}

}  // namespace vendelo::windows1252
