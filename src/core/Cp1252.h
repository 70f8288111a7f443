#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

// Windows-1252, the 8-bit code page of the export files and of logs written by older Windows
// programs. Encoding replaces a character the code page lacks by its nearest look-alike
// ("Łukasz" becomes "Lukasz", "é" outside the page's letters loses its accent, "ﬁ" becomes "fi"),
// else by "?". Decoding maps every byte, so any file reads and writes back unchanged.
namespace cp1252 {

QByteArray encode(QStringView text);
// Appends the encoded text to `out`, for writers that build one file from many lines.
void appendEncoded(QStringView text, QByteArray& out);
QString decode(const QByteArray& bytes);

// Plain ASCII, as nearly every exported line and field is: written unchanged, one byte a unit.
bool isAscii(QStringView text);
// The text as the code page writes it, one character per byte written: look-alikes in place of
// the characters the page lacks, a letter with a combining accent as the page's one letter.
QString asWritten(QStringView text);

// Number of bytes `encode` gives for the text (a look-alike may take more than one byte).
qsizetype encodedLength(QStringView text);

} // namespace cp1252
