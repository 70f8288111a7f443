#pragma once

#include "widgets/BusyCursor.h"

#include <QDialog>
#include <QString>

class LoTWUpload;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QShowEvent;

// "LoTW ADIF Upload": on its first showing checks TQSL and the station locations of the log's
// call, then signs the ADIF file and uploads it with TQSL, showing TQSL's messages. Its widgets
// are named "call", "stationLocation", "upload", "close" and "messages".
class LoTWUploadDialog : public QDialog {
    Q_OBJECT

public:
    // `upload` runs TQSL; it must outlive the dialog.
    LoTWUploadDialog(const QString& adifFile, const QString& call, LoTWUpload& upload,
                     QWidget* parent = nullptr);
    ~LoTWUploadDialog() override;

    // While TQSL runs the dialog stays open, so that its response is not lost; an attempt to
    // close it says so in the message pane.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void checkUpload();
    void startUpload();
    void showResponse(const QString& response);
    void addMessage(const QString& text);

    LoTWUpload& m_upload;
    QString m_adifFile;
    QString m_call;
    QLineEdit* m_callEdit = nullptr;
    QLabel* m_stationLocationLabel = nullptr;
    QComboBox* m_stationLocationBox = nullptr;
    QPushButton* m_uploadButton = nullptr;
    QPushButton* m_closeButton = nullptr;
    QPlainTextEdit* m_messagePane = nullptr;
    bool m_shown = false;
    BusyCursorSwitch m_busy;
    bool m_closeRefused = false;
};
