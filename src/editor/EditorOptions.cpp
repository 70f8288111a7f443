/*
 * Builds and runs the Editor Options dialog, where the operator picks the editor font and each log
 * element's colour and bold, italic and underline style while watching a read-only sample log. The
 * constructor copies the main highlighter's element attributes into the preview's own highlighter.
 * Every control then edits only that copy, through selectedAttribute and applyPreviewAttributes,
 * and only accept writes the font and attributes back. The element list, preview picking
 * (elementAt) and elementOf all rely on one shared order: the Element enum, the elements table and
 * the list rows. m_showing guards the controls while showElement loads them, so loading an element
 * never writes back into its attribute.
 */
#include "editor/EditorOptions.h"

#include "editor/EditorFont.h"
#include "editor/LogLexer.h"
#include "editor/TokenChecks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <Qsci/qsciscintilla.h>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

using Syn = LogHighlighter;
using Sci = QsciScintillaBase;

// Bounds for the size box's validator and for fontChanged; a size outside 1..200 is ignored.
constexpr int MinFontSize = 1;
constexpr int MaxFontSize = 200;

// Only colours and style move; fields such as defaultForeground and defaultStyle keep the values
// they have in `to`, which restoreDefaults depends on.
void copyLook(const HighlighterAttributes& from, HighlighterAttributes& to) {
    to.foreground = from.foreground;
    to.background = from.background;
    to.style = from.style;
}

// A 20 by 12 pixel icon filled with the colour. The grey frame is drawn on a rect one pixel
// smaller each way, because a one-pixel pen's rectangle covers one pixel more than its width and
// height.
QIcon swatch(const QColor& colour) {
    QPixmap pixmap(20, 12);
    pixmap.fill(colour);
    QPainter painter(&pixmap);
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    return QIcon(pixmap);
}

// Two invalid colours count as the same, which lets the Default entry match an attribute without a
// colour; valid colours match on rgb() alone, so alpha plays no part.
bool sameColour(const QColor& a, const QColor& b) {
    return a.isValid() == b.isValid() && (!a.isValid() || a.rgb() == b.rgb());
}

} // namespace

// Called by accept after the elements are copied to the main highlighter, so each invalid
// attribute takes the look just chosen for its valid partner.
void copyValidToInvalidAttributes(LogHighlighter& highlighter) {
    const auto follow = [&highlighter](Syn::AttributeIndex valid, Syn::AttributeIndex invalid) {
        highlighter.attribute(invalid).foreground = highlighter.attribute(valid).foreground;
        highlighter.attribute(invalid).style = highlighter.attribute(valid).style;
    };
    follow(Syn::AttributeIndex::Call, Syn::AttributeIndex::InvalidCall);
    follow(Syn::AttributeIndex::Date, Syn::AttributeIndex::InvalidDate);
    follow(Syn::AttributeIndex::Header, Syn::AttributeIndex::InvalidHeader);
    follow(Syn::AttributeIndex::Time, Syn::AttributeIndex::InvalidTime);
}

// --- Tables ----------------------------------------------------------------------------------

const std::array<EditorElement, EditorOptionsForm::ElementCount>& EditorOptionsForm::elements() {
    // Row order here must match the Element enum, because elementOf indexes this array by the
    // enum's value and the list widget is filled from it; "Report etc." maps to the Identifier
    // attribute.
    static constexpr std::array<EditorElement, ElementCount> elements{{
        {"Remarks", Syn::AttributeIndex::Remarks, "Remarks"},
        {"Header", Syn::AttributeIndex::Header, "Header"},
        {"Date", Syn::AttributeIndex::Date, "Date"},
        {"Band", Syn::AttributeIndex::Band, "Band"},
        {"Frequency", Syn::AttributeIndex::Frequency, "Frequency"},
        {"Mode", Syn::AttributeIndex::Mode, "Mode"},
        {"Time", Syn::AttributeIndex::Time, "Time"},
        {"Call", Syn::AttributeIndex::Call, "Call"},
        {"Report etc.", Syn::AttributeIndex::Identifier, "Identifier"},
        {"QSO Comment", Syn::AttributeIndex::Comment, "Comment"},
        {"Name", Syn::AttributeIndex::Name, "Name"},
        {"Grid Square", Syn::AttributeIndex::Grid, "Grid"},
        {"QSL Message", Syn::AttributeIndex::QSLMessage, "QSLMessage"},
        {"References", Syn::AttributeIndex::Reference, "Reference"},
    }};
    return elements;
}

const std::array<NamedColour, EditorOptionsForm::ColourCount>& EditorOptionsForm::namedColours() {
    // Entries fill colour box rows 0 to ColourCount-1 in this order, each with its QColor as item
    // data; row ColourCount is kept for a colour outside this palette (see showColour).
    static constexpr std::array<NamedColour, ColourCount> colours{{
        {"Black", 0x000000},
        {"Brown", 0x993300},
        {"Olive Green", 0x333300},
        {"Dark Green", 0x003300},
        {"Dark Teal", 0x003366},
        {"Dark Blue", 0x000080},
        {"Indigo", 0x333399},
        {"Gray-80%", 0x333333},
        {"Dark Red", 0x800000},
        {"Orange", 0xFF6600},
        {"Dark Yellow", 0x808000},
        {"Green", 0x008000},
        {"Teal", 0x008080},
        {"Blue", 0x0000FF},
        {"Blue-Gray", 0x666699},
        {"Gray-50%", 0x808080},
        {"Red", 0xFF0000},
        {"Light Orange", 0xFF9900},
        {"Lime", 0x99CC00},
        {"Sea Green", 0x339966},
        {"Aqua", 0x33CCCC},
        {"Light Blue", 0x3366FF},
        {"Violet", 0x800080},
        {"Gray-40%", 0x999999},
        {"Pink", 0xFF00FF},
        {"Gold", 0xFFCC00},
        {"Yellow", 0xFFFF00},
        {"Bright Green", 0x00FF00},
        {"Torquoise", 0x00FFFF},
        {"Sky Blue", 0x00CCFF},
        {"Plum", 0x993366},
        {"Gray-20%", 0xCCCCCC},
        {"Rose", 0xFF99CC},
        {"Tan", 0xFFCC99},
        {"Light Yellow", 0xFFFF99},
        {"Light Green", 0xCCFFCC},
        {"Light Torquoise", 0xCCFFFF},
        {"Pale Blue", 0x99CCFF},
        {"Lavender", 0xCC99FF},
        {"White", 0xFFFFFF},
    }};
    return colours;
}

const QStringList& EditorOptionsForm::previewLines() {
    // elementAt's column ranges are counted on these exact strings, so editing a line means
    // redoing its ranges there; fitPreviewHeight sizes the preview by the number of lines.
    static const QStringList lines{
        u"{ Remarks }"_s,
        u"MYCALL WB9ZZZ"_s,
        u"DATE 2017-12-31"_s,
        u"20m 14.025 CW"_s,
        u"2301 1X0ZZ 589 569 <QSO comment> @Tilko #JN58te [QSL Message] DLFF-0001"_s,
    };
    return lines;
}

EditorOptionsForm::Element EditorOptionsForm::elementAt(int line, int column, Element current) {
    const auto in = [column](int from, int to) { return column >= from && column <= to; };
    switch (line) {
    case 1:
        return Element::Remarks;
    case 2:
        return Element::Header;
    case 3:
        return Element::Date;
    case 4:
        if (in(1, 4))
            return Element::Band;
        if (in(5, 10))
            return Element::Frequency;
        if (in(12, 13))
            return Element::Mode;
        return current;
    case 5:
        if (in(1, 5))
            return Element::Time;
        if (in(6, 11))
            return Element::Call;
        if (in(12, 19))
            return Element::Report;
        if (in(20, 33))
            return Element::Comment;
        if (in(34, 39))
            return Element::Name;
        if (in(41, 47))
            return Element::Grid;
        if (in(49, 61))
            return Element::QSLMessage;
        return Element::References;
    default:
        return current;
    }
}

// --- The dialog ------------------------------------------------------------------------------

EditorOptionsForm::EditorOptionsForm(LogHighlighter& mainHighlighter, QFont& editorFont,
                                     const QStringList& bands, const QStringList& modes,
                                     QWidget* parent)
    : QDialog(parent), m_mainHighlighter(mainHighlighter), m_editorFont(editorFont) {
    setWindowTitle(u"Editor Options"_s);
    // pointSize() is not positive when the font's size is set in pixels; the default of 10 then
    // stays.
    if (editorFont.pointSize() > 0)
        m_fontPointSize = editorFont.pointSize();
    // buildWidgets creates m_preview, which buildPreview configures, so this order is required.
    buildWidgets();
    buildPreview(bands, modes);

    // The controls are filled before any connect below, so none of this setup fires fontChanged or
    // the style and colour handlers.
    fillFontNames(editorFont.family());
    m_fontSize->setCurrentText(QString::number(m_fontPointSize));
    // The preview's highlighter starts as a copy of the main one; all later edits stay in this
    // copy until accept.
    for (const EditorElement& e : elements())
        copyLook(mainHighlighter.attribute(e.attribute),
                 previewHighlighter().attribute(e.attribute));
    // The preview font keeps its other properties and takes the chosen family and size. Its line
    // height may change with it, so the preview is resized.
    m_lexer->setEditorFont(chosenFont(m_lexer->editorFont()));
    fitPreviewHeight();

    connect(m_elements, &QListWidget::currentRowChanged, this, [this] { showElement(); });
    // Each style box passes a pointer to its own FontStyles member, so one handler serves all
    // three.
    connect(m_bold, &QCheckBox::toggled, this,
            [this](bool on) { styleToggled(&FontStyles::bold, on); });
    connect(m_italic, &QCheckBox::toggled, this,
            [this](bool on) { styleToggled(&FontStyles::italic, on); });
    connect(m_underline, &QCheckBox::toggled, this,
            [this](bool on) { styleToggled(&FontStyles::underline, on); });
    connect(m_colour, &QComboBox::currentIndexChanged, this, &EditorOptionsForm::colourChosen);
    connect(m_fontName, &QComboBox::currentTextChanged, this, [this] { fontChanged(); });
    connect(m_fontSize, &QComboBox::currentTextChanged, this, [this] { fontChanged(); });
    // Refilling keeps the current name, even one that is not fixed-pitch.
    connect(m_fixedPitchOnly, &QCheckBox::toggled, this,
            [this] { fillFontNames(m_fontName->currentText()); });
    connect(m_ok, &QPushButton::clicked, this, &EditorOptionsForm::accept);
    connect(m_cancel, &QPushButton::clicked, this, &EditorOptionsForm::reject);
    connect(m_defaults, &QPushButton::clicked, this, &EditorOptionsForm::restoreDefaults);

    // The explicit showElement loads the controls even when row 0 was already current and no
    // signal arrives.
    m_elements->setCurrentRow(0);
    showElement();
    resize(671, 386);
}

bool EditorOptionsForm::edit(QWidget* parent, LogHighlighter& mainHighlighter, QFont& editorFont,
                             const QStringList& bands, const QStringList& modes) {
    // The dialog lives on the stack for the modal run; accept has already written to the
    // references when exec returns.
    EditorOptionsForm form(mainHighlighter, editorFont, bands, modes, parent);
    return form.exec() == QDialog::Accepted;
}

void EditorOptionsForm::buildWidgets() {
    // Widgets are made without a parent. The layouts set on the group boxes and on this dialog
    // reparent them, so the dialog ends up owning them all.
    m_elements = new QListWidget;
    for (const EditorElement& e : elements())
        m_elements->addItem(QString::fromLatin1(e.caption));
    m_elements->setSelectionMode(QAbstractItemView::SingleSelection);
    // All elements in view, without scrolling.
    m_elements->setMinimumHeight(ElementCount * m_elements->sizeHintForRow(0) +
                                 2 * m_elements->frameWidth());

    m_bold = new QCheckBox(u"&Bold"_s);
    m_italic = new QCheckBox(u"&Italic"_s);
    m_underline = new QCheckBox(u"&Underline"_s);
    m_colour = new QComboBox;
    // Each entry carries its QColor as item data, which colourChosen reads back.
    for (const NamedColour& c : namedColours())
        m_colour->addItem(swatch(QColor::fromRgb(c.rgb)), QString::fromLatin1(c.name),
                          QColor::fromRgb(c.rgb));
    m_colour->setMaxVisibleItems(20);

    m_fixedPitchOnly = new QCheckBox(u"Show fixed &pitch fonts only (recommended)"_s);
    // Starts checked, so fillFontNames first lists only fixed-pitch families.
    m_fixedPitchOnly->setChecked(true);
    m_fontName = new QComboBox;
    m_fontName->setMinimumContentsLength(16);
    m_fontSize = new QComboBox;
    // Editable so any size can be typed. NoInsert keeps typed sizes out of the list, and the
    // validator, owned by the box, refuses text beyond the range.
    m_fontSize->setEditable(true);
    m_fontSize->setInsertPolicy(QComboBox::NoInsert);
    m_fontSize->setValidator(new QIntValidator(MinFontSize, MaxFontSize, m_fontSize));
    for (int size : QFontDatabase::standardSizes())
        m_fontSize->addItem(QString::number(size));

    m_ok = new QPushButton(u"&OK"_s);
    m_ok->setDefault(true);
    m_cancel = new QPushButton(u"&Cancel"_s);
    m_defaults = new QPushButton(u"Defaults"_s);

    m_preview = new QsciScintilla;

    // Preview across the top.
    auto* previewBox = new QGroupBox(u"Preview"_s);
    auto* previewLayout = new QVBoxLayout(previewBox);
    previewLayout->addWidget(m_preview);

    // Element list with its attributes on the left.
    auto* attributesBox = new QGroupBox(u" Text Attributes "_s);
    auto* attributesLayout = new QVBoxLayout(attributesBox);
    attributesLayout->addWidget(m_bold);
    attributesLayout->addWidget(m_italic);
    attributesLayout->addWidget(m_underline);
    auto* colourLabel = new QLabel(u"Text Colo&r:"_s);
    colourLabel->setBuddy(m_colour);
    auto* elementSide = new QVBoxLayout;
    elementSide->addWidget(attributesBox);
    elementSide->addWidget(colourLabel);
    elementSide->addWidget(m_colour);
    elementSide->addStretch(1);
    auto* highlightBox = new QGroupBox(u" Syntax Highlight "_s);
    auto* highlightLayout = new QHBoxLayout(highlightBox);
    highlightLayout->addWidget(m_elements, 1);
    highlightLayout->addLayout(elementSide);

    // Font and the buttons on the right.
    auto* fontBox = new QGroupBox(u" Text Editor Font "_s);
    auto* fontLayout = new QGridLayout(fontBox);
    auto* fontLabel = new QLabel(u"&Font:"_s);
    fontLabel->setBuddy(m_fontName);
    auto* sizeLabel = new QLabel(u"&Size:"_s);
    sizeLabel->setBuddy(m_fontSize);
    fontLayout->addWidget(m_fixedPitchOnly, 0, 0, 1, 2);
    fontLayout->addWidget(fontLabel, 1, 0);
    fontLayout->addWidget(m_fontName, 1, 1);
    fontLayout->addWidget(sizeLabel, 2, 0);
    fontLayout->addWidget(m_fontSize, 2, 1, Qt::AlignLeft);
    fontLayout->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_defaults);
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* rightSide = new QVBoxLayout;
    rightSide->addWidget(fontBox);
    rightSide->addStretch(1);
    rightSide->addLayout(buttons);

    // The preview is on top, with the highlight group and the font column below it. The lower row
    // takes the stretch, so extra dialog height goes there while the preview keeps the fixed
    // height fitPreviewHeight gives it.
    auto* lower = new QHBoxLayout;
    lower->addWidget(highlightBox, 1);
    lower->addLayout(rightSide);
    auto* root = new QVBoxLayout(this);
    root->addWidget(previewBox);
    root->addLayout(lower, 1);
}

void EditorOptionsForm::buildPreview(const QStringList& bands, const QStringList& modes) {
    m_preview->setUtf8(true);
    // The lexer is parented to the preview; its highlighter is the one previewHighlighter returns.
    m_lexer = new LogLexer(m_preview);
    bindPreviewCheckingEvents(m_lexer->highlighter());
    m_preview->setLexer(m_lexer);
    m_lexer->setBandsAndModes(bands, modes);
    m_preview->setText(previewLines().join(u'\n'));
    // The preview is read-only, yet it still takes clicks and a caret, which the event filters
    // turn into element picks.
    m_preview->setReadOnly(true);
    m_preview->setWrapMode(QsciScintilla::WrapNone);
    // Line numbers in the first margin, room for three digits; the symbol margin is hidden.
    constexpr int numberMargin = 0;
    constexpr int symbolMargin = 1;
    m_preview->setMarginType(numberMargin, QsciScintilla::NumberMargin);
    m_preview->setMarginLineNumbers(numberMargin, true);
    m_preview->setMarginWidth(numberMargin, u"000"_s);
    m_preview->setMarginWidth(symbolMargin, 0);
    // A horizontal scroll bar only when a line does not fit.
    m_preview->SendScintilla(Sci::SCI_SETSCROLLWIDTH, 1L);
    m_preview->SendScintilla(Sci::SCI_SETSCROLLWIDTHTRACKING, 1L);
    // Tab moves past the preview; a click still gives it the caret.
    m_preview->setFocusPolicy(Qt::ClickFocus);
    // Keys reach the editor widget and mouse releases reach its viewport, so both are filtered;
    // eventFilter tells them apart.
    m_preview->installEventFilter(this);
    m_preview->viewport()->installEventFilter(this);
}

LogHighlighter& EditorOptionsForm::previewHighlighter() {
    return m_lexer->highlighter();
}

// Fills the font list (fixed-pitch fonts only while the box says so), always offering the
// default font's family, which stands for the editor's monospaced font where it is not
// installed, and `keep`.
void EditorOptionsForm::fillFontNames(const QString& keep) {
    // Private families are left out. The default family and `keep` are appended only when not
    // already listed (compared without case), and an empty `keep` is not added.
    QStringList names;
    const bool fixedOnly = m_fixedPitchOnly->isChecked();
    for (const QString& family : QFontDatabase::families()) {
        if (QFontDatabase::isPrivateFamily(family))
            continue;
        if (!fixedOnly || QFontDatabase::isFixedPitch(family))
            names << family;
    }
    for (const QString& extra : {defaultEditorFont().family(), keep}) {
        if (!extra.isEmpty() && !names.contains(extra, Qt::CaseInsensitive))
            names << extra;
    }
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    // The blocker keeps clear and addItems from firing fontChanged with a passing name, so the
    // size and preview stay as they were.
    const QSignalBlocker blocker(m_fontName);
    m_fontName->clear();
    m_fontName->addItems(names);
    // findText gives -1 when `keep` is empty, and the list then falls back to its first name.
    m_fontName->setCurrentIndex(std::max(0, m_fontName->findText(keep, Qt::MatchFixedString)));
}

void EditorOptionsForm::setFontName(const QString& name) {
    // A missing name is added by refilling the list with it as `keep`.
    if (m_fontName->findText(name, Qt::MatchFixedString) < 0)
        fillFontNames(name);
    m_fontName->setCurrentIndex(m_fontName->findText(name, Qt::MatchFixedString));
}

QFont EditorOptionsForm::chosenFont(const QFont& base) const {
    // Starting from `base` keeps its other properties, such as weight; only the family, size and
    // style hint are set.
    QFont font = base;
    font.setFamily(m_fontName->currentText());
    font.setPointSize(m_fontPointSize);
    // A name that is not installed falls back to a fixed-pitch font.
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

void EditorOptionsForm::fontChanged() {
    // A size text that is not a whole number in range keeps the last good size.
    bool ok = false;
    // For example, " 12 " gives 12, while "0", "250" or an empty box leaves m_fontPointSize
    // unchanged; the family is still applied either way.
    const int size = m_fontSize->currentText().trimmed().toInt(&ok);
    if (ok && size >= MinFontSize && size <= MaxFontSize)
        m_fontPointSize = size;
    m_lexer->setEditorFont(chosenFont(m_lexer->editorFont()));
    fitPreviewHeight();
}

// The preview is as high as the sample log in its font, with room for a horizontal scroll bar.
// The dialog grows and shrinks with it, keeping any height the operator added besides.
void EditorOptionsForm::fitPreviewHeight() {
    const int lineHeight = int(m_preview->SendScintilla(Sci::SCI_TEXTHEIGHT, 0L));
    const int scrollBar = m_preview->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // `extra` is the height beyond the layout's minimum before the change, and it is kept when the
    // dialog is resized.
    const int extra = std::max(0, height() - layout()->totalMinimumSize().height());
    // Example: five lines of 16 pixels, a 17-pixel scroll bar and a 1-pixel frame give 5*16+17+2+2
    // = 101 pixels.
    m_preview->setFixedHeight(int(previewLines().size()) * lineHeight + scrollBar +
                              2 * m_preview->frameWidth() + 2);
    // The layouts take the new height in now, inside out, so that the dialog's least height
    // follows at once.
    for (QWidget* w = m_preview->parentWidget(); w; w = w == this ? nullptr : w->parentWidget()) {
        // The walk ends with this dialog's own layout: once w is this, the next step yields
        // nullptr.
        if (w->layout())
            w->layout()->activate();
    }
    // The width stays; the height becomes the new minimum plus the kept extra.
    resize(width(), layout()->totalMinimumSize().height() + extra);
}

EditorOptionsForm::Element EditorOptionsForm::selectedElement() const {
    // With no current row (-1), the clamp yields Remarks.
    return fromUnderlying<Element>(std::clamp(m_elements->currentRow(), 0, ElementCount - 1));
}

void EditorOptionsForm::selectElement(Element element) {
    const int row = toUnderlying(element);
    // setCurrentRow with the current row emits nothing, so the controls are refreshed directly.
    if (row == m_elements->currentRow())
        showElement();
    else
        m_elements->setCurrentRow(row); // shows it
}

const EditorElement& EditorOptionsForm::elementOf(Element element) {
    // Relies on elements() following the enum order.
    return elements()[std::size_t(toUnderlying(element))];
}

HighlighterAttributes& EditorOptionsForm::selectedAttribute() {
    return previewHighlighter().attribute(elementOf(selectedElement()).attribute);
}

void EditorOptionsForm::showElement() {
    const HighlighterAttributes& a = selectedAttribute();
    // Setting the boxes emits toggled and currentIndexChanged; while m_showing is set,
    // styleToggled and colourChosen return at once instead of writing back.
    m_showing = true;
    m_bold->setChecked(a.style.bold);
    m_italic->setChecked(a.style.italic);
    m_underline->setChecked(a.style.underline);
    showColour(a.foreground);
    m_showing = false;
}

// Shows a colour in the picker; a colour outside the palette gets an entry of its own after the
// named ones, for as long as it is shown.
void EditorOptionsForm::showColour(const QColor& colour) {
    // The palette is searched first, with sameColour, so an invalid colour never matches a named
    // one.
    int index = -1;
    for (int i = 0; i < ColourCount; ++i) {
        if (sameColour(QColor::fromRgb(namedColours()[std::size_t(i)].rgb), colour)) {
            index = i;
            break;
        }
    }
    if (index < 0) {
        // An attribute with no colour shows "Default" with no icon; any other colour shows its
        // upper-case hex name and swatch. The extra row is reused rather than added a second time.
        const QString text = colour.isValid() ? colour.name().toUpper() : u"Default"_s;
        if (m_colour->count() == ColourCount)
            m_colour->addItem(QString());
        m_colour->setItemText(ColourCount, text);
        m_colour->setItemIcon(ColourCount, colour.isValid() ? swatch(colour) : QIcon());
        m_colour->setItemData(ColourCount, colour);
        index = ColourCount;
    }
    m_colour->setCurrentIndex(index);
    // Moving to a named colour drops the extra row.
    if (index < ColourCount && m_colour->count() > ColourCount)
        m_colour->removeItem(ColourCount);
}

// A check box sets or clears its own style bit only.
void EditorOptionsForm::styleToggled(bool FontStyles::*bit, bool on) {
    if (m_showing)
        return;
    // Only the selected element's copy in the preview highlighter changes; the main highlighter
    // changes only in accept.
    selectedAttribute().style.*bit = on;
    applyPreviewAttributes();
}

void EditorOptionsForm::colourChosen(int index) {
    // index is -1 while the box is empty. The Default row's item data is an invalid QColor, which
    // clears the foreground.
    if (m_showing || index < 0)
        return;
    selectedAttribute().foreground = m_colour->itemData(index).value<QColor>();
    applyPreviewAttributes();
    // A named colour replaces one from outside the palette for good.
    if (index < ColourCount && m_colour->count() > ColourCount) {
        // Blocked so that the removal does not re-enter this handler.
        const QSignalBlocker blocker(m_colour);
        m_colour->removeItem(ColourCount);
    }
}

void EditorOptionsForm::applyPreviewAttributes() {
    m_lexer->applyAttributes();
}

void EditorOptionsForm::restoreDefaults() {
    {
        // Both boxes are blocked, so the two changes lead to a single fontChanged call after the
        // block.
        const QSignalBlocker nameBlocker(m_fontName);
        const QSignalBlocker sizeBlocker(m_fontSize);
        const QFont defaults = defaultEditorFont();
        setFontName(defaults.family());
        m_fontSize->setCurrentText(QString::number(defaults.pointSize()));
    }
    fontChanged();
    // The built-in colours and styles; backgrounds stay as they are. Grid squares come out
    // plain, unlike the highlighter's own start (bold).
    for (const EditorElement& e : elements()) {
        HighlighterAttributes& a = previewHighlighter().attribute(e.attribute);
        // copyLook never touches defaultForeground and defaultStyle, so they still hold the
        // preview highlighter's own starting values.
        a.foreground = a.defaultForeground;
        a.style = e.attribute == Syn::AttributeIndex::Grid ? FontStyles{} : a.defaultStyle;
    }
    applyPreviewAttributes();
    // The controls follow at once, so that they never show what the element no longer has.
    showElement();
}

void EditorOptionsForm::accept() {
    // Built on the current editor font, so only its family, size and style hint change.
    m_editorFont = chosenFont(m_editorFont);
    for (const EditorElement& e : elements())
        copyLook(previewHighlighter().attribute(e.attribute),
                 m_mainHighlighter.attribute(e.attribute));
    // Must follow the copy above, so the invalid attributes follow the new looks.
    copyValidToInvalidAttributes(m_mainHighlighter);
    // QDialog::accept closes with Accepted, which edit returns as true.
    QDialog::accept();
}

// --- Picking an element in the preview -------------------------------------------------------

void EditorOptionsForm::pickElementAt(const QPoint& viewportPos) {
    // Every message goes to the preview's Scintilla, with 0 for unused arguments.
    const auto sci = [this](unsigned int message, unsigned long w = 0, long l = 0) {
        return m_preview->SendScintilla(message, w, l);
    };
    const long x = viewportPos.x();
    const long y = viewportPos.y();
    // The character whose cell holds the point (not the nearest caret place).
    const long pos = sci(Sci::SCI_CHARPOSITIONFROMPOINT, static_cast<unsigned long>(x), y);
    const long lineIndex = sci(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(pos));
    const long start = sci(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(lineIndex));
    // The line's top and height show whether the point is really on it or in the empty area below
    // the text.
    const long top = sci(Sci::SCI_POINTYFROMPOSITION, 0, start);
    const long height = sci(Sci::SCI_TEXTHEIGHT, static_cast<unsigned long>(lineIndex));
    // Below the last line there is no line; left of the text is column 0.
    const int line = (y >= top && y < top + height) ? int(lineIndex) + 1 : 0;
    int column = 0;
    if (x >= sci(Sci::SCI_POINTXFROMPOSITION, 0, start))
        column = int(sci(Sci::SCI_COUNTCHARACTERS, static_cast<unsigned long>(start), pos)) + 1;
    // Where no element is bound to the place, the selected one stays.
    selectElement(elementAt(line, column, selectedElement()));
}

void EditorOptionsForm::pickElementAtCaret() {
    int line = 0;
    int index = 0;
    // getCursorPosition counts from 0, while elementAt counts from 1.
    m_preview->getCursorPosition(&line, &index);
    selectElement(elementAt(line + 1, index + 1, selectedElement()));
}

bool EditorOptionsForm::eventFilter(QObject* watched, QEvent* event) {
    // Release events come after the press, so the caret read for a key release is already the new
    // one.
    if (watched == m_preview->viewport() && event->type() == QEvent::MouseButtonRelease)
        pickElementAt(static_cast<QMouseEvent*>(event)->position().toPoint());
    else if (watched == m_preview && event->type() == QEvent::KeyRelease)
        pickElementAtCaret();
    // Events are never consumed; the preview handles them as usual.
    return QDialog::eventFilter(watched, event);
}
