#include "services/ui/LoTWUploadDialog.h"

#include "core/TextUtil.h"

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

LoTWUploadDialog::LoTWUploadDialog(QWidget* parent, const TQSLEnvironment& environment)
    : QDialog(parent), m_lotw(environment) {
    FormCreate();
}

LoTWUploadDialog::~LoTWUploadDialog() = default;

void LoTWUploadDialog::FormCreate() {
    setWindowTitle(QStringLiteral("LoTW ADIF Upload"));

    GroupBox1 = new QGroupBox(QStringLiteral(" TQSL File Signing and LoTW Logbook Upload "), this);
    Label4 = new QLabel(QStringLiteral("Call sign"), GroupBox1);
    CallsignEdit = new QLineEdit(GroupBox1);
    CallsignEdit->setReadOnly(true);
    CallsignEdit->setEnabled(false);
    Label4->setBuddy(CallsignEdit);
    Label3 = new QLabel(QStringLiteral("Select your Station Location"), GroupBox1);
    MyStationLocationsCB = new QComboBox(GroupBox1);
    MyStationLocationsCB->setEditable(false);
    MyStationLocationsCB->setMinimumContentsLength(24);
    Label3->setBuddy(MyStationLocationsCB);
    ExportButton = new QPushButton(QStringLiteral("Sign ADIF file and &upload to LoTW"), GroupBox1);
    ExportButton->setAutoDefault(false);

    auto* fields = new QGridLayout(GroupBox1);
    fields->addWidget(Label4, 0, 0);
    fields->addWidget(CallsignEdit, 0, 1);
    fields->addWidget(Label3, 1, 0);
    fields->addWidget(MyStationLocationsCB, 1, 1);
    fields->addWidget(ExportButton, 2, 1, Qt::AlignRight);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setMinimumSize(480, 200);

    OKButton = new QPushButton(QStringLiteral("&Close"), this);
    OKButton->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addWidget(Memo1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(ExportButton, &QPushButton::clicked, this, &LoTWUploadDialog::ExportButtonClick);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    m_lotw.OnLoTWExport = [this](const QString& value) { LoTWInterfaceLoTWExport(value); };
}

void LoTWUploadDialog::SetADIFFile(const QString& fileName) {
    m_adifFile = fileName;
}

void LoTWUploadDialog::SetCallsign(const QString& call) {
    m_callsign = call;
}

void LoTWUploadDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!m_activated) {
        m_activated = true;
        FormActivate();
    }
}

void LoTWUploadDialog::FormActivate() {
    CallsignEdit->setText(text::upper(m_callsign));
    m_lotw.SetMyCall(m_callsign);
    m_lotw.SetADIFFile(m_adifFile);
    if (m_lotw.Check()) {
        MyStationLocationsCB->addItems(m_lotw.MyStationLocations());
        MyStationLocationsCB->setCurrentIndex(0);
        if (MyStationLocationsCB->count() == 1) {
            MyStationLocationsCB->setEnabled(false);
            Label3->setText(QStringLiteral("Station Location"));
        }
        ExportButton->setEnabled(true);
        ExportButton->setFocus();
    } else {
        MyStationLocationsCB->setEnabled(false);
        ExportButton->setEnabled(false);
    }
}

void LoTWUploadDialog::ExportButtonClick() {
    Memo1->clear();
    OKButton->setFocus();
    ExportButton->setEnabled(false);
    m_busy.set(true);
    if (MyStationLocationsCB->currentIndex() >= 0)
        m_lotw.SetMyStationLocation(MyStationLocationsCB->currentText());
    m_closeRefused = false;
    m_lotw.SignAndUpload();
}

void LoTWUploadDialog::LoTWInterfaceLoTWExport(const QString& Value) {
    AddMessage(Value);
    m_busy.set(false);
}

void LoTWUploadDialog::done(int result) {
    if (m_lotw.Running()) {
        if (!m_closeRefused) {
            m_closeRefused = true;
            AddMessage(QStringLiteral("TQSL is still running. This window can be closed when TQSL "
                                      "has finished."));
        }
        return;
    }
    QDialog::done(result);
}

// One line of the pane for every line of the text; the break after the last line adds none.
void LoTWUploadDialog::AddMessage(const QString& text) {
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(lineBreak);
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    for (const QString& line : std::as_const(lines))
        Memo1->appendPlainText(line);
}
