#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;

// The login of the GMA upload: the GMA user (a call sign) and the password.
struct GMALogin {
    QString user;
    QString password;
};

// "Global Mountain Activity Login": shows a login and hands back what the user typed. Its fields
// are named "user" and "password", its buttons "ok" and "cancel".
class GMALoginDialog : public QDialog {
    Q_OBJECT

public:
    explicit GMALoginDialog(const GMALogin& login = {}, QWidget* parent = nullptr);
    ~GMALoginDialog() override;

    // What the fields hold; taken after the dialog closed with OK.
    GMALogin login() const;

private:
    QLineEdit* m_userEdit = nullptr;
    QLineEdit* m_passwordEdit = nullptr;
};
