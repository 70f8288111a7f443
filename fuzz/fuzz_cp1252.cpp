// Windows-1252: the encoded length is the number of bytes written, appending equals encoding,
// every byte sequence decodes and encodes back unchanged, and any text made of the characters
// the code page holds comes back from its encoding.

#include "FuzzSupport.h"
#include "core/Cp1252.h"

#include <QString>
#include <vector>

using fuzzing::check;

namespace {

// Whether the code page holds each UTF-16 code unit itself (not as a look-alike or "?").
const std::vector<bool>& heldByCodePage() {
    static const std::vector<bool> held = [] {
        std::vector<bool> table(0x10000);
        for (char32_t unit = 0; unit < 0x10000; ++unit) {
            const QChar c{char16_t(unit)};
            const QByteArray one = cp1252::encode(QStringView(&c, 1));
            table[unit] = one.size() == 1 && cp1252::decode(one) == QString(c);
        }
        return table;
    }();
    return held;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const QByteArray bytes = fuzzing::bytesOf(data, size);

    // Any bytes: decoding maps every byte, so the file writes back as it was read.
    const QString decoded = cp1252::decode(bytes);
    check(cp1252::encode(decoded) == bytes, "decode then encode changes the bytes");

    // Any UTF-16 text, lone surrogates included: the input read as code units.
    const QString text(reinterpret_cast<const QChar*>(data), qsizetype(size / 2));
    const QByteArray encoded = cp1252::encode(text);
    check(cp1252::encodedLength(text) == encoded.size(), "encodedLength differs from encode",
          QString::number(cp1252::encodedLength(text)) + QStringLiteral(" != ") +
              QString::number(encoded.size()));
    QByteArray appended("prefix");
    cp1252::appendEncoded(text, appended);
    check(appended == "prefix" + encoded, "appendEncoded differs from encode");

    QString held;
    for (QChar c : text) {
        if (heldByCodePage()[c.unicode()])
            held += c;
    }
    check(cp1252::decode(cp1252::encode(held)) == held, "a held text does not come back", held);
    return 0;
}
