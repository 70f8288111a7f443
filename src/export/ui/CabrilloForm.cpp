/*
 * A dialog that edits the Cabrillo header, shows the log it yields, and writes it to the file it
 * was given. The constructor builds, names and lays out the widgets, then fills the fields from
 * the passed header. If the target file exists, that file's header values are then laid over the
 * fields. Preview and Save both copy the fields into m_header and rebuild the lines with
 * cabrilloLines. The preview's lexer asks isHeaderLine for each line's colour, and after a save
 * the Cabrillo format's notes function reports the QSOs left out.
 */
#include "export/ui/CabrilloForm.h"

#include "core/FileError.h"
#include "core/LogTextFile.h"
#include "core/Prompts.h"
#include "core/TextUtil.h"
#include "export/CabrilloExport.h"
#include "export/ExportFormats.h"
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

// The contest box is editable, so a contest missing from this list can still be typed.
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

// Category band choices in the spelling the header lines use; ALL and LIGHT stand beside the band
// names.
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

    // The lexer is owned by the preview, a child of the form, so the form it refers to outlives
    // it.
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

    // Scintilla asks for a range of positions. Styling widens it to whole lines, from the start of
    // start's line through end's line, because a line's style depends only on its own text.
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
            // The last line has no following line start, so it ends at the document length.
            const long next = line + 1 < lineCount
                                  ? ed->SendScintilla(Sci::SCI_POSITIONFROMLINE, line + 1)
                                  : length;
            // Each line gets one style for all its positions, its line break included. Scintilla
            // counts lines from 0 and isHeaderLine from 1, hence the +1.
            setStyling(int(next - pos),
                       m_form.isHeaderLine(int(line) + 1) ? HeaderLineStyle : NormalStyle);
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
    // With 72 points per inch, a 96 dpi screen gives 13 × 72 / 96 = 9.75 points.
    font.setPointSizeF(13.0 * 72.0 / widget.logicalDpiY()); // 13 pixels
    return font;
}

QComboBox* makeComboBox(QWidget* parent, const QStringList& choices) {
    auto* box = new QComboBox(parent);
    // NoInsert keeps typed text as the current text without adding it to the list. Index -1 starts
    // with an empty text, so a header value never set stays empty.
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(choices);
    box->setCurrentIndex(-1);
    box->setValidator(new UpperCaseValidator(box));
    return box;
}

} // namespace

// The fields must exist before headerToFields fills them. The file header is loaded last, so its
// values override those of the passed header.
CabrilloForm::CabrilloForm(Prompts& prompts, const QSOList& qsos, const CabrilloHeader& header,
                           const QString& fileName, QWidget* parent)
    : QDialog(parent), m_prompts(prompts), m_qsos(qsos), m_header(header), m_fileName(fileName) {
    setWindowTitle(u"Export Cabrillo"_s);
    setMinimumSize(791, 471);
    createFields();
    nameControls();
    layOut();

    headerToFields(m_header);
    setAddressLines(m_header.Address);
    loadFileHeader();
}

CabrilloForm::~CabrilloForm() = default;

void CabrilloForm::createFields() {
    auto* group = new QGroupBox(u" Cabrillo Header "_s, this);
    m_contest = makeComboBox(group, contests);
    m_callsign = new QLineEdit(group);
    m_callsign->setMaxLength(16);
    m_callsign->setValidator(new UpperCaseValidator(m_callsign));
    m_categoryOperator = makeComboBox(group, {u"SINGLE-OP"_s, u"MULTI-OP"_s, u"CHECKLOG"_s});
    m_categoryTransmitter =
        makeComboBox(group, {u"ONE"_s, u"TWO"_s, u"LIMITED"_s, u"UNLIMITED"_s, u"SWL"_s});
    m_categoryAssisted = makeComboBox(group, {u"ASSISTED"_s, u"NON-ASSISTED"_s});
    m_categoryBand = makeComboBox(group, bands);
    m_categoryPower = makeComboBox(group, {u"HIGH"_s, u"LOW"_s, u"QRP"_s});
    m_categoryMode = makeComboBox(group, {u"SSB"_s, u"CW"_s, u"RTTY"_s, u"MIXED"_s});
    m_categoryStation = makeComboBox(group, {u"FIXED"_s, u"MOBILE"_s, u"PORTABLE"_s, u"ROVER"_s,
                                             u"EXPEDITION"_s, u"HQ"_s, u"SCHOOL"_s});
    m_club = new QLineEdit(group);
    m_name = new QLineEdit(group);
    m_address = new QPlainTextEdit(group);
    // No wrapping, so the lines on screen are exactly the lines addressLines splits out.
    m_address->setLineWrapMode(QPlainTextEdit::NoWrap);

    auto* fields = new QFormLayout(group);
    const auto addRow = [group, fields](const QString& label, QWidget* field) {
        auto* l = new QLabel(label, group);
        l->setBuddy(field);
        fields->addRow(l, field);
    };
    addRow(u"Contest:"_s, m_contest);
    addRow(u"Callsign:"_s, m_callsign);
    addRow(u"Operator:"_s, m_categoryOperator);
    addRow(u"Transmitter:"_s, m_categoryTransmitter);
    addRow(u"Assisted:"_s, m_categoryAssisted);
    addRow(u"Band:"_s, m_categoryBand);
    addRow(u"Power:"_s, m_categoryPower);
    addRow(u"Mode:"_s, m_categoryMode);
    addRow(u"Station:"_s, m_categoryStation);
    addRow(u"Club:"_s, m_club);
    addRow(u"Name:"_s, m_name);
    addRow(u"Address:"_s, m_address);

    m_preview = new QsciScintilla(this);
    const QFont font = previewFont(*m_preview);
    m_preview->setLexer(new PreviewLexer(*this, font, m_preview));
    m_preview->setReadOnly(true);
    m_preview->setEdgeMode(QsciScintilla::EdgeNone);
    m_preview->setMarginsFont(font);
    // Margin 0 shows line numbers; margins 1 and 2 get zero width and vanish.
    m_preview->setMarginType(0, QsciScintilla::NumberMargin);
    m_preview->setMarginLineNumbers(0, true);
    m_preview->setMarginWidth(1, 0);
    m_preview->setMarginWidth(2, 0);
    // Even an empty text sets the number margin's width, so the layout below measures a sized
    // margin.
    setPreviewText(QString());

    m_previewButton = new QPushButton(u"Preview"_s, this);
    m_saveButton = new QPushButton(u"&Save"_s, this);
    // As the default button, Save answers Enter pressed in a line edit.
    m_saveButton->setDefault(true);
    m_cancelButton = new QPushButton(u"&Cancel"_s, this);
    connect(m_previewButton, &QPushButton::clicked, this, &CabrilloForm::preview);
    connect(m_saveButton, &QPushButton::clicked, this, &CabrilloForm::save);
    connect(m_cancelButton, &QPushButton::clicked, this, &CabrilloForm::reject);
}

// The controls carry their names, so that they can be found by name.
void CabrilloForm::nameControls() {
    const std::pair<QWidget*, QString> named[]{
        {m_contest, u"ContestComboBox"_s},
        {m_callsign, u"CallsignEdit"_s},
        {m_categoryOperator, u"CategoryOperatorEdit"_s},
        {m_categoryTransmitter, u"CategoryTransmitterComboBox"_s},
        {m_categoryAssisted, u"CategoryAssistedComboBox"_s},
        {m_categoryBand, u"CategoryBandComboBox"_s},
        {m_categoryPower, u"CategoryPowerComboBox"_s},
        {m_categoryMode, u"CategoryModeComboBox"_s},
        {m_categoryStation, u"CategoryStationComboBox"_s},
        {m_club, u"ClubEdit"_s},
        {m_name, u"NameEdit"_s},
        {m_address, u"AddressMemo"_s},
        {m_preview, u"preview"_s},
        {m_previewButton, u"CabrilloButton"_s},
        {m_saveButton, u"OKButton"_s},
        {m_cancelButton, u"CancelButton"_s},
    };
    for (const auto& [widget, name] : named)
        widget->setObjectName(name);
}

void CabrilloForm::layOut() {
    auto* top = new QHBoxLayout;
    // The group box is the fields' parent, reached here through the contest box.
    top->addWidget(m_contest->parentWidget());
    top->addWidget(m_preview, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_previewButton);
    buttons->addWidget(m_saveButton);
    buttons->addWidget(m_cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);

    // At first wide enough for a whole QSO line (83 columns) beside the fields, with line
    // numbers up to 9999 and a vertical scroll bar, as far as the screen allows.
    using Sci = QsciScintillaBase;
    // The width of five zeros in the line-number style: four digits for 9999 and one spare,
    // matching setPreviewText's margin rule.
    const long numbers = m_preview->SendScintilla(
        Sci::SCI_TEXTWIDTH, uintptr_t(Sci::STYLE_LINENUMBER), QByteArray(5, '0').constData());
    const long qsoLine = m_preview->SendScintilla(
        Sci::SCI_TEXTWIDTH, uintptr_t(PreviewLexer::NormalStyle), QByteArray(83, '0').constData());
    // The sum of the number margin, 83 columns of text, Scintilla's left and right text margins,
    // the scroll bar, the frame on both sides, and 2 pixels more.
    const int preview = int(numbers + qsoLine + m_preview->SendScintilla(Sci::SCI_GETMARGINLEFT) +
                            m_preview->SendScintilla(Sci::SCI_GETMARGINRIGHT)) +
                        style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                        2 * m_preview->frameWidth() + 2;
    // The rest of the dialog's width is the layout's hint minus the preview's own hint.
    const int others = layout->sizeHint().width() - m_preview->sizeHint().width();
    const int screenWidth = screen()->availableGeometry().width();
    // Clamped between the minimum and the screen width. Others 400 plus preview 700 on a
    // 1000-pixel screen gives min(1100, 1000) = 1000, then max(791, 1000) = 1000. The height
    // starts at the minimum.
    resize(std::max(minimumWidth(), std::min(others + preview, screenWidth)), minimumHeight());
}

bool CabrilloForm::isHeaderLine(int line) const {
    // Lines outside 1 to the preview's line count get the normal style. Any line without "QSO: "
    // counts as a header line, including the end line.
    if (line < 1 || line > m_preview->lines())
        return false;
    return !m_preview->text(line - 1).contains(u"QSO: "_s);
}

void CabrilloForm::loadFileHeader() {
    // With no file yet, the fields keep the values of the passed header.
    if (!QFileInfo::exists(m_fileName))
        return;
    QStringList fileLines;
    try {
        fileLines = logtext::read(m_fileName).lines;
    } catch (const FileError& e) {
        // After a read failure the fields stay as the passed header set them, and the preview
        // stays empty.
        m_prompts.error(e.message());
        return;
    }
    // The file's values go over the fields: read them through a header that holds the fields'
    // values, then show the result. The file's address lines replace the address field.
    CabrilloHeader header;
    // Because the header starts from the fields, an empty value in the file leaves the field's own
    // value.
    fieldsToHeader(header);
    loadCabrilloFileHeader(fileLines, header);
    headerToFields(header);
    setAddressLines(header.Address);
    // The preview is built here only when a file was read; otherwise it waits for the Preview
    // button.
    buildPreview();
}

QStringList CabrilloForm::linesFromFields() {
    // m_header always holds the fields of the last preview or save; reportLeftOutQSOs reads it.
    fieldsToHeader(m_header);
    return cabrilloLines(m_qsos, m_header);
}

void CabrilloForm::buildPreview() {
    BusyCursor busy;
    // Lines are joined with '\n' only; CR LF is added when the file is encoded.
    setPreviewText(linesFromFields().join(u'\n'));
}

void CabrilloForm::preview() {
    buildPreview();
    // Moving focus to Save lets Enter save right after a look at the preview.
    m_saveButton->setFocus();
}

void CabrilloForm::save() {
    // What is saved is always the log of the fields as they stand now, also when they were
    // edited after the last preview.
    const QStringList lines = linesFromFields();
    // An empty log writes nothing and leaves any existing file as it is, yet the dialog still
    // closes as accepted.
    if (!lines.isEmpty()) {
        try {
            saveExportLines(m_fileName, lines);
        } catch (const FileError& e) {
            // The dialog stays open, so that the operator can try again or cancel.
            m_prompts.error(e.message());
            return;
        }
        // The warning comes only after a successful write, before the dialog closes.
        reportLeftOutQSOs();
    }
    accept();
}

void CabrilloForm::reportLeftOutQSOs() {
    // Cabrillo has no words for some bands and modes; the operator must know before sending the
    // log that QSOs are missing from it.
    const StationInfo notUsed;
    // The notes take a StationInfo that the Cabrillo notes never read. m_header was just filled by
    // linesFromFields, so the notes judge the header that was saved.
    const QList<ExportNote> leftOut =
        exportFormat(ExportFormatId::Cabrillo).notes({m_qsos, notUsed, m_header});
    if (leftOut.isEmpty())
        return;
    // With 25 QSOs left out, the first 20 are listed, then "... and 5 more".
    constexpr qsizetype MaxListed = 20;
    QStringList text{
        u"The Cabrillo log is saved without %1 of the log's QSOs:"_s.arg(leftOut.size())};
    for (qsizetype i = 0; i < std::min(leftOut.size(), MaxListed); ++i)
        text << u"Line %1: %2"_s.arg(leftOut[i].line).arg(leftOut[i].text);
    if (leftOut.size() > MaxListed)
        text << u"... and %1 more"_s.arg(leftOut.size() - MaxListed);
    m_prompts.warning(text.join(u'\n'));
}

QStringList CabrilloForm::addressLines() const {
    QStringList result = m_address->toPlainText().split(u'\n');
    // A trailing line break would leave an empty last entry, which is dropped: "A\nB\n" gives two
    // lines. An empty field splits to one empty entry and so yields no address at all. Inner empty
    // lines stay.
    if (result.last().isEmpty())
        result.removeLast();
    return result;
}

void CabrilloForm::setAddressLines(const QStringList& lines) {
    m_address->setPlainText(lines.join(u'\n'));
}

void CabrilloForm::fieldsToHeader(CabrilloHeader& header) const {
    // On these editable boxes, currentText is the typed text as much as a chosen one.
    header.Contest = m_contest->currentText();
    header.Callsign = m_callsign->text();
    header.CategoryOperator = m_categoryOperator->currentText();
    header.CategoryTransmitter = m_categoryTransmitter->currentText();
    header.CategoryAssisted = m_categoryAssisted->currentText();
    header.CategoryBand = m_categoryBand->currentText();
    header.CategoryPower = m_categoryPower->currentText();
    header.CategoryMode = m_categoryMode->currentText();
    header.CategoryStation = m_categoryStation->currentText();
    header.Club = m_club->text();
    header.Name = m_name->text();
    header.Address = addressLines();
}

// Every field but the address, which is appended to or replaced as the caller needs.
void CabrilloForm::headerToFields(const CabrilloHeader& header) {
    // On an editable box, setCurrentText puts in any text, whether listed or not.
    m_contest->setCurrentText(header.Contest);
    m_callsign->setText(header.Callsign);
    m_categoryOperator->setCurrentText(header.CategoryOperator);
    m_categoryTransmitter->setCurrentText(header.CategoryTransmitter);
    m_categoryAssisted->setCurrentText(header.CategoryAssisted);
    m_categoryBand->setCurrentText(header.CategoryBand);
    m_categoryPower->setCurrentText(header.CategoryPower);
    m_categoryMode->setCurrentText(header.CategoryMode);
    m_categoryStation->setCurrentText(header.CategoryStation);
    m_club->setText(header.Club);
    m_name->setText(header.Name);
}

void CabrilloForm::setPreviewText(const QString& text) {
    m_preview->setText(text);
    // Room for the line numbers and one digit more.
    m_preview->setMarginWidth(0, QString(QString::number(m_preview->lines()).size() + 1, u'0'));
}
