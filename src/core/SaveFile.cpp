#include "core/SaveFile.h"

#include "core/FileError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

#ifdef Q_OS_UNIX
#include <csignal>
#include <unistd.h>
#endif

namespace {

QString describe(const QString& action, const QString& path, const QString& reason) {
    return QStringLiteral("Cannot %1 \"%2\": %3")
        .arg(action, QDir::toNativeSeparators(path), reason);
}

[[noreturn]] void failWrite(const QString& path, const QString& reason) {
    throw FileError(describe(QStringLiteral("write"), path, reason));
}

// The file a path names once links are followed; a link to a file that does not exist yet
// names that file.
QString followLinks(const QString& path) {
    QFileInfo info(path);
    for (int hops = 0; hops < 64 && info.isSymLink(); ++hops)
        info.setFile(info.symLinkTarget());
    return info.filePath();
}

const QString IntermediateMark = QStringLiteral(".zelmora-save-");

// ".log.txt.zelmora-save-4711" beside "log.txt".
QString intermediateName(const QString& fileName, qint64 processId) {
    return u'.' + fileName + IntermediateMark + QString::number(processId);
}

bool processIsGone(qint64 processId) {
#ifdef Q_OS_UNIX
    return ::kill(pid_t(processId), 0) == -1 && errno == ESRCH;
#else
    Q_UNUSED(processId);
    return false; // not checked here: such a file is left alone
#endif
}

// Removes the intermediates of saves of `target` whose program was killed between naming the
// new file and putting it in place. They hold a version the user never saw saved; the target
// still holds the one that was.
void removeStaleIntermediates(const QFileInfo& target) {
    const QString prefix = intermediateName(target.fileName(), 0).chopped(1);
    QDir folder = target.absoluteDir();
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        if (!name.startsWith(prefix))
            continue;
        // Where the system has no files without a name, the saver's own temporary file
        // carries a further ending: ".log.txt.zelmora-save-4711.AbCdEf".
        bool isNumber = false;
        const qint64 owner = name.mid(prefix.size()).section(u'.', 0, 0).toLongLong(&isNumber);
        if (isNumber && owner > 0 && owner != QCoreApplication::applicationPid() &&
            processIsGone(owner))
            folder.remove(name);
    }
}

std::filesystem::path nativePath(const QString& path) {
#ifdef Q_OS_WIN
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

// Puts `from` in the place of `to` in one step (an existing `to` is replaced).
void replaceFile(const QString& from, const QString& to, const QString& shownPath) {
    std::error_code error;
    std::filesystem::rename(nativePath(from), nativePath(to), error);
    if (error) {
        QFile::remove(from);
        failWrite(shownPath, QString::fromLocal8Bit(error.message()));
    }
}

void save(const QString& path, const QByteArray& bytes,
          std::optional<QFileDevice::Permissions> permissions) {
    const QFileInfo target(followLinks(path));
    if (target.isDir())
        failWrite(path, QStringLiteral("It is a folder."));
    if (target.exists() && !target.isWritable())
        failWrite(path, QStringLiteral("The file is write-protected."));
    if (!permissions && target.exists())
        permissions = target.permissions();

    removeStaleIntermediates(target);
    const QString intermediate = target.absoluteDir().filePath(
        intermediateName(target.fileName(), QCoreApplication::applicationPid()));
    QFile::remove(intermediate); // of an earlier process that had this number

    // The saved file gets its name only at commit(): a kill before leaves nothing behind.
    QSaveFile file(intermediate);
    if (!file.open(QIODevice::WriteOnly))
        failWrite(path, file.errorString());
    if (permissions)
        file.setPermissions(*permissions); // before the first byte is in it
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        failWrite(path, reason);
    }
    if (!file.commit())
        failWrite(path, file.errorString());
    replaceFile(intermediate, target.filePath(), path);
}

} // namespace

void saveFileAtomically(const QString& path, const QByteArray& bytes) {
    save(path, bytes, std::nullopt);
}

void saveFileAtomically(const QString& path, const QByteArray& bytes,
                        QFileDevice::Permissions permissions) {
    save(path, bytes, permissions);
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
