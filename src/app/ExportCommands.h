#pragma once

#include "export/ExportFormats.h"
#include "services/HttpsServer.h"
#include "services/TQSLInterface.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QDialog;
class QTemporaryDir;
class QUrl;
class ExportContext;
class GMAUpload;

// Where the uploads go: TQSL's installation and environment, and the eQSL and GMA servers. The
// default is the real services; tests point them at stand-ins of their own.
struct UploadTargets {
    TQSLEnvironment tqsl = TQSLEnvironment::fromProcess();
    HttpsServer eQSL = defaultEQSLServer();
    HttpsServer gma = defaultGMAServer();

    static HttpsServer defaultEQSLServer();
    static HttpsServer defaultGMAServer();
};

// The File menu's commands that carry the log out of the program: the ADIF, Cabrillo and SOTA
// CSV exports, the uploads to LoTW, eQSL and GMA, the GMA login and the call-sign lookup. Each
// checks the station header where it must, asks for the log's export file once and then reuses
// it, runs the interpreter so that the file matches the editor, and reports the result.
class ExportCommands : public QObject {
    Q_OBJECT

public:
    explicit ExportCommands(ExportContext& context, QObject* parent = nullptr);
    ~ExportCommands() override;

    // Completes and validates the header, then tells the user what the export lacks. False when
    // the export must not go on; the caret then waits at the end of the first line.
    bool checkStationHeader();

    // Writes the log's file of the format: asks what the format asks first, names the file once
    // (checking the station header where the format wants it) and reuses it, runs the
    // interpreter so that the file matches the editor, and reports what was written. The
    // Cabrillo log is written from its dialog instead.
    void saveExport(ExportFormatId format);
    void saveADIF();
    void uploadToLoTW();
    void uploadToEQSL();
    void loginToGMA();
    void uploadToGMA();
    void lookUpCall();

    // Where the uploads go from now on.
    void setUploadTargets(const UploadTargets& targets);

    // How the modal dialogs are shown and web pages opened; tests answer them instead.
    std::function<int(QDialog&)> runDialog;
    std::function<void(const QUrl&)> openUrl;

private:
    // Writes the log's ADIF file after running the interpreter; the number of QSOs written, or
    // -1 when the file could not be written (the user has been told).
    int rewriteADIFFile();
    // The format's questions before anything is written; false when the user said no.
    bool askFirst(const ExportFormat& format);
    // The log's file of the format, asked for when it has none; false when there is none.
    bool chooseExportFile(const ExportFormat& format);
    // Runs the interpreter, then writes the file: what saveExport() counted, or -1 when the file
    // could not be written (the user has been told).
    int writeExport(const ExportFormat& format, const QString& path);
    void editCabrillo();

    ExportContext& m_context;
    UploadTargets m_targets;
    std::unique_ptr<GMAUpload> m_gma;
    std::unique_ptr<QTemporaryDir> m_gmaFolder; // holds the GMA file while it is uploaded
};
