/*
 * Builds the eQSL upload dialog from an eQSLLogin and runs one upload through the shared Upload
 * object. The upload button hands the ADIF file, user and password to Upload and switches the busy
 * cursor on. Upload's finished and failed signals come back to showReply and showFailure, which
 * switch it off again. uploadPossible joins a complete login, the m_replied flag and Upload's busy
 * state, and it gates both the button's enabled state and startUpload itself. After Close, login()
 * reads the fields back for the caller.
 */
#include "services/ui/eQSLUploadDialog.h"

#include "services/Upload.h"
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
    // Pairs become single LF first and then every trailing newline is chopped, because
    // appendPlainText already starts a new paragraph: "OK\r\nDone\r\n\r\n" becomes "OK\nDone".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    while (text.endsWith(u'\n'))
        text.chop(1);
    return text;
}

} // namespace

eQSLUploadDialog::eQSLUploadDialog(const QString& adifFile, const eQSLLogin& login, Upload& upload,
                                   QWidget* parent)
    : QDialog(parent), m_upload(upload), m_adifFile(adifFile) {
    setWindowTitle(QStringLiteral("eQSL.cc ADIF Upload"));

    auto* fileLabel = new QLabel(adifFile, this);
    fileLabel->setObjectName(QStringLiteral("adifFile"));
    fileLabel->setTextFormat(Qt::PlainText);
    fileLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* userLabel = new QLabel(QStringLiteral("&eQSL User"), this);
    userLabel->setObjectName(QStringLiteral("userLabel"));
    m_userEdit = new QLineEdit(this);
    m_userEdit->setObjectName(QStringLiteral("user"));
    // The validator is parented to the edit, so it is deleted with it.
    m_userEdit->setValidator(new UpperCaseValidator(m_userEdit));
    m_userEdit->setText(login.call);
    userLabel->setBuddy(m_userEdit);

    auto* passwordLabel = new QLabel(QStringLiteral("&Password"), this);
    passwordLabel->setObjectName(QStringLiteral("passwordLabel"));
    m_passwordEdit = new QLineEdit(login.password, this);
    m_passwordEdit->setObjectName(QStringLiteral("password"));
    m_passwordEdit->setEchoMode(QLineEdit::Password);
    passwordLabel->setBuddy(m_passwordEdit);

    m_savePasswordBox = new QCheckBox(QStringLiteral("&Save Password"), this);
    m_savePasswordBox->setObjectName(QStringLiteral("savePassword"));
    m_savePasswordBox->setChecked(login.savePassword);

    auto* nicknameLabel = new QLabel(QStringLiteral("QTH Nickname"), this);
    nicknameLabel->setObjectName(QStringLiteral("nicknameLabel"));
    m_nicknameEdit = new QLineEdit(login.nickname, this);
    m_nicknameEdit->setObjectName(QStringLiteral("nickname"));
    m_nicknameEdit->setEnabled(false);
    nicknameLabel->setBuddy(m_nicknameEdit);

    m_uploadButton = new QPushButton(QStringLiteral("&Upload to eQSL.cc"), this);
    m_uploadButton->setObjectName(QStringLiteral("upload"));
    // Room for the caption beside the style's own margins.
    m_uploadButton->setMinimumWidth(m_uploadButton->sizeHint().width() + 16);
    m_closeButton = new QPushButton(QStringLiteral("&Close"), this);
    m_closeButton->setObjectName(QStringLiteral("close"));
    // startUpload also moves focus here, so Enter after an upload presses Close.
    m_closeButton->setDefault(true);

    m_replyPane = new QPlainTextEdit(this);
    m_replyPane->setObjectName(QStringLiteral("reply"));
    m_replyPane->setReadOnly(true);
    // Keeping the bar always on stops the text width from changing when a long reply first
    // overflows.
    m_replyPane->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto* grid = new QGridLayout;
    grid->addWidget(userLabel, 0, 0);
    grid->addWidget(m_userEdit, 0, 1);
    grid->addWidget(passwordLabel, 1, 0);
    grid->addWidget(m_passwordEdit, 1, 1);
    grid->addWidget(m_savePasswordBox, 1, 2);
    grid->addWidget(nicknameLabel, 2, 0);
    grid->addWidget(m_nicknameEdit, 2, 1);
    grid->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_uploadButton);
    buttons->addStretch();
    buttons->addWidget(m_closeButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fileLabel);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    // Stretch 1 gives the reply pane all height the dialog gains.
    layout->addWidget(m_replyPane, 1);
    resize(520, 360);

    // These connections come after the fields were filled, so the setText calls above never reach
    // updateUploadButton; the first button state is set in showEvent.
    for (QLineEdit* edit : {m_userEdit, m_passwordEdit, m_nicknameEdit})
        connect(edit, &QLineEdit::textChanged, this, &eQSLUploadDialog::updateUploadButton);
    connect(m_uploadButton, &QPushButton::clicked, this, &eQSLUploadDialog::startUpload);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::accept);
    // With `this` as context, both connections end when the dialog is destroyed, even though
    // Upload lives on.
    connect(&m_upload, &Upload::finished, this, &eQSLUploadDialog::showReply);
    connect(&m_upload, &Upload::failed, this, &eQSLUploadDialog::showFailure);
}

eQSLUploadDialog::~eQSLUploadDialog() = default;

eQSLLogin eQSLUploadDialog::login() const {
    // The brace order follows eQSLLogin's members: call, nickname, password, savePassword.
    return {m_userEdit->text(), m_nicknameEdit->text(), m_passwordEdit->text(),
            m_savePasswordBox->isChecked()};
}

bool eQSLUploadDialog::loginComplete() const {
    return !m_userEdit->text().isEmpty() && !m_passwordEdit->text().isEmpty();
}

void eQSLUploadDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // It runs only on the first showing, because it ignores m_replied; hiding and showing again
    // after a reply leaves the button off.
    if (m_shown)
        return;
    m_shown = true;
    const bool ready = loginComplete();
    m_uploadButton->setEnabled(ready);
    if (ready)
        m_uploadButton->setFocus();
}

// After eQSL's answer, and while the request runs, no upload can start.
bool eQSLUploadDialog::uploadPossible() const {
    // For example, with user and password filled, no reply yet and Upload idle, this is true;
    // while the request runs, busy() makes it false.
    return loginComplete() && !m_replied && !m_upload.busy();
}

void eQSLUploadDialog::updateUploadButton() {
    m_uploadButton->setEnabled(uploadPossible());
}

void eQSLUploadDialog::startUpload() {
    // Guards against a second click or a queued click arriving after the state changed.
    if (!uploadPossible())
        return;
    m_replyPane->clear();
    // Focus leaves the button before it is disabled, so it does not sit on a disabled widget.
    m_closeButton->setFocus();
    m_uploadButton->setEnabled(false);
    m_busyCursor.set(true);
    // Only the user and password from the fields are sent; the third value is left empty.
    m_upload.start(m_adifFile, {m_userEdit->text(), m_passwordEdit->text(), {}});
}

void eQSLUploadDialog::showReply(const QString& reply) {
    // From here on uploadPossible stays false, so later text edits cannot re-enable the button.
    m_replied = true;
    m_userEdit->setEnabled(false);
    m_passwordEdit->setEnabled(false);
    m_uploadButton->setEnabled(false);
    m_replyPane->appendPlainText(asPaneText(reply));
    m_busyCursor.set(false);
}

void eQSLUploadDialog::showFailure(const QString& message) {
    // m_replied stays false here, so updateUploadButton turns the button back on when the login is
    // complete and Upload is no longer busy.
    m_replyPane->appendPlainText(asPaneText(message));
    m_busyCursor.set(false);
    updateUploadButton();
}

void eQSLUploadDialog::done(int result) {
    // Every way of closing ends in done, including Close, Escape and the window's close box.
    // set(false) does nothing when the cursor is already off.
    m_busyCursor.set(false);
    QDialog::done(result);
}
