#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Log text files: how their bytes become the editor's lines and back.
//
// Reading: a byte-order mark selects UTF-8, UTF-16 LE or UTF-16 BE; a file without one is read
// as UTF-8 when its bytes are valid UTF-8 (pure ASCII included), else as Windows-1252. Lines are
// split at CR LF, lone CR, lone LF and U+2028; a text ending with a line break gets an empty
// last line. Writing uses the encoding the file was read in (with its mark) and joins the lines
// with the noted break, with no break after the last line, so a file comes back byte for byte.
namespace logtext {

enum class Encoding { Utf8, Utf8Bom, Utf16LE, Utf16BE, Windows1252 };
enum class LineBreak { CRLF, LF, CR, LineSeparator };

struct Format {
    Encoding encoding = Encoding::Utf8; // a new log: UTF-8 without a mark
    LineBreak lineBreak = LineBreak::CRLF;
};

struct Document {
    QStringList lines;
    Format format;
};

Document decode(const QByteArray& bytes);
QByteArray encode(const QStringList& lines, const Format& format);

// Throw FileError with the file's name and the system's reason.
Document read(const QString& path);
void write(const QString& path, const QStringList& lines, const Format& format);

} // namespace logtext
