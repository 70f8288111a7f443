/*
 * Tests the cp1252 encoder, decoder and length count. encode gives each character a byte of the
 * code page, a look-alike spelling of one or more bytes, nothing for a stray combining accent, or
 * '?' when no look-alike exists. encodedLength must always agree with the size encode produces.
 * Decoding all 256 byte values and encoding them back must return the same bytes.
 */
#include "core/Cp1252.h"

#include <QByteArray>
#include <QString>
#include <gtest/gtest.h>

namespace {

// Code units as they stand, lone surrogates included.
QString u16(std::u16string_view s) {
    // Builds the QString from raw UTF-16 code units without any conversion, so the cases can hold
    // lone surrogates.
    return QString(reinterpret_cast<const QChar*>(s.data()), s.size());
}

TEST(Cp1252, SampleTextGivesExactBytes) {
    const QString text = u16(u"J\u00f6rg \u0141ukasz \u6771\u4eac \u2013 \u201cquotes\u201d "
                             u"\u20ac \u0160koda \u015b \ufb01");
    EXPECT_EQ(cp1252::encode(text),
              QByteArray("J\xF6rg Lukasz ?? \x96 \x93quotes\x94 \x80 \x8Akoda s fi"));
}

struct EncodeCase {
    const char* name;
    std::u16string_view text;
    QByteArray bytes;
};

// Lets gtest print a case by its name instead of its contents.
void PrintTo(const EncodeCase& c, std::ostream* os) {
    *os << c.name;
}

// Per the case names, a combining accent is folded into a code page letter when such a letter
// exists and is dropped otherwise. A character with no look-alike gives one '?', and a surrogate
// pair counts as one character.
const EncodeCase kEncodeCases[] = {
    {"empty", u"", QByteArray()},
    {"ascii", u"CQ DL1ABC 599", "CQ DL1ABC 599"},
    {"latin1Letters", u"\u00c5\u00e6\u00f8\u00df\u00ff\u00a0", "\xC5\xE6\xF8\xDF\xFF\xA0"},
    {"euroAndTrademark", u"\u20ac\u2122\u2026\u0178", "\x80\x99\x85\x9F"},
    {"undefinedSlotsKeepTheirByte", u"\u0081\u008d\u008f\u0090\u009d", "\x81\x8D\x8F\x90\x9D"},
    {"otherC1ControlHasNoLookAlike", u"a\u0085b", "a?b"},
    {"strokeLetters", u"\u0141\u0142\u0110\u0111\u0126\u0127\u0131", "LlDdHhi"},
    {"accentDropped", u"\u015b\u0107\u0148\u0159", "scnr"},
    {"ligatureSplits", u"\ufb01\ufb02\u0133", "fiflij"},
    {"compatibilityParts", u"\u2103 \u2116", "\260C No"},
    {"combiningAccentComposesToPageLetter", u"Jo\u0308rg", "J\xF6rg"},
    {"combiningAccentOnPageBaseWithoutComposition", u"q\u0303x", "qx"},
    {"combiningAccentOnLetterOutsidePage", u"\u0141\u0301", "L"},
    {"angstromSignIsPageLetter", u"\u212b", "\xC5"},
    {"thinSpace", u"a\u2009b", "a b"},
    {"minusAndHyphens", u"\u2212\u2010\u2011", "---"},
    {"cjkEachCharacter", u"\u6771\u4eac", "??"},
    {"greekHasNoLookAlike", u"\u03a9", "?"},
    {"surrogatePairIsOneCharacter", u"a\U0001F4FBb", "a?b"},
    {"surrogatePairWithAccent", u"\U0001D400\u0301", "?"},
    {"loneHighSurrogate", u"a\xd83d b", "a? b"},
    {"loneLowSurrogate", u"\xdcfb", "?"},
    {"lineSeparator", u"a\u2028b", "a?b"},
    {"strayAccentAtStart", u"\u0301a", "a"},
};

class Cp1252Encode : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(Cp1252Encode, GivesBytes) {
    EXPECT_EQ(cp1252::encode(u16(GetParam().text)), GetParam().bytes);
}

TEST_P(Cp1252Encode, LengthMatchesEncoding) {
    const QString text = u16(GetParam().text);
    EXPECT_EQ(cp1252::encodedLength(text), cp1252::encode(text).size());
    // Behind a long ASCII run too, where the length is counted on a fast path.
    const QString prefixed = QStringLiteral("QSO 1234 DL1ABC ") + text;
    EXPECT_EQ(cp1252::encodedLength(prefixed), cp1252::encode(prefixed).size());
}

// The case names become test names, so each must be unique and a valid gtest name.
INSTANTIATE_TEST_SUITE_P(Cases, Cp1252Encode, ::testing::ValuesIn(kEncodeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every byte value must decode to exactly one character, the undefined slots included, so this
// round trip fixes both the mapping and the length.
TEST(Cp1252, AllBytesRoundTrip) {
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = cp1252::decode(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(cp1252::encode(text), all);
    EXPECT_EQ(cp1252::encodedLength(text), 256);
}

TEST(Cp1252, DecodesHighBlock) {
    const QString text = cp1252::decode(QByteArray("\x80\x81\x8A\x8D\x96\x9F\xE9\xFF"));
    EXPECT_EQ(text, u16(u"\u20ac\u0081\u0160\u008d\u2013\u0178\u00e9\u00ff"));
}

TEST(Cp1252, DecodesEmpty) {
    EXPECT_TRUE(cp1252::decode(QByteArray()).isEmpty());
}

} // namespace
