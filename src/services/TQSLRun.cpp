#include "services/TQSLRun.h"

#include "core/FileError.h"
#include "core/LogTextFile.h"
#include "core/SaveFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <array>
#include <utility>

namespace {

const QString kFinished = QStringLiteral("TQSL processing finished");
const QString kFinishedWithErrors = QStringLiteral("TQSL processing finished with errors");

QString errorLine(const QString& reason) {
    return QStringLiteral("Error signing or uploading the log file: ") + reason;
}

} // namespace

TQSLRun::TQSLRun(const QString& program, const QStringList& arguments, const QString& logFolder,
                 ResponseCallback callBack, const QProcessEnvironment& environment)
    : m_program(program), m_arguments(arguments),
      m_resultsFile(QDir(logFolder).filePath(resultsFileName())), m_callBack(std::move(callBack)) {
    m_process.setProcessEnvironment(environment);
    connect(&m_process, &QProcess::finished, this, &TQSLRun::onProcessFinished);
    connect(&m_process, &QProcess::errorOccurred, this, &TQSLRun::onProcessError);
    // Even a run that fails at once answers later, never inside the caller's own call.
    QMetaObject::invokeMethod(this, &TQSLRun::run, Qt::QueuedConnection);
}

TQSLRun::~TQSLRun() = default;

void TQSLRun::dropCallBack() {
    m_callBack = nullptr;
}

QString TQSLRun::resultsFileName() {
    return QStringLiteral("tqsl2_results.txt");
}

QString TQSLRun::exitCodeMeaning(int exitCode) {
    static const std::array<const char*, 14> meanings = {
        "success",
        "cancelled by user",
        "rejected by LoTW",
        "unexpected LoTW response",
        "TQSL error",
        "TQSLlib error",
        "can't open input file",
        "can't open output file",
        "no QSOs processed (already uploaded or outside the date range)",
        "some QSOs were ignored",
        "command syntax error",
        "LoTW connection error",
        "unknown error",
        "the duplicates database is locked",
    };
    if (exitCode < 0 || exitCode >= int(meanings.size()))
        return QStringLiteral("unknown exit code");
    return QString::fromLatin1(meanings[size_t(exitCode)]);
}

QStringList TQSLRun::readResultsFile(const QString& fileName) {
    // A byte-order mark names the encoding; without one the text is UTF-8 when it is valid
    // UTF-8 (TQSL's own output on most systems), else the 8-bit code page.
    const logtext::Document document = logtext::decode(readWholeFile(fileName));
    QStringList lines;
    for (const QString& line : document.lines) {
        // The database library's chatter is of no use to the operator.
        if (!line.isEmpty() && !line.startsWith(QStringLiteral("BDB")))
            lines.append(line);
    }
    return lines;
}

void TQSLRun::run() {
    // A fresh results file, so that nothing of an earlier run is shown again.
    QFile::remove(m_resultsFile);
    QFile results(m_resultsFile);
    if (!results.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        deliver(
            {errorLine(QStringLiteral("Cannot create \"%1\": %2")
                           .arg(QDir::toNativeSeparators(m_resultsFile), results.errorString())),
             kFinishedWithErrors});
        return;
    }
    results.close();

    m_process.setProcessChannelMode(QProcess::MergedChannels);
    // TQSL must never wait for input that does not come.
    m_process.setStandardInputFile(QProcess::nullDevice());
    m_process.setStandardOutputFile(m_resultsFile, QIODevice::Append);
    m_process.start(m_program, m_arguments);
}

void TQSLRun::onProcessError(QProcess::ProcessError error) {
    // Every other error is followed by the finished signal.
    if (error == QProcess::FailedToStart)
        deliver({QStringLiteral("Could not start TQSL. Upload failed."), kFinishedWithErrors});
}

void TQSLRun::onProcessFinished(int exitCode, QProcess::ExitStatus exitStatus) {
    QStringList lines;
    try {
        if (QFileInfo::exists(m_resultsFile))
            lines = readResultsFile(m_resultsFile);
    } catch (const FileError& error) {
        deliver({errorLine(error.message()), kFinishedWithErrors});
        return;
    }
    if (exitStatus == QProcess::CrashExit) {
        // What TQSL wrote before it died is still worth showing.
        lines.append(errorLine(m_process.errorString()));
        lines.append(kFinishedWithErrors);
    } else if (exitCode != 0) {
        lines.append(QStringLiteral("%1 (exit code %2: %3)")
                         .arg(kFinishedWithErrors)
                         .arg(exitCode)
                         .arg(exitCodeMeaning(exitCode)));
    } else {
        lines.append(kFinished);
        deliver(lines, true);
        return;
    }
    deliver(lines);
}

void TQSLRun::deliver(const QStringList& lines, bool success) {
    if (m_delivered)
        return;
    m_delivered = true;
    QString response;
    for (const QString& line : lines)
        response += line + QStringLiteral("\r\n");
    // Taken out first: the receiver may drop the call-back while it runs.
    const ResponseCallback callBack = std::exchange(m_callBack, nullptr);
    deleteLater();
    if (callBack)
        callBack(response, success);
}
