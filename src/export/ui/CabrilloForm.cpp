#include "export/ui/CabrilloForm.h"

#include "core/FileError.h"
#include "core/LogInterpreter.h"
#include "core/LogTextFile.h"
#include "core/Prompts.h"
#include "core/TextUtil.h"
#include "export/CabrilloExport.h"
#include "export/ExportText.h"
#include "widgets/BusyCursor.h"
#include "widgets/FixedPitchFont.h"
#include "widgets/UpperCaseValidator.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <Qsci/qscilexercustom.h>
#include <Qsci/qsciscintilla.h>
#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

const QStringList contests{
    u"AP-SPRINT"_s,    u"ARRL-10"_s,       u"ARRL-160"_s,       u"ARRL-DX-CW"_s,
    u"ARRL-DX-SSB"_s,  u"ARRL-SS-CW"_s,    u"ARRL-SS-SSB"_s,    u"ARRL-UHF-AUG"_s,
    u"ARRL-VHF-JAN"_s, u"ARRL-VHF-JUN"_s,  u"ARRL-VHF-SEP"_s,   u"ARRL-RTTY"_s,
    u"CQ-160-CW"_s,    u"CQ-160-SSB"_s,    u"CQ-WPX-CW"_s,      u"CQ-WPX-RTTY"_s,
    u"CQ-WPX-SSB"_s,   u"CQ-VHF"_s,        u"CQ-WW-CW"_s,       u"CQ-WW-RTTY"_s,
    u"CQ-WW-SSB"_s,    u"IARU-HF"_s,       u"JIDX-CW"_s,        u"JIDX-SSB"_s,
    u"NAQP-CW"_s,      u"NAQP-SSB"_s,      u"NA-SPRINT-CW"_s,   u"NA-SPRINT-SSB"_s,
    u"NEQP"_s,         u"OCEANIA-DX-CW"_s, u"OCEANIA-DX-SSB"_s, u"SAC-CW"_s,
    u"SAC-SSB"_s,      u"STEW-PERRY"_s,
};

const QStringList bands{
    u"ALL"_s, u"160M"_s, u"80M"_s, u"40M"_s, u"20M"_s,  u"15M"_s,  u"10M"_s,  u"6M"_s,
    u"2M"_s,  u"222"_s,  u"432"_s, u"902"_s, u"1.2G"_s, u"2.3G"_s, u"3.4G"_s, u"5.7G"_s,
    u"10G"_s, u"24G"_s,  u"47G"_s, u"75G"_s, u"119G"_s, u"142G"_s, u"241G"_s, u"LIGHT"_s,
};

// Styles the preview line by line as the form's line colours say: style 0 keeps the normal
// colour, style 1 is the header lines' colour.
class PreviewLexer : public QsciLexerCustom {
public:
    enum : int { NormalStyle = 0, HeaderLineStyle = 1 };

    PreviewLexer(const CabrilloForm& form, const QFont& font, QObject* parent)
        : QsciLexerCustom(parent), m_form(form) {
        setDefaultFont(font);
        setFont(font);
        setColor(Qt::black, NormalStyle);
        setColor(CabrilloForm::HeaderLineColor, HeaderLineStyle);
    }

    const char* language() const override { return "Cabrillo"; }

    QString description(int style) const override {
        switch (style) {
        case NormalStyle:
            return u"Default"_s;
        case HeaderLineStyle:
            return u"Header line"_s;
        default:
            return QString();
        }
    }

    void styleText(int start, int end) override {
        QsciScintilla* ed = editor();
        if (!ed)
            return;
        using Sci = QsciScintillaBase;
        const long length = ed->SendScintilla(Sci::SCI_GETLENGTH);
        const long lineCount = ed->SendScintilla(Sci::SCI_GETLINECOUNT);
        const long last = ed->SendScintilla(Sci::SCI_LINEFROMPOSITION, long(end));
        long line = ed->SendScintilla(Sci::SCI_LINEFROMPOSITION, long(start));
        long pos = ed->SendScintilla(Sci::SCI_POSITIONFROMLINE, line);
        startStyling(int(pos));
        for (; line <= last; ++line) {
            const long next = line + 1 < lineCount
                                  ? ed->SendScintilla(Sci::SCI_POSITIONFROMLINE, line + 1)
                                  : length;
            bool special = false;
            QColor fg;
            QColor bg;
            m_form.Memo1SpecialLineColors(int(line) + 1, special, fg, bg);
            setStyling(int(next - pos), special ? HeaderLineStyle : NormalStyle);
            pos = next;
        }
    }

private:
    const CabrilloForm& m_form;
};

// "Courier New" at 13 pixels, or the nearest fixed-pitch font where it is missing. Scintilla
// takes sizes in points, so the pixels are turned into points for the widget's screen.
QFont previewFont(const QWidget& widget) {
    QFont font = fixedPitchFont(u"Courier New"_s, 10);
    font.setPointSizeF(13.0 * 72.0 / widget.logicalDpiY()); // 13 pixels
    return font;
}

QComboBox* makeComboBox(QWidget* parent, const QStringList& choices) {
    auto* box = new QComboBox(parent);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(choices);
    box->setCurrentIndex(-1);
    box->setValidator(new UpperCaseValidator(box));
    return box;
}

} // namespace

CabrilloForm::CabrilloForm(Prompts& prompts, QWidget* parent)
    : QDialog(parent), m_prompts(prompts) {
    setWindowTitle(u"Export Cabrillo"_s);
    setMinimumSize(791, 471);

    auto* group = new QGroupBox(u" Cabrillo Header "_s, this);
    ContestComboBox = makeComboBox(group, contests);
    CallsignEdit = new QLineEdit(group);
    CallsignEdit->setMaxLength(16);
    CallsignEdit->setValidator(new UpperCaseValidator(CallsignEdit));
    CategoryOperatorEdit = makeComboBox(group, {u"SINGLE-OP"_s, u"MULTI-OP"_s, u"CHECKLOG"_s});
    CategoryTransmitterComboBox =
        makeComboBox(group, {u"ONE"_s, u"TWO"_s, u"LIMITED"_s, u"UNLIMITED"_s, u"SWL"_s});
    CategoryAssistedComboBox = makeComboBox(group, {u"ASSISTED"_s, u"NON-ASSISTED"_s});
    CategoryBandComboBox = makeComboBox(group, bands);
    CategoryPowerComboBox = makeComboBox(group, {u"HIGH"_s, u"LOW"_s, u"QRP"_s});
    CategoryModeComboBox = makeComboBox(group, {u"SSB"_s, u"CW"_s, u"RTTY"_s, u"MIXED"_s});
    CategoryStationComboBox =
        makeComboBox(group, {u"FIXED"_s, u"MOBILE"_s, u"PORTABLE"_s, u"ROVER"_s, u"EXPEDITION"_s,
                             u"HQ"_s, u"SCHOOL"_s});
    ClubEdit = new QLineEdit(group);
    NameEdit = new QLineEdit(group);
    AddressMemo = new QPlainTextEdit(group);
    AddressMemo->setLineWrapMode(QPlainTextEdit::NoWrap);

    auto* fields = new QFormLayout(group);
    const auto addRow = [group, fields](const QString& label, QWidget* field) {
        auto* l = new QLabel(label, group);
        l->setBuddy(field);
        fields->addRow(l, field);
    };
    addRow(u"Contest:"_s, ContestComboBox);
    addRow(u"Callsign:"_s, CallsignEdit);
    addRow(u"Operator:"_s, CategoryOperatorEdit);
    addRow(u"Transmitter:"_s, CategoryTransmitterComboBox);
    addRow(u"Assisted:"_s, CategoryAssistedComboBox);
    addRow(u"Band:"_s, CategoryBandComboBox);
    addRow(u"Power:"_s, CategoryPowerComboBox);
    addRow(u"Mode:"_s, CategoryModeComboBox);
    addRow(u"Station:"_s, CategoryStationComboBox);
    addRow(u"Club:"_s, ClubEdit);
    addRow(u"Name:"_s, NameEdit);
    addRow(u"Address:"_s, AddressMemo);

    Memo1 = new QsciScintilla(this);
    const QFont font = previewFont(*Memo1);
    Memo1->setLexer(new PreviewLexer(*this, font, Memo1));
    Memo1->setReadOnly(true);
    Memo1->setEdgeMode(QsciScintilla::EdgeNone);
    Memo1->setMarginsFont(font);
    Memo1->setMarginType(0, QsciScintilla::NumberMargin);
    Memo1->setMarginLineNumbers(0, true);
    Memo1->setMarginWidth(1, 0);
    Memo1->setMarginWidth(2, 0);
    setPreviewText(QString());

    CabrilloButton = new QPushButton(u"Preview"_s, this);
    OKButton = new QPushButton(u"&Save"_s, this);
    OKButton->setDefault(true);
    CancelButton = new QPushButton(u"&Cancel"_s, this);
    connect(CabrilloButton, &QPushButton::clicked, this, &CabrilloForm::CabrilloButtonClick);
    connect(OKButton, &QPushButton::clicked, this, &CabrilloForm::OKButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &CabrilloForm::CancelButtonClick);

    // The controls carry their names, so that they can be found by name.
    const std::pair<QWidget*, QString> named[]{
        {ContestComboBox, u"ContestComboBox"_s},
        {CallsignEdit, u"CallsignEdit"_s},
        {CategoryOperatorEdit, u"CategoryOperatorEdit"_s},
        {CategoryTransmitterComboBox, u"CategoryTransmitterComboBox"_s},
        {CategoryAssistedComboBox, u"CategoryAssistedComboBox"_s},
        {CategoryBandComboBox, u"CategoryBandComboBox"_s},
        {CategoryPowerComboBox, u"CategoryPowerComboBox"_s},
        {CategoryModeComboBox, u"CategoryModeComboBox"_s},
        {CategoryStationComboBox, u"CategoryStationComboBox"_s},
        {ClubEdit, u"ClubEdit"_s},
        {NameEdit, u"NameEdit"_s},
        {AddressMemo, u"AddressMemo"_s},
        {Memo1, u"Memo1"_s},
        {CabrilloButton, u"CabrilloButton"_s},
        {OKButton, u"OKButton"_s},
        {CancelButton, u"CancelButton"_s},
    };
    for (const auto& [widget, name] : named)
        widget->setObjectName(name);

    auto* top = new QHBoxLayout;
    top->addWidget(group);
    top->addWidget(Memo1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(CabrilloButton);
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);

    // At first wide enough for a whole QSO line (83 columns) beside the fields, with line
    // numbers up to 9999 and a vertical scroll bar, as far as the screen allows.
    using Sci = QsciScintillaBase;
    const long numbers = Memo1->SendScintilla(Sci::SCI_TEXTWIDTH, uintptr_t(Sci::STYLE_LINENUMBER),
                                              QByteArray(5, '0').constData());
    const long qsoLine = Memo1->SendScintilla(
        Sci::SCI_TEXTWIDTH, uintptr_t(PreviewLexer::NormalStyle), QByteArray(83, '0').constData());
    const int preview = int(numbers + qsoLine + Memo1->SendScintilla(Sci::SCI_GETMARGINLEFT) +
                            Memo1->SendScintilla(Sci::SCI_GETMARGINRIGHT)) +
                        style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2 * Memo1->frameWidth() +
                        2;
    const int others = layout->sizeHint().width() - Memo1->sizeHint().width();
    const int screenWidth = screen()->availableGeometry().width();
    resize(std::max(minimumWidth(), std::min(others + preview, screenWidth)), minimumHeight());
}

CabrilloForm::~CabrilloForm() = default;

void CabrilloForm::Initialize() {
    if (!ZELInterface)
        return;
    const CabrilloHeader& header = ZELInterface->cabrilloHeader;
    headerToFields(header);
    setAddressLines(addressLines() + header.Address);
    LoadFileHeader();
}

void CabrilloForm::Memo1SpecialLineColors(int Line, bool& Special, QColor& FG, QColor& BG) const {
    Q_UNUSED(BG);
    if (Line < 1 || Line > Memo1->lines())
        return;
    if (!Memo1->text(Line - 1).contains(u"QSO: "_s)) {
        FG = HeaderLineColor;
        Special = true;
    }
}

void CabrilloForm::LoadFileHeader() {
    if (!QFileInfo::exists(Filename))
        return;
    QStringList fileLines;
    try {
        fileLines = logtext::read(Filename).lines;
    } catch (const FileError& e) {
        m_prompts.error(e.message());
        return;
    }
    // The file's values go over the fields: read them through a header that holds the fields'
    // values, then show the result. The file's address lines replace the address field.
    CabrilloHeader header;
    fieldsToHeader(header);
    LoadCabrilloFileHeader(fileLines, header);
    headerToFields(header);
    setAddressLines(header.Address);
    BuildPreview();
}

void CabrilloForm::BuildPreview() {
    if (!ZELInterface)
        return;
    BusyCursor busy;
    fieldsToHeader(ZELInterface->cabrilloHeader);
    CreateCabrillo(*ZELInterface);
    setPreviewText(ZELInterface->Cabrillo.join(u'\n'));
}

void CabrilloForm::CabrilloButtonClick() {
    BuildPreview();
    OKButton->setFocus();
}

void CabrilloForm::OKButtonClick() {
    if (!ZELInterface) {
        accept();
        return;
    }
    // What is saved is always the log of the fields as they stand now, also when they were
    // edited after the last preview.
    fieldsToHeader(ZELInterface->cabrilloHeader);
    CreateCabrillo(*ZELInterface);
    bool saved = true;
    if (ZELInterface->CabrilloMade()) {
        try {
            saveExportLines(Filename, ZELInterface->Cabrillo);
        } catch (const FileError& e) {
            m_prompts.error(e.message());
            saved = false;
        }
    }
    ZELInterface->Cabrillo.clear();
    // After a failed write the dialog stays open, so that the operator can try again or cancel.
    if (saved)
        accept();
}

void CabrilloForm::CancelButtonClick() {
    if (ZELInterface)
        ZELInterface->Cabrillo.clear();
    QDialog::reject();
}

void CabrilloForm::reject() {
    CancelButtonClick();
}

QStringList CabrilloForm::addressLines() const {
    QStringList result = AddressMemo->toPlainText().split(u'\n');
    if (result.last().isEmpty())
        result.removeLast();
    return result;
}

void CabrilloForm::setAddressLines(const QStringList& lines) {
    AddressMemo->setPlainText(lines.join(u'\n'));
}

void CabrilloForm::fieldsToHeader(CabrilloHeader& header) const {
    header.Contest = ContestComboBox->currentText();
    header.Callsign = CallsignEdit->text();
    header.CategoryOperator = CategoryOperatorEdit->currentText();
    header.CategoryTransmitter = CategoryTransmitterComboBox->currentText();
    header.CategoryAssisted = CategoryAssistedComboBox->currentText();
    header.CategoryBand = CategoryBandComboBox->currentText();
    header.CategoryPower = CategoryPowerComboBox->currentText();
    header.CategoryMode = CategoryModeComboBox->currentText();
    header.CategoryStation = CategoryStationComboBox->currentText();
    header.Club = ClubEdit->text();
    header.Name = NameEdit->text();
    header.Address = addressLines();
}

// Every field but the address, which is appended to or replaced as the caller needs.
void CabrilloForm::headerToFields(const CabrilloHeader& header) {
    ContestComboBox->setCurrentText(header.Contest);
    CallsignEdit->setText(header.Callsign);
    CategoryOperatorEdit->setCurrentText(header.CategoryOperator);
    CategoryTransmitterComboBox->setCurrentText(header.CategoryTransmitter);
    CategoryAssistedComboBox->setCurrentText(header.CategoryAssisted);
    CategoryBandComboBox->setCurrentText(header.CategoryBand);
    CategoryPowerComboBox->setCurrentText(header.CategoryPower);
    CategoryModeComboBox->setCurrentText(header.CategoryMode);
    CategoryStationComboBox->setCurrentText(header.CategoryStation);
    ClubEdit->setText(header.Club);
    NameEdit->setText(header.Name);
}

void CabrilloForm::setPreviewText(const QString& text) {
    Memo1->setText(text);
    // Room for the line numbers and one digit more.
    Memo1->setMarginWidth(0, QString(QString::number(Memo1->lines()).size() + 1, u'0'));
}
