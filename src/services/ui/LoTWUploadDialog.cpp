/*
 * Dialog for signing an ADIF file with TQSL and uploading it to LoTW for one call. It holds a
 * reference to the LoTWUpload it drives, so that object must outlive it. The first time it is
 * shown, it asks the upload to check the file and call and, if that passes, offers the station
 * locations. The upload button then starts the upload with the chosen location. Every message,
 * finished and failed signal is appended to the message pane. While the upload is busy, closing is
 * refused with a note.
 */
#include "services/ui/LoTWUploadDialog.h"

#include "core/TextUtil.h"
#include "services/LoTWUpload.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

LoTWUploadDialog::LoTWUploadDialog(const QString& adifFile, const QString& call, LoTWUpload& upload,
                                   QWidget* parent)
    : QDialog(parent), m_upload(upload), m_adifFile(adifFile), m_call(call) {
    setWindowTitle(QStringLiteral("LoTW ADIF Upload"));

    auto* tqslBox =
        new QGroupBox(QStringLiteral(" TQSL File Signing and LoTW Logbook Upload "), this);
    tqslBox->setObjectName(QStringLiteral("tqslBox"));
    auto* callLabel = new QLabel(QStringLiteral("Call sign"), tqslBox);
    callLabel->setObjectName(QStringLiteral("callLabel"));
    m_callEdit = new QLineEdit(tqslBox);
    m_callEdit->setObjectName(QStringLiteral("call"));
    m_callEdit->setReadOnly(true);
    // The call is shown only; the dialog never lets it change.
    m_callEdit->setEnabled(false);
    callLabel->setBuddy(m_callEdit);
    m_stationLocationLabel = new QLabel(QStringLiteral("Select your Station Location"), tqslBox);
    m_stationLocationLabel->setObjectName(QStringLiteral("stationLocationLabel"));
    m_stationLocationBox = new QComboBox(tqslBox);
    m_stationLocationBox->setObjectName(QStringLiteral("stationLocation"));
    m_stationLocationBox->setEditable(false);
    m_stationLocationBox->setMinimumContentsLength(24);
    m_stationLocationLabel->setBuddy(m_stationLocationBox);
    m_uploadButton = new QPushButton(QStringLiteral("Sign ADIF file and &upload to LoTW"), tqslBox);
    m_uploadButton->setObjectName(QStringLiteral("upload"));
    // Without auto-default, focus on this button does not make Enter start an upload; Enter stays
    // with Close.
    m_uploadButton->setAutoDefault(false);

    auto* fields = new QGridLayout(tqslBox);
    fields->addWidget(callLabel, 0, 0);
    fields->addWidget(m_callEdit, 0, 1);
    fields->addWidget(m_stationLocationLabel, 1, 0);
    fields->addWidget(m_stationLocationBox, 1, 1);
    fields->addWidget(m_uploadButton, 2, 1, Qt::AlignRight);

    m_messagePane = new QPlainTextEdit(this);
    m_messagePane->setObjectName(QStringLiteral("messages"));
    m_messagePane->setReadOnly(true);
    m_messagePane->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_messagePane->setMinimumSize(480, 200);

    m_closeButton = new QPushButton(QStringLiteral("&Close"), this);
    m_closeButton->setObjectName(QStringLiteral("close"));
    m_closeButton->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_closeButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tqslBox);
    layout->addWidget(m_messagePane);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_uploadButton, &QPushButton::clicked, this, &LoTWUploadDialog::startUpload);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(&m_upload, &Upload::message, this, &LoTWUploadDialog::showResponse);
    connect(&m_upload, &Upload::finished, this, &LoTWUploadDialog::showResponse);
    connect(&m_upload, &Upload::failed, this, &LoTWUploadDialog::showResponse);
}

LoTWUploadDialog::~LoTWUploadDialog() = default;

void LoTWUploadDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // showEvent can run more than once; the check must run only the first time, else the locations
    // would be added again.
    if (!m_shown) {
        m_shown = true;
        checkUpload();
    }
}

void LoTWUploadDialog::checkUpload() {
    m_callEdit->setText(text::upper(m_call));
    if (m_upload.check(m_adifFile, m_call)) {
        m_stationLocationBox->addItems(m_upload.stationLocations());
        m_stationLocationBox->setCurrentIndex(0);
        // With a single location there is nothing to choose, so the box is locked and the label no
        // longer asks for a choice.
        if (m_stationLocationBox->count() == 1) {
            m_stationLocationBox->setEnabled(false);
            m_stationLocationLabel->setText(QStringLiteral("Station Location"));
        }
        m_uploadButton->setEnabled(true);
        m_uploadButton->setFocus();
    } else {
        // A failed check disables both controls, so no upload can start.
        m_stationLocationBox->setEnabled(false);
        m_uploadButton->setEnabled(false);
    }
}

void LoTWUploadDialog::startUpload() {
    m_messagePane->clear();
    m_closeButton->setFocus();
    m_uploadButton->setEnabled(false);
    m_busy.set(true);
    // An index of -1 means the box holds no item; the upload's own station location is sent then.
    const QString location = m_stationLocationBox->currentIndex() >= 0
                                 ? m_stationLocationBox->currentText()
                                 : m_upload.stationLocation();
    // Reset for each upload, so the refusal note appears once per run.
    m_closeRefused = false;
    // Login: the call as user, no password, the chosen location.
    m_upload.start(m_adifFile, {m_call, {}, location});
}

void LoTWUploadDialog::showResponse(const QString& response) {
    addMessage(response);
    m_busy.set(false);
}

void LoTWUploadDialog::done(int result) {
    // Close (accept), Escape and the window's close button (reject) all end up here, so this one
    // check covers every way out.
    if (m_upload.busy()) {
        if (!m_closeRefused) {
            m_closeRefused = true;
            addMessage(QStringLiteral("TQSL is still running. This window can be closed when TQSL "
                                      "has finished."));
        }
        return;
    }
    QDialog::done(result);
}

// One line of the pane for every line of the text; the break after the last line adds none.
void LoTWUploadDialog::addMessage(const QString& text) {
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(lineBreak);
    // Example: "Line A", CR LF, "Line B", CR LF splits into "Line A", "Line B" and an empty last
    // item, which is dropped. An empty text stays one empty line, since its list has one item.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    for (const QString& line : std::as_const(lines))
        m_messagePane->appendPlainText(line);
}
