/*
 * Turns the bytes of a log text file into lines plus the format they were written in, and turns
 * lines back into bytes. decode picks the encoding from a leading mark (UTF-8, UTF-16 LE or BE),
 * else tries UTF-8 without a mark and falls back to Windows-1252, then splits the text at CR, LF,
 * CRLF or U+2028 and records which break it saw. encode joins the lines with the recorded break
 * and writes them in the recorded encoding, mark included. read and write wrap these around
 * reading a whole file and saving one atomically.
 */
#include "core/LogTextFile.h"

#include "core/Cp1252.h"
#include "core/SaveFile.h"

#include <QStringDecoder>
#include <QtEndian>

namespace logtext {

namespace {

constexpr char16_t kLineSeparator = 0x2028;

const QByteArray kUtf8Mark = QByteArrayLiteral("\xEF\xBB\xBF");
const QByteArray kUtf16LEMark = QByteArrayLiteral("\xFF\xFE");
const QByteArray kUtf16BEMark = QByteArrayLiteral("\xFE\xFF");

// UTF-8 with any further U+FEFF kept as a character (only the first mark is the file's), and
// an incomplete sequence at the end counted as an error rather than held back.
QString decodeUtf8(QByteArrayView bytes, bool* valid) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder.decode(bytes);
    if (valid)
        *valid = !decoder.hasError();
    return text;
}

// UTF-16 code unit by code unit, so that a lone surrogate is kept and written back as it was.
// An odd trailing byte cannot be part of any character and is dropped.
QString decodeUtf16(QByteArrayView bytes, bool littleEndian) {
    // Two bytes make one unit, so five bytes after the mark give two units and the fifth byte is
    // lost.
    const qsizetype units = bytes.size() / 2;
    QString text(units, Qt::Uninitialized);
    if (littleEndian)
        qFromLittleEndian<char16_t>(bytes.data(), units, text.data());
    else
        qFromBigEndian<char16_t>(bytes.data(), units, text.data());
    return text;
}

QByteArray encodeUtf16(const QString& text, const QByteArray& mark, bool littleEndian) {
    // The mark plus two bytes per unit: three characters after the two-byte mark need eight bytes.
    QByteArray bytes(mark.size() + text.size() * 2, Qt::Uninitialized);
    std::copy(mark.begin(), mark.end(), bytes.begin());
    char* dest = bytes.data() + mark.size();
    if (littleEndian)
        qToLittleEndian<char16_t>(text.constData(), text.size(), dest);
    else
        qToBigEndian<char16_t>(text.constData(), text.size(), dest);
    return bytes;
}

QString decodeText(const QByteArray& bytes, Encoding& encoding) {
    const QByteArrayView view(bytes);
    if (bytes.startsWith(kUtf8Mark)) {
        encoding = Encoding::Utf8Bom;
        // Bytes that are not UTF-8 after the mark read as U+FFFD, as in any editor.
        return decodeUtf8(view.sliced(kUtf8Mark.size()), nullptr);
    }
    if (bytes.startsWith(kUtf16LEMark)) {
        encoding = Encoding::Utf16LE;
        return decodeUtf16(view.sliced(kUtf16LEMark.size()), true);
    }
    if (bytes.startsWith(kUtf16BEMark)) {
        encoding = Encoding::Utf16BE;
        return decodeUtf16(view.sliced(kUtf16BEMark.size()), false);
    }
    // Without a mark the text counts as UTF-8 only if every byte decodes; a single bad byte
    // anywhere sends the whole file to Windows-1252.
    bool valid = false;
    QString text = decodeUtf8(view, &valid);
    if (valid) {
        encoding = Encoding::Utf8;
        return text;
    }
    encoding = Encoding::Windows1252;
    return cp1252::decode(bytes);
}

QString breakText(LineBreak lineBreak) {
    switch (lineBreak) {
    case LineBreak::LF:
        return QStringLiteral("\n");
    case LineBreak::CR:
        return QStringLiteral("\r");
    case LineBreak::LineSeparator:
        return QString(QChar(kLineSeparator));
    case LineBreak::CRLF:
        break;
    }
    return QStringLiteral("\r\n");
}

} // namespace

Document decode(const QByteArray& bytes) {
    Document doc;
    const QString text = decodeText(bytes, doc.format.encoding);

    bool sawCR = false;
    bool sawLF = false;
    bool sawSeparator = false;
    const char16_t* units = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype n = text.size();
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = units[i];
        if (c != u'\r' && c != u'\n' && c != kLineSeparator)
            continue;
        // Each break ends a line, and the text after the last break is always appended, even when
        // empty: "a\n" gives "a" and "", and joining them restores the trailing break.
        doc.lines.append(text.sliced(lineStart, i - lineStart));
        if (c == u'\r') {
            sawCR = true;
            // CR followed by LF is one break; the LF is consumed here and both flags are set.
            if (i + 1 < n && units[i + 1] == u'\n') {
                sawLF = true;
                ++i;
            }
        } else if (c == u'\n') {
            sawLF = true;
        } else {
            sawSeparator = true;
        }
        lineStart = i + 1;
    }
    doc.lines.append(text.sliced(lineStart));

    // Any U+2028 wins; only CR gives CR and only LF gives LF. Both flags (CRLF, or lone CR mixed
    // with lone LF) or neither (no break at all) give CRLF.
    if (sawSeparator)
        doc.format.lineBreak = LineBreak::LineSeparator;
    else if (sawCR && !sawLF)
        doc.format.lineBreak = LineBreak::CR;
    else if (sawLF && !sawCR)
        doc.format.lineBreak = LineBreak::LF;
    else
        doc.format.lineBreak = LineBreak::CRLF;
    return doc;
}

QByteArray encode(const QStringList& lines, const Format& format) {
    const QString text = lines.join(breakText(format.lineBreak));
    switch (format.encoding) {
    case Encoding::Utf8Bom:
        // UTF-8 keeps its mark only when the file had one; plain UTF-8 falls through to the end
        // without one.
        return kUtf8Mark + text.toUtf8();
    case Encoding::Utf16LE:
        return encodeUtf16(text, kUtf16LEMark, true);
    case Encoding::Utf16BE:
        return encodeUtf16(text, kUtf16BEMark, false);
    case Encoding::Windows1252:
        return cp1252::encode(text);
    case Encoding::Utf8:
        break;
    }
    return text.toUtf8();
}

Document read(const QString& path) {
    return decode(readWholeFile(path));
}

// The whole file is encoded first, so saving starts only once the bytes are ready.
void write(const QString& path, const QStringList& lines, const Format& format) {
    saveFileAtomically(path, encode(lines, format));
}

} // namespace logtext
