// Signing with the real TQSL on a virtual X display of the test's own: TQSL's own messages and
// its exit code reach the operator. With no callsign certificate TQSL stops before it would
// open any network connection.

#include "services/LoTWUpload.h"
#include "services/TQSLRun.h"
#include "services/ui/LoTWUploadDialog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int kTQSLTimeout = 60000;

// An Xvfb server that picks a free display number itself and is stopped with the test.
class VirtualDisplay {
public:
    ~VirtualDisplay() {
        if (m_server.state() == QProcess::NotRunning)
            return;
        m_server.terminate();
        if (!m_server.waitForFinished(5000)) {
            m_server.kill();
            m_server.waitForFinished(5000);
        }
    }

    // The display's name (":N"), or empty with the reason in `error`.
    QString start(const QString& program, QString& error) {
        m_server.setStandardErrorFile(QProcess::nullDevice());
        // With -displayfd the server writes its display number once it accepts clients.
        m_server.start(program, {u"-displayfd"_s, u"1"_s, u"-nolisten"_s, u"tcp"_s, u"-screen"_s,
                                 u"0"_s, u"800x600x24"_s});
        if (!m_server.waitForStarted(10000)) {
            error = m_server.errorString();
            return {};
        }
        QByteArray number;
        while (!number.contains('\n') && m_server.waitForReadyRead(20000))
            number += m_server.readAllStandardOutput();
        number = number.trimmed();
        if (number.isEmpty()) {
            error = u"Xvfb reported no display number"_s;
            return {};
        }
        return u":"_s + QString::fromLatin1(number);
    }

private:
    QProcess m_server;
};

} // namespace

class TestLoTWWithTQSL : public QObject {
    Q_OBJECT

private:
    QString tqsl;
    std::unique_ptr<VirtualDisplay> display;
    QString displayName;
    std::unique_ptr<QTemporaryDir> dir;

    QString path(const QString& relative) const { return dir->filePath(relative); }

    // TQSL's data folder with the station location "Home" of W1AW, an empty home folder and
    // an ADIF file with one QSO.
    void prepareFiles() {
        QVERIFY(QDir().mkpath(path(u"tqsl"_s)));
        QVERIFY(QDir().mkpath(path(u"home"_s)));
        QVERIFY(QDir().mkpath(path(u"log"_s)));
        QFile station(path(u"tqsl/station_data"_s));
        QVERIFY(station.open(QIODevice::WriteOnly));
        station.write("<StationDataFile>\n"
                      "  <StationData name=\"Home\">\n"
                      "    <CALL>W1AW</CALL>\n"
                      "    <GRIDSQUARE>FN31</GRIDSQUARE>\n"
                      "  </StationData>\n"
                      "</StationDataFile>\n");
        QFile adif(adifFile());
        QVERIFY(adif.open(QIODevice::WriteOnly));
        adif.write("Zelmora ADIF export\r\n<ADIF_VER:5>3.1.0\r\n<EOH>\r\n"
                   "<CALL:5>1X0ZZ <QSO_DATE:8>20240101 <TIME_ON:4>1200 <BAND:3>20m "
                   "<MODE:2>CW <STATION_CALLSIGN:4>W1AW <EOR>\r\n");
    }

    QString adifFile() const { return path(u"log/log.adi"_s); }

    // Where this component looks for TQSL and its data.
    TQSLEnvironment tqslEnvironment() const {
        TQSLEnvironment environment;
        environment.searchPath = {QFileInfo(tqsl).absolutePath()};
        environment.homeDir = path(u"home"_s);
        environment.tqslDir = path(u"tqsl"_s);
        environment.process = processEnvironment();
        return environment;
    }

    // TQSL's own environment: the virtual display and the test's data folders.
    QProcessEnvironment processEnvironment() const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"DISPLAY"_s, displayName);
        environment.remove(u"XAUTHORITY"_s);
        environment.remove(u"WAYLAND_DISPLAY"_s);
        environment.insert(u"HOME"_s, path(u"home"_s));
        environment.insert(u"TQSLDIR"_s, path(u"tqsl"_s));
        return environment;
    }

private slots:
    void initTestCase() {
        tqsl = QStandardPaths::findExecutable(u"tqsl"_s);
        const QString xvfb = QStandardPaths::findExecutable(u"Xvfb"_s);
        if (tqsl.isEmpty() || xvfb.isEmpty())
            QSKIP("TQSL (package trustedqsl) or Xvfb (package xvfb) is not installed");
        display = std::make_unique<VirtualDisplay>();
        QString error;
        displayName = display->start(xvfb, error);
        QVERIFY2(!displayName.isEmpty(), qPrintable(u"Xvfb did not start: "_s + error));
    }
    void cleanupTestCase() { display.reset(); }

    void init() {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        prepareFiles();
    }
    void cleanup() { dir.reset(); }

    // The whole way through the dialog: TQSL refuses to sign without a certificate, and says
    // so in the message pane, followed by what its exit code means.
    void noCertificateThroughTheDialog() {
        LoTWUpload upload(tqslEnvironment());
        LoTWUploadDialog dlg(adifFile(), u"W1AW"_s, upload);
        dlg.show();
        auto* uploadButton = dlg.findChild<QPushButton*>(u"upload"_s);
        QVERIFY(uploadButton->isEnabled());

        uploadButton->click();
        QTRY_VERIFY_WITH_TIMEOUT(upload.runFinished(), kTQSLTimeout);

        const QStringList pane =
            dlg.findChild<QPlainTextEdit*>(u"messages"_s)->toPlainText().split(u'\n');
        QVERIFY2(pane.contains(u"There are no valid callsign certificates for callsign W1AW in "
                               "entity -NONE-."_s),
                 qPrintable(pane.join(u'\n')));
        QVERIFY(pane.contains(u"Signing aborted."_s));
        QCOMPARE(pane.last(), u"TQSL processing finished with errors (exit code 8: no QSOs "
                              "processed (already uploaded or outside the date range))"_s);
        QVERIFY(QFileInfo(path(u"log/tqsl2_results.txt"_s)).size() > 0);
    }

    // A location TQSL does not know: its message and the syntax-error exit code come back
    // through the upload's failed signal.
    void unknownLocationThroughTheUpload() {
        LoTWUpload lotw(tqslEnvironment());
        QStringList messages;
        const auto collect = [&messages](const QString& value) { messages.append(value); };
        connect(&lotw, &Upload::message, collect);
        connect(&lotw, &Upload::finished, collect);
        connect(&lotw, &Upload::failed, collect);
        QVERIFY(lotw.check(adifFile(), u"W1AW"_s));
        messages.clear();

        lotw.start(adifFile(), {u"W1AW"_s, {}, u"Nowhere"_s});
        QVERIFY(lotw.busy());
        QTRY_VERIFY_WITH_TIMEOUT(lotw.runFinished(), kTQSLTimeout);
        QCOMPARE(messages.size(), 1);
        const QString& response = messages.first();
        QVERIFY2(response.contains(u"The selected station location could not be found"_s),
                 qPrintable(response));
        QVERIFY2(response.endsWith(u"\r\nTQSL processing finished with errors (exit code 10: "
                                   "command syntax error)\r\n"_s),
                 qPrintable(response));
    }
};

QTEST_MAIN(TestLoTWWithTQSL)
#include "tst_lotw_tqsl.moc"
