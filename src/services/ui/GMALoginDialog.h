#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// "Global Mountain Activity Login": the GMA user and password.
class GMALoginDialog : public QDialog {
    Q_OBJECT

public:
    explicit GMALoginDialog(QWidget* parent = nullptr);
    ~GMALoginDialog() override;

    // Filled by the caller before the dialog is shown; read back after it closed with OK.
    QLineEdit* CallsignEdit = nullptr;
    QLineEdit* PasswordEdit = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

    QLabel* Label3 = nullptr; // "&Password"
    QLabel* Label4 = nullptr; // "&GMA User"
};
