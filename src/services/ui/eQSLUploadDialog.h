#pragma once

#include "widgets/BusyCursor.h"

#include <QDialog>
#include <QString>

class Upload;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The eQSL login as the dialog shows it: the eQSL user (a call sign), the QTH nickname (shown
// only), the password and whether it is kept.
struct eQSLLogin {
    QString call;
    QString nickname;
    QString password;
    bool savePassword = false;
};

// "eQSL.cc ADIF Upload": the login, the upload button and the service's reply. Its widgets are
// named "adifFile", "user", "password", "savePassword", "nickname", "upload", "close" and
// "reply".
//
// One upload per opening: once eQSL has answered, the login is locked and the button stays
// off. A failed request (no connection, a refused certificate, an HTTP error) shows why in the
// reply pane and leaves login and button ready for another try.
class eQSLUploadDialog : public QDialog {
    Q_OBJECT

public:
    // `upload` sends the file; it must outlive the dialog.
    eQSLUploadDialog(const QString& adifFile, const eQSLLogin& login, Upload& upload,
                     QWidget* parent = nullptr);
    ~eQSLUploadDialog() override;

    // What the fields hold; taken after the dialog closed with OK.
    eQSLLogin login() const;

    // Closing by any way restores the cursor.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void updateUploadButton();
    void startUpload();
    void showReply(const QString& reply);
    void showFailure(const QString& message);
    bool loginComplete() const;
    bool uploadPossible() const;

    Upload& m_upload;
    QString m_adifFile;
    QLineEdit* m_userEdit = nullptr;
    QLineEdit* m_passwordEdit = nullptr;
    QCheckBox* m_savePasswordBox = nullptr;
    QLineEdit* m_nicknameEdit = nullptr;
    QPushButton* m_uploadButton = nullptr;
    QPushButton* m_closeButton = nullptr;
    QPlainTextEdit* m_replyPane = nullptr;
    bool m_shown = false;
    bool m_replied = false;
    BusyCursorSwitch m_busyCursor;
};
