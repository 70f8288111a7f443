#include "Cp1252.h"

// Placeholder until the converter lands: Latin-1 only.
namespace cp1252 {

QByteArray encode(QStringView text) { return text.toLatin1(); }
QString decode(const QByteArray& bytes) { return QString::fromLatin1(bytes); }
qsizetype encodedLength(QStringView text) { return text.size(); }

} // namespace cp1252
