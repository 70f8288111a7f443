/*
 * In-process harness for the command-line tests. runCliWith feeds runCli in-memory buffers and
 * returns its status with both outputs. LogFolder writes log files into a temporary folder that
 * lives as long as the object. readBytes reads a file back and gives an empty array when the file
 * cannot be opened.
 */
#pragma once

#include "QtPrinting.h"
#include "cli/CliRunner.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

// Runs zelmora-cli in process with in-memory standard streams.
struct CliRun {
    int status = -1;
    // Both outputs hold the exact bytes written, line endings included, so tests can compare whole
    // texts.
    QByteArray out;
    QByteArray err;
};

// The input is copied because QBuffer wraps a non-const QByteArray. All three buffers are opened
// before runCli, so it can read and write them at once.
inline CliRun runCliWith(const QStringList& arguments, const QByteArray& input = QByteArray()) {
    QByteArray inBytes = input;
    QBuffer in(&inBytes);
    QBuffer out;
    QBuffer err;
    in.open(QIODevice::ReadOnly);
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    CliRun r;
    r.status = runCli(arguments, in, out, err);
    r.out = out.data();
    r.err = err.data();
    return r;
}

// A folder of log files for one test.
class LogFolder {
public:
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }
    QString path(const QString& name) const { return m_dir.filePath(name); }

private:
    // Removed with its files when the LogFolder is destroyed, so each fixture starts with an empty
    // folder.
    QTemporaryDir m_dir;
};

inline QByteArray readBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
