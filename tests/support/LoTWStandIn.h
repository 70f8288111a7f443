#pragma once

// A fake TQSL installation in a temporary folder for the LoTW tests: a stand-in "tqsl" shell
// script, TQSL's station data and an ADIF file.
//
// The stand-in records its arguments in args.txt, writes stdout.bin to its standard output and
// stderr.bin to its standard error, waits while the file "hold" exists, writes after.bin to its
// standard output, then exits with the code in exit.txt ("crash": it kills itself with SIGSEGV).
// When the file "readinput" exists, it first copies its standard input to its standard output.

#include "services/TQSLInterface.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QPair>
#include <QTemporaryDir>

class LoTWStandIn {
public:
    LoTWStandIn() {
        QDir().mkpath(path(QStringLiteral("bin")));
        QDir().mkpath(path(QStringLiteral("home/.tqsl")));
        QDir().mkpath(path(QStringLiteral("log")));
        setOutput({}, {}, QByteArrayLiteral("0"));
        write(QStringLiteral("after.bin"), {});
    }

    bool valid() const { return m_dir.isValid(); }
    QString path(const QString& relative) const { return m_dir.filePath(relative); }

    // TQSL found as bin/tqsl, its data in home/.tqsl.
    TQSLEnvironment environment() const {
        TQSLEnvironment environment;
        environment.searchPath = {path(QStringLiteral("bin"))};
        environment.homeDir = path(QStringLiteral("home"));
        return environment;
    }

    QString program() const { return path(QStringLiteral("bin/tqsl")); }

    void install() const {
        const QString dir = m_dir.path();
        const QString script = QStringLiteral("#!/bin/sh\n"
                                              "dir='%1'\n"
                                              "printf '%s\\n' \"$@\" > \"$dir/args.txt\"\n"
                                              "if [ -e \"$dir/readinput\" ]; then cat; fi\n"
                                              "cat \"$dir/stdout.bin\"\n"
                                              "cat \"$dir/stderr.bin\" >&2\n"
                                              "while [ -e \"$dir/hold\" ]; do sleep 0.05; done\n"
                                              "cat \"$dir/after.bin\"\n"
                                              "code=$(cat \"$dir/exit.txt\")\n"
                                              "if [ \"$code\" = crash ]; then kill -SEGV $$; fi\n"
                                              "exit $code\n")
                                   .arg(dir);
        write(QStringLiteral("bin/tqsl"), script.toUtf8());
        QFile::setPermissions(program(),
                              QFile::permissions(program()) | QFile::ExeOwner | QFile::ExeUser);
    }

    void setOutput(const QByteArray& standardOutput, const QByteArray& standardError,
                   const QByteArray& exitCode) const {
        write(QStringLiteral("stdout.bin"), standardOutput);
        write(QStringLiteral("stderr.bin"), standardError);
        write(QStringLiteral("exit.txt"), exitCode);
    }
    void setAfterRelease(const QByteArray& standardOutput) const {
        write(QStringLiteral("after.bin"), standardOutput);
    }

    // While held, the stand-in keeps running.
    void hold() const { write(QStringLiteral("hold"), {}); }
    void release() const { QFile::remove(path(QStringLiteral("hold"))); }

    // The arguments of the last run, one per line; empty when it never ran.
    QStringList arguments() const {
        QFile file(path(QStringLiteral("args.txt")));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }
    bool ran() const { return QFileInfo::exists(path(QStringLiteral("args.txt"))); }

    // Station locations as pairs of call and name.
    void setStationData(const QList<QPair<QString, QString>>& locations) const {
        QString xml = QStringLiteral("<StationDataFile>\n");
        for (const auto& [call, name] : locations) {
            xml += QStringLiteral("  <StationData name=\"%1\">\n    <CALL>%2</CALL>\n"
                                  "  </StationData>\n")
                       .arg(name.toHtmlEscaped(), call.toHtmlEscaped());
        }
        xml += QStringLiteral("</StationDataFile>\n");
        write(QStringLiteral("home/.tqsl/station_data"), xml.toUtf8());
    }

    QString adifFile() const { return path(QStringLiteral("log/log.adi")); }
    QString resultsFile() const { return path(QStringLiteral("log/tqsl2_results.txt")); }
    void writeAdif() const {
        write(QStringLiteral("log/log.adi"),
              QByteArrayLiteral("Zelmora ADIF export\r\n<ADIF_VER:5>3.1.0\r\n<EOH>\r\n"
                                "<CALL:5>1X0ZZ <QSO_DATE:8>20240101 <TIME_ON:4>1200 "
                                "<BAND:3>20m <MODE:2>CW <STATION_CALLSIGN:4>W1AW <EOR>\r\n"));
    }

    void write(const QString& relative, const QByteArray& bytes) const {
        QFile file(path(relative));
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(bytes);
    }

private:
    QTemporaryDir m_dir;
};
