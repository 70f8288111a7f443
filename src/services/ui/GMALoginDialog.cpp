#include "services/ui/GMALoginDialog.h"

#include "widgets/UpperCaseValidator.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

GMALoginDialog::GMALoginDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Global Mountain Activity Login"));

    Label4 = new QLabel(QStringLiteral("&GMA User"), this);
    CallsignEdit = new QLineEdit(this);
    CallsignEdit->setValidator(new UpperCaseValidator(CallsignEdit));
    Label3 = new QLabel(QStringLiteral("&Password"), this);
    PasswordEdit = new QLineEdit(this);
    PasswordEdit->setEchoMode(QLineEdit::Password);
    Label4->setBuddy(CallsignEdit);
    Label3->setBuddy(PasswordEdit);
    OKButton = new QPushButton(QStringLiteral("&OK"), this);
    OKButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("&Cancel"), this);

    auto* fields = new QFormLayout;
    fields->addRow(Label4, CallsignEdit);
    fields->addRow(Label3, PasswordEdit);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    // A fixed border: the dialog keeps the size its contents need.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

GMALoginDialog::~GMALoginDialog() = default;
