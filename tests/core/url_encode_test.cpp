/*
 * Table-driven checks of UrlEncode, plus a round trip through windows1252. The cases show the
 * rule: letters and digits pass through, a space becomes '+', and every other character is mapped
 * to its Windows-1252 byte and written as '%' with two upper-case hex digits, even '-', '_', '.'
 * and '~'. Characters the code page lacks become '?' and so appear as %3F.
 */
#include "core/url_encode.h"
#include "core/windows1252.h"

#include <gtest/gtest.h>

namespace vendelo {
using namespace Qt::StringLiterals;
namespace {

struct EncodeCase {
    const char* name;
    QString text;
    QString encoded;
};

class UrlEncodeTest : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(UrlEncodeTest, EncodesAsTheSitesFormsExpect) { EXPECT_EQ(UrlEncode(GetParam().text), GetParam().encoded); }

// The lambda names each instance after its name field, so a failure reads as, for example,
// Cases/UrlEncodeTest.EncodesAsTheSitesFormsExpect/LineBreak.
INSTANTIATE_TEST_SUITE_P(
    Cases, UrlEncodeTest,
    ::testing::Values(
        EncodeCase{"Empty", QString(), QString()},
        EncodeCase{"SpaceBecomesPlus", u"Hello World"_s, u"Hello+World"_s},
        EncodeCase{"LettersAndDigitsPassInTheirCase", u"AZaz09mQ"_s, u"AZaz09mQ"_s},
        EncodeCase{"UnreservedMarksAreEncodedToo", u"a-b_c.d"_s, u"a%2Db%5Fc%2Ed"_s},
        EncodeCase{"Percent", u"50%"_s, u"50%25"_s},
        EncodeCase{"LineBreak", u"\r\n"_s, u"%0D%0A"_s},
        EncodeCase{"ControlsGetALeadingZero", u"\x01\t\x7f"_s, u"%01%09%7F"_s},
        EncodeCase{"EveryAsciiPunctuation", uR"(!"#$%&'()*+,-./:;<=>?@[\]^_`{|}~)"_s,
                   u"%21%22%23%24%25%26%27%28%29%2A%2B%2C%2D%2E%2F%3A%3B%3C%3D%3E%3F%40%5B%5C%5D%5E%5F%60%7B%7C%7D%7E"_s},
        EncodeCase{"LatinOne", u"é ÿ\u00a0"_s, u"%E9+%FF%A0"_s},
        EncodeCase{"EuroIsByte80", u"€"_s, u"%80"_s},
        EncodeCase{"CodePageExtrasAbove255", u"Ÿ™–"_s, u"%9F%99%96"_s},
        // Outside Windows-1252: the code page's '?', once per character, a surrogate pair included.
        EncodeCase{"OutsideTheCodePage", u"ā中\U0001F600x"_s, u"%3F%3F%3Fx"_s},
        EncodeCase{"LoneSurrogate", QString(QChar(0xD800)) + u"a"_s, u"%3Fa"_s}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UrlEncode, EncodesTextsBeyond32767CharactersWhole)
{
    // 20,000 copies of "a b" make 60,000 characters, past 32767, and every space must still become
    // '+' to the very end.
    const QString description = u"a b"_s.repeated(20000);  // 60,000 characters
    EXPECT_EQ(UrlEncode(description), u"a+b"_s.repeated(20000));
}

TEST(Windows1252, EveryByteSurvivesADecodeAndAnEncode)
{
    // Holds all 256 byte values in order, so text[b] is the character for byte b, and encoding the
    // text back must return the same array.
    QByteArray all(256, Qt::Uninitialized);
    for (int b = 0; b < 256; ++b)
        all[b] = char(b);
    const QString text = windows1252::decode(all);
    EXPECT_EQ(text[0x80], QChar(0x20AC));
    EXPECT_EQ(text[0x81], QChar(0x0081));  // undefined in the code page: read as the control character
    EXPECT_EQ(text[0x9F], QChar(0x0178));
    EXPECT_EQ(text[0xE9], QChar(0x00E9));
    EXPECT_EQ(windows1252::encode(text), all);
}

TEST(Windows1252, CharactersOutsideTheCodePageBecomeOneQuestionMarkEach)
{
    // U+0080 is not a Windows-1252 character, so it becomes '?' just like the CJK character, and
    // the surrogate pair gives a single '?'. '€', by contrast, maps to byte 0x80.
    EXPECT_EQ(windows1252::encode(u"a\u0080中\U0001F600€"_s), QByteArray("a???\x80"));
}

}  // namespace
}  // namespace vendelo
