#include "core/Cp1252.h"

#include <QChar>
#include <algorithm>
#include <array>

namespace cp1252 {

namespace {

// What the bytes 0x80 to 0x9F stand for. The five bytes the code page leaves undefined read as
// the C1 control of the same number, so that they come back unchanged when written.
constexpr std::array<char16_t, 32> kHighBlock = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98-9F
};

constexpr std::array<char16_t, 256> makeDecodeTable() {
    std::array<char16_t, 256> table{};
    for (int b = 0; b < 256; ++b)
        table[b] = (b >= 0x80 && b < 0xA0) ? kHighBlock[b - 0x80] : char16_t(b);
    return table;
}

constexpr std::array<char16_t, 256> kDecodeTable = makeDecodeTable();

// The byte of a character the code page holds, else -1.
int pageByte(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return int(c);
    if (c < 0xA0) // C1 controls: only the five that stand for undefined bytes
        return kHighBlock[c - 0x80] == c ? int(c) : -1;
    // The rest of the 0x80 to 0x9F block; its undefined slots hold values below 0xA0.
    for (int i = 0; i < int(kHighBlock.size()); ++i) {
        if (kHighBlock[i] == c)
            return 0x80 + i;
    }
    return -1;
}

// Look-alikes of letters and signs that have no decomposition in Unicode.
const char* extraLookAlike(char32_t c) {
    switch (c) {
    case 0x0110:
        return "D"; // Đ
    case 0x0111:
        return "d"; // đ
    case 0x0126:
        return "H"; // Ħ
    case 0x0127:
        return "h"; // ħ
    case 0x0131:
        return "i"; // ı
    case 0x0141:
        return "L"; // Ł
    case 0x0142:
        return "l"; // ł
    case 0x0166:
        return "T"; // Ŧ
    case 0x0167:
        return "t"; // ŧ
    case 0x0237:
        return "j"; // ȷ
    case 0x02BC:
        return "'"; // ʼ modifier apostrophe
    case 0x2010:
        return "-"; // hyphen (also the non-breaking one, which decomposes to it)
    case 0x2032:
        return "'"; // prime (the double prime decomposes to two)
    case 0x2212:
        return "-"; // minus sign
    default:
        return nullptr;
    }
}

bool isMark(char32_t c) {
    return c >= 0x300 && QChar::isMark(c);
}

// Code point at i of text and its length in code units; a lone surrogate stands for itself.
char32_t codePointAt(QStringView text, qsizetype i, qsizetype& units) {
    const char16_t c = text[i].unicode();
    if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
        units = 2;
        return QChar::surrogateToUcs4(c, text[i + 1].unicode());
    }
    units = 1;
    return c;
}

// Whether the unit at i starts a combining mark.
bool markAt(const char16_t* units, qsizetype n, qsizetype i) {
    if (i >= n || units[i] < 0x300) // no combining mark lies below U+0300
        return false;
    qsizetype length = 0;
    return isMark(codePointAt(QStringView(units, n), i, length));
}

// End of the character starting at i together with the combining marks that follow it.
qsizetype clusterEnd(QStringView text, qsizetype i) {
    qsizetype units = 0;
    codePointAt(text, i, units);
    qsizetype end = i + units;
    while (markAt(text.utf16(), text.size(), end)) {
        codePointAt(text, end, units);
        end += units;
    }
    return end;
}

// The bytes for a character (with its combining marks) that is not a single character of the
// page. A base and its accents that compose to a page character give that character; else the
// compatibility decomposition without its accents is used, each part through the page or the
// extra look-alikes. A character none of this covers becomes one "?"; stray accents without a
// base are dropped like any other accent.
QByteArray lookAlike(QStringView cluster) {
    qsizetype units = 0;
    const char32_t base = codePointAt(cluster, 0, units);
    if (QChar::requiresSurrogates(base) || QChar::isSurrogate(base))
        return QByteArrayLiteral("?");
    if (cluster.size() == 1 && QChar::decompositionTag(base) == QChar::NoDecomposition) {
        // Nothing to compose or decompose: the common case of Ł or of a CJK character.
        if (const char* extra = extraLookAlike(base))
            return QByteArray(extra);
        return isMark(base) ? QByteArray() : QByteArrayLiteral("?");
    }

    const QString whole = cluster.toString();
    const QString composed = whole.normalized(QString::NormalizationForm_C);
    if (composed.size() == 1) {
        const int b = pageByte(composed[0].unicode());
        if (b >= 0)
            return QByteArray(1, char(b));
    }

    const QString parts = whole.normalized(QString::NormalizationForm_KD);
    QByteArray out;
    for (qsizetype i = 0; i < parts.size(); i += units) {
        const char32_t c = codePointAt(parts, i, units);
        if (isMark(c))
            continue;
        const int b = pageByte(c);
        if (b >= 0) {
            out.append(char(b));
        } else if (const char* extra = extraLookAlike(c)) {
            out.append(extra);
        } else {
            return QByteArrayLiteral("?");
        }
    }
    if (out.isEmpty() && !isMark(base))
        return QByteArrayLiteral("?");
    return out;
}

// Walks the text once; `run` takes a stretch of units that are each one character of the page,
// `several` the bytes of a look-alike. Shared by encode and encodedLength so that the two
// always agree.
template <typename Run, typename Several>
void convert(QStringView text, Run&& run, Several&& several) {
    const char16_t* units = text.utf16();
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        qsizetype end = i;
        while (end < n) {
            if (pageByte(units[end]) < 0 || markAt(units, n, end + 1))
                break;
            ++end;
        }
        if (end > i) {
            run(text.sliced(i, end - i));
        } else {
            end = clusterEnd(text, i);
            several(lookAlike(text.sliced(i, end - i)));
        }
        i = end;
    }
}

} // namespace

bool isAscii(QStringView text) {
    return std::all_of(text.utf16(), text.utf16() + text.size(),
                       [](char16_t c) { return c < 0x80; });
}

QString asWritten(QStringView text) {
    return decode(encode(text));
}

void appendEncoded(QStringView text, QByteArray& out) {
    const char16_t* units = text.utf16();
    if (isAscii(text)) {
        const qsizetype start = out.size();
        out.resize(start + text.size());
        std::copy(units, units + text.size(), out.data() + start);
        return;
    }
    convert(
        text,
        [&](QStringView run) {
            const qsizetype start = out.size();
            out.resize(start + run.size());
            char* dest = out.data() + start;
            for (const QChar c : run)
                *dest++ = char(pageByte(c.unicode()));
        },
        [&](const QByteArray& bytes) { out.append(bytes); });
}

QByteArray encode(QStringView text) {
    QByteArray out;
    out.reserve(text.size());
    appendEncoded(text, out);
    return out;
}

QString decode(const QByteArray& bytes) {
    QString out(bytes.size(), Qt::Uninitialized);
    char16_t* dest = reinterpret_cast<char16_t*>(out.data());
    const auto* src = reinterpret_cast<const unsigned char*>(bytes.constData());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        dest[i] = kDecodeTable[src[i]];
    return out;
}

qsizetype encodedLength(QStringView text) {
    if (isAscii(text))
        return text.size();
    qsizetype length = 0;
    convert(
        text, [&](QStringView run) { length += run.size(); },
        [&](const QByteArray& bytes) { length += bytes.size(); });
    return length;
}

} // namespace cp1252
