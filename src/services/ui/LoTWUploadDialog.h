#pragma once

#include "services/LoTWUpload.h"
#include "services/TQSLInterface.h"
#include "widgets/BusyCursor.h"

#include <QDialog>
#include <QString>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QShowEvent;

// "LoTW ADIF Upload": checks TQSL and the station locations of the log's call, then signs the
// ADIF file and uploads it with TQSL, showing TQSL's messages.
class LoTWUploadDialog : public QDialog {
    Q_OBJECT

public:
    // `environment` says where TQSL and its station data are (tests point it elsewhere).
    explicit LoTWUploadDialog(QWidget* parent = nullptr,
                              const TQSLEnvironment& environment = TQSLEnvironment::FromProcess());
    ~LoTWUploadDialog() override;

    // Set by the caller before the dialog is shown.
    void SetADIFFile(const QString& fileName);
    void SetCallsign(const QString& call);
    const QString& ADIFFile() const { return m_adifFile; }
    const QString& Callsign() const { return m_callsign; }

    // The component running TQSL (its process environment can be set before the upload).
    LoTWUpload& ZELLoTWInterface() { return m_lotw; }

    // While TQSL runs the dialog stays open, so that its response is not lost; an attempt to
    // close it says so in the message pane.
    void done(int result) override;

    QGroupBox* GroupBox1 = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* CallsignEdit = nullptr;
    QLabel* Label3 = nullptr;
    QComboBox* MyStationLocationsCB = nullptr;
    QPushButton* ExportButton = nullptr;
    QPushButton* OKButton = nullptr;
    QPlainTextEdit* Memo1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    void FormActivate();
    void ExportButtonClick();
    void LoTWInterfaceLoTWExport(const QString& Value);
    void AddMessage(const QString& text);

    LoTWUpload m_lotw;
    QString m_adifFile;
    QString m_callsign;
    bool m_activated = false;
    BusyCursorSwitch m_busy;
    bool m_closeRefused = false;
};
