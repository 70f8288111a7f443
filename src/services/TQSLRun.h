#pragma once

#include <QObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <functional>

// Receives TQSL's response: its messages and a closing line, every line followed by CR LF;
// `success` when TQSL ended with exit code 0.
using ResponseCallback = std::function<void(const QString& response, bool success)>;

// One run of TQSL. TQSL runs as a child process watched through its signals, so the caller's
// thread never waits for it. Its standard output and standard error both go to
// "tqsl2_results.txt" in the log folder; when TQSL has ended, the results are read and the
// response is handed to the call-back once, on the thread that created the run. The object
// deletes itself after that.
class TQSLRun : public QObject {
    Q_OBJECT

public:
    // Starts the run as soon as control returns to the event loop. `program` and `arguments`
    // go to the system as they stand (no shell).
    TQSLRun(const QString& program, const QStringList& arguments, const QString& logFolder,
            ResponseCallback callBack,
            const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());
    ~TQSLRun() override;

    // The receiver of the response is going away: TQSL runs on to its end, and its response is
    // dropped.
    void dropCallBack();

    // Name of the file that collects TQSL's output.
    static QString resultsFileName();
    // What TQSL's exit code says, in words ("unknown exit code" for codes TQSL does not use).
    static QString exitCodeMeaning(int exitCode);
    // The lines of a results file worth showing: not empty and not beginning with "BDB".
    // Throws FileError when the file cannot be read.
    static QStringList readResultsFile(const QString& fileName);

private:
    void run();
    void onProcessFinished(int exitCode, QProcess::ExitStatus exitStatus);
    void onProcessError(QProcess::ProcessError error);
    void deliver(const QStringList& lines, bool success = false);

    QString m_program;
    QStringList m_arguments;
    QString m_resultsFile;
    ResponseCallback m_callBack;
    QProcess m_process;
    bool m_delivered = false;
};
