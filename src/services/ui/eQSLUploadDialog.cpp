#include "services/ui/eQSLUploadDialog.h"

#include "services/eQSLUpload.h"
#include "widgets/UpperCaseValidator.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// The reply pane shows lines; the texts it gets end every line with CR LF.
QString asPaneText(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    while (text.endsWith(u'\n'))
        text.chop(1);
    return text;
}

} // namespace

eQSLUploadDialog::eQSLUploadDialog(QWidget* parent)
    : QDialog(parent), m_eQSLInterface(new eQSLUpload(this)) {
    setWindowTitle(QStringLiteral("eQSL.cc ADIF Upload"));

    ADIFFilenameLabel = new QLabel(this);
    ADIFFilenameLabel->setTextFormat(Qt::PlainText);
    ADIFFilenameLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);

    Label4 = new QLabel(QStringLiteral("&eQSL User"), this);
    CallsignEdit = new QLineEdit(this);
    CallsignEdit->setValidator(new UpperCaseValidator(CallsignEdit));
    Label4->setBuddy(CallsignEdit);

    Label3 = new QLabel(QStringLiteral("&Password"), this);
    PasswordEdit = new QLineEdit(this);
    PasswordEdit->setEchoMode(QLineEdit::Password);
    Label3->setBuddy(PasswordEdit);

    SavePasswordCheckBox = new QCheckBox(QStringLiteral("&Save Password"), this);

    Label1 = new QLabel(QStringLiteral("QTH Nickname"), this);
    NicknameEdit = new QLineEdit(this);
    NicknameEdit->setEnabled(false);
    Label1->setBuddy(NicknameEdit);

    ExportButton = new QPushButton(QStringLiteral("&Upload to eQSL.cc"), this);
    // Room for the caption beside the style's own margins.
    ExportButton->setMinimumWidth(ExportButton->sizeHint().width() + 16);
    OKButton = new QPushButton(QStringLiteral("&Close"), this);
    OKButton->setDefault(true);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto* grid = new QGridLayout;
    grid->addWidget(Label4, 0, 0);
    grid->addWidget(CallsignEdit, 0, 1);
    grid->addWidget(Label3, 1, 0);
    grid->addWidget(PasswordEdit, 1, 1);
    grid->addWidget(SavePasswordCheckBox, 1, 2);
    grid->addWidget(Label1, 2, 0);
    grid->addWidget(NicknameEdit, 2, 1);
    grid->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ExportButton);
    buttons->addStretch();
    buttons->addWidget(OKButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ADIFFilenameLabel);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->addWidget(Memo1, 1);
    resize(520, 360);

    for (QLineEdit* edit : {CallsignEdit, PasswordEdit, NicknameEdit})
        connect(edit, &QLineEdit::textChanged, this, &eQSLUploadDialog::EditChange);
    connect(ExportButton, &QPushButton::clicked, this, &eQSLUploadDialog::ExportButtonClick);
    connect(OKButton, &QPushButton::clicked, this, &eQSLUploadDialog::OKButtonClick);

    m_eQSLInterface->OnUpload = [this](const QString& value) { eQSLInterfaceUpload(value); };
    m_eQSLInterface->OnError = [this](const QString& message) { eQSLInterfaceError(message); };
}

// A request still running is abandoned with its component; the cursor is given back.
eQSLUploadDialog::~eQSLUploadDialog() = default;

eQSLUpload& eQSLUploadDialog::eQSLInterface() {
    return *m_eQSLInterface;
}

bool eQSLUploadDialog::LoginComplete() const {
    return !CallsignEdit->text().isEmpty() && !PasswordEdit->text().isEmpty();
}

void eQSLUploadDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!m_activated) {
        m_activated = true;
        FormActivate();
    }
}

void eQSLUploadDialog::FormActivate() {
    const bool ready = LoginComplete();
    ExportButton->setEnabled(ready);
    if (ready)
        ExportButton->setFocus();
}

// After eQSL's answer, and while the request runs, no upload can start.
bool eQSLUploadDialog::UploadPossible() const {
    return LoginComplete() && !m_replied && !m_eQSLInterface->Busy();
}

void eQSLUploadDialog::EditChange() {
    ExportButton->setEnabled(UploadPossible());
}

void eQSLUploadDialog::ExportButtonClick() {
    if (!UploadPossible())
        return;
    Memo1->clear();
    OKButton->setFocus();
    ExportButton->setEnabled(false);
    m_busyCursor.set(true);
    m_eQSLInterface->Upload(CallsignEdit->text(), PasswordEdit->text(), ADIFFilenameLabel->text());
}

void eQSLUploadDialog::eQSLInterfaceUpload(const QString& Value) {
    m_replied = true;
    CallsignEdit->setEnabled(false);
    PasswordEdit->setEnabled(false);
    ExportButton->setEnabled(false);
    Memo1->appendPlainText(asPaneText(Value));
    m_busyCursor.set(false);
}

void eQSLUploadDialog::eQSLInterfaceError(const QString& message) {
    Memo1->appendPlainText(asPaneText(message));
    m_busyCursor.set(false);
    EditChange();
}

void eQSLUploadDialog::OKButtonClick() {
    m_busyCursor.set(false);
    accept();
}

void eQSLUploadDialog::done(int result) {
    m_busyCursor.set(false);
    QDialog::done(result);
}
