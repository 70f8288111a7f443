#pragma once

#include "widgets/BusyCursor.h"

#include <QDialog>

class eQSLUpload;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The eQSL upload dialog: the login, the upload button and the service's reply.
//
// One upload per opening: once eQSL has answered, the login is locked and the button stays
// off. A failed request (no connection, a refused certificate, an HTTP error) shows why in the
// reply pane and leaves login and button ready for another try.
class eQSLUploadDialog : public QDialog {
    Q_OBJECT

public:
    explicit eQSLUploadDialog(QWidget* parent = nullptr);
    ~eQSLUploadDialog() override;

    // Filled by the caller before the dialog is shown; read back after it closed with OK.
    QLabel* ADIFFilenameLabel = nullptr;
    QLineEdit* CallsignEdit = nullptr;
    QLineEdit* PasswordEdit = nullptr;
    QCheckBox* SavePasswordCheckBox = nullptr;
    QLineEdit* NicknameEdit = nullptr;
    QPushButton* ExportButton = nullptr;
    QPushButton* OKButton = nullptr;
    QPlainTextEdit* Memo1 = nullptr;

    QLabel* Label1 = nullptr; // "QTH Nickname"
    QLabel* Label3 = nullptr; // "&Password"
    QLabel* Label4 = nullptr; // "&eQSL User"

    // The component making the request (its address can be pointed elsewhere).
    eQSLUpload& eQSLInterface();

    void EditChange();
    void ExportButtonClick();
    void OKButtonClick();
    void eQSLInterfaceUpload(const QString& Value);
    void eQSLInterfaceError(const QString& message);

    // Closing by any way restores the cursor.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormActivate();
    bool LoginComplete() const;
    bool UploadPossible() const;

    eQSLUpload* m_eQSLInterface;
    bool m_activated = false;
    bool m_replied = false;
    BusyCursorSwitch m_busyCursor;
};
