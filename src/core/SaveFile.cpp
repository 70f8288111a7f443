#include "core/SaveFile.h"

#include "core/FileError.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace {

QString describe(const QString& action, const QString& path, const QString& reason) {
    return QStringLiteral("Cannot %1 \"%2\": %3")
        .arg(action, QDir::toNativeSeparators(path), reason);
}

} // namespace

void saveFileAtomically(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw FileError(describe(QStringLiteral("write"), path, file.errorString()));
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        throw FileError(describe(QStringLiteral("write"), path, reason));
    }
    if (!file.commit())
        throw FileError(describe(QStringLiteral("write"), path, file.errorString()));
}

QByteArray readWholeFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(describe(QStringLiteral("read"), path, file.errorString()));
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw FileError(describe(QStringLiteral("read"), path, file.errorString()));
    return bytes;
}
