#include "LogTextFile.h"

#include "SaveFile.h"

// Placeholder until the reader lands: UTF-8 and LF only.
namespace logtext {

Document decode(const QByteArray& bytes) {
    Document d;
    d.lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    d.format.lineBreak = LineBreak::LF;
    return d;
}

QByteArray encode(const QStringList& lines, const Format&) {
    return lines.join(QLatin1Char('\n')).toUtf8();
}

Document read(const QString& path) { return decode(readWholeFile(path)); }

void write(const QString& path, const QStringList& lines, const Format& format) {
    saveFileAtomically(path, encode(lines, format));
}

} // namespace logtext
