/*
 * Builds the GMA login dialog: two labelled fields filled from the given login, with OK and Cancel
 * in a row below, and the dialog sized to fit. OK accepts and Cancel rejects; the caller reads
 * login() afterwards.
 */
#include "services/ui/GMALoginDialog.h"

#include "widgets/UpperCaseValidator.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

GMALoginDialog::GMALoginDialog(const GMALogin& login, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Global Mountain Activity Login"));

    auto* userLabel = new QLabel(QStringLiteral("&GMA User"), this);
    userLabel->setObjectName(QStringLiteral("userLabel"));
    m_userEdit = new QLineEdit(login.user, this);
    m_userEdit->setObjectName(QStringLiteral("user"));
    // The validator is parented to the edit, so it is deleted with it.
    m_userEdit->setValidator(new UpperCaseValidator(m_userEdit));
    auto* passwordLabel = new QLabel(QStringLiteral("&Password"), this);
    passwordLabel->setObjectName(QStringLiteral("passwordLabel"));
    m_passwordEdit = new QLineEdit(login.password, this);
    m_passwordEdit->setObjectName(QStringLiteral("password"));
    m_passwordEdit->setEchoMode(QLineEdit::Password);
    // The buddies let the &G and &P mnemonics of the labels move focus to their fields.
    userLabel->setBuddy(m_userEdit);
    passwordLabel->setBuddy(m_passwordEdit);
    auto* okButton = new QPushButton(QStringLiteral("&OK"), this);
    okButton->setObjectName(QStringLiteral("ok"));
    // As default button, OK is pressed by Enter in either field.
    okButton->setDefault(true);
    auto* cancelButton = new QPushButton(QStringLiteral("&Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("cancel"));

    auto* fields = new QFormLayout;
    fields->addRow(userLabel, m_userEdit);
    fields->addRow(passwordLabel, m_passwordEdit);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    // A fixed border: the dialog keeps the size its contents need.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

GMALoginDialog::~GMALoginDialog() = default;

// Reads the fields' current text, so called before the dialog closes, or after Cancel, it still
// returns whatever was typed.
GMALogin GMALoginDialog::login() const {
    return {m_userEdit->text(), m_passwordEdit->text()};
}
