#include "core/LogInterpreter.h"
#include "editor/EditorOptions.h"
#include "editor/LogLexer.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QTimer>
#include <Qsci/qsciscintilla.h>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;
using Sci = QsciScintillaBase;
using Syn = LogHighlighter;

namespace {

using enum EditorOptionsForm::Element;

struct Look {
    QColor Foreground;
    QColor Background;
    FontStyles Style;
    friend bool operator==(const Look&, const Look&) = default;
};

Look lookOf(const HighlighterAttributes& a) {
    return {a.Foreground, a.Background, a.Style};
}

QList<Look> looksOf(const LogHighlighter& syn) {
    QList<Look> looks;
    for (int i = 0; i < Syn::AttributeCount; ++i)
        looks << lookOf(syn.Attribute(i));
    return looks;
}

int attributeOf(int element) {
    return EditorOptionsForm::Elements()[std::size_t(element)].Attribute;
}

int paletteIndex(const char* name) {
    const auto& colours = EditorOptionsForm::NamedColours();
    for (std::size_t i = 0; i < colours.size(); ++i) {
        if (qstrcmp(colours[i].Name, name) == 0)
            return int(i);
    }
    return -1;
}

// The main window's side: its highlighter and editor font, and the interpreter's bands and
// modes for the preview.
struct MainSide {
    MainSide() { font.setStyleHint(QFont::TypeWriter); }

    std::unique_ptr<EditorOptionsForm> open() {
        auto form =
            std::make_unique<EditorOptionsForm>(syn, font, interpreter.Bands, interpreter.Modes);
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get()))
            qWarning("the dialog was not exposed");
        return form;
    }

    LogInterpreter interpreter;
    LogHighlighter syn;
    QFont font{u"Courier New"_s, 10};
};

// The preview's style at the first byte of `needle` in the sample log.
int previewStyleOf(EditorOptionsForm& form, const QString& needle) {
    QsciScintilla* preview = form.preview();
    preview->SendScintilla(Sci::SCI_COLOURISE, 0L, -1L);
    const QString text = preview->text();
    const qsizetype at = text.indexOf(needle);
    if (at < 0)
        return -1;
    return int(preview->SendScintilla(Sci::SCI_GETSTYLEAT,
                                      static_cast<unsigned long>(text.left(at).toUtf8().size())));
}

// The middle of a character of the sample log (the one at `offset` in `needle`, else the middle
// one), in the preview's viewport.
// With `rightEdge`, the point is at the right edge of that character.
QPoint pointOf(QsciScintilla* preview, const QString& needle, int offset = -1,
               bool rightEdge = false) {
    const QStringList lines = EditorOptionsForm::PreviewLines();
    for (int line = 0; line < lines.size(); ++line) {
        const qsizetype index = lines[line].indexOf(needle);
        if (index < 0)
            continue;
        const long pos = preview->positionFromLineIndex(
            line, int(index + (offset < 0 ? needle.size() / 2 : offset)));
        const long x = preview->SendScintilla(Sci::SCI_POINTXFROMPOSITION, 0L, pos);
        const long y = preview->SendScintilla(Sci::SCI_POINTYFROMPOSITION, 0L, pos);
        const long h =
            preview->SendScintilla(Sci::SCI_TEXTHEIGHT, static_cast<unsigned long>(line));
        const long next = preview->SendScintilla(Sci::SCI_POINTXFROMPOSITION, 0L, pos + 1);
        return QPoint(int(rightEdge ? next - 1 : x + 1), int(y + h / 2));
    }
    return {};
}

} // namespace

class EditorOptionsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void paletteHasFortyNamedColours();
    void everyDefaultColourIsInThePalette();
    void opensWithTheMainSettings();
    void previewColoursTheSampleLikeTheLog_data();
    void previewColoursTheSampleLikeTheLog();
    void okAppliesColourAndStyle_data();
    void okAppliesColourAndStyle();
    void okAppliesTheFont_data();
    void okAppliesTheFont();
    void dialogFollowsThePreviewHeight();
    void cancelAppliesNothing();
    void defaultsRestoreTheBuiltIns();
    void colourOutsideThePaletteIsShown();
    void namedColourReplacesAnOutsideOne();
    void fixedPitchFontsOnly();
    void clickInPreviewSelectsTheElement_data();
    void clickInPreviewSelectsTheElement();
    void clickOnTheSameElementShowsItAgain();
    void keyInPreviewSelectsTheElementAtTheCaret();
    void elementAtColumn_data();
    void elementAtColumn();
    void editRunsModally_data();
    void editRunsModally();
};

void EditorOptionsTest::paletteHasFortyNamedColours() {
    MainSide main;
    const auto form = main.open();
    const auto& colours = EditorOptionsForm::NamedColours();
    QComboBox* box = form->colourBox();
    QCOMPARE(box->count(), 40);
    QSet<QString> names;
    QSet<QRgb> values;
    for (int i = 0; i < box->count(); ++i) {
        QCOMPARE(box->itemText(i), QString::fromLatin1(colours[std::size_t(i)].Name));
        QCOMPARE(box->itemData(i).value<QColor>(), QColor::fromRgb(colours[std::size_t(i)].Rgb));
        names << box->itemText(i);
        values << colours[std::size_t(i)].Rgb;
    }
    QCOMPARE(names.size(), 40);
    QCOMPARE(values.size(), 40);
    QCOMPARE(box->itemText(0), u"Black"_s);
    QCOMPARE(box->itemText(9), u"Orange"_s);
    QCOMPARE(box->itemData(9).value<QColor>(), QColor(0xFF, 0x66, 0x00));
    QCOMPARE(box->itemText(28), u"Torquoise"_s);
    QCOMPARE(box->itemText(39), u"White"_s);
}

// Every element can show its start colour as a named colour.
void EditorOptionsTest::everyDefaultColourIsInThePalette() {
    const LogHighlighter syn;
    for (const EditorElement& e : EditorOptionsForm::Elements()) {
        const QColor colour = syn.Attribute(e.Attribute).Foreground;
        bool found = false;
        for (const NamedColour& c : EditorOptionsForm::NamedColours())
            found = found || QColor::fromRgb(c.Rgb) == colour;
        QVERIFY2(found, e.Caption);
    }
}

void EditorOptionsTest::opensWithTheMainSettings() {
    MainSide main;
    main.syn.RemarksAttri().Foreground = QColor(0x99, 0x33, 0x00); // Brown
    main.syn.RemarksAttri().Style = {true, false, true};
    main.font = QFont(u"DejaVu Sans Mono"_s, 13);
    const auto form = main.open();

    QCOMPARE(form->elementList()->count(), 14);
    QCOMPARE(form->elementList()->item(8)->text(), u"Report etc."_s);
    QCOMPARE(form->selectedElement(), int(elRemarks));
    QVERIFY(form->boldBox()->isChecked());
    QVERIFY(!form->italicBox()->isChecked());
    QVERIFY(form->underlineBox()->isChecked());
    QCOMPARE(form->colourBox()->currentText(), u"Brown"_s);
    QVERIFY(form->fixedPitchOnlyBox()->isChecked());
    QCOMPARE(form->fontNameBox()->currentText(), u"DejaVu Sans Mono"_s);
    QCOMPARE(form->fontSizeBox()->currentText(), u"13"_s);
    QCOMPARE(form->previewLexer()->editorFont().family(), u"DejaVu Sans Mono"_s);
    QCOMPARE(form->previewLexer()->editorFont().pointSize(), 13);
    QVERIFY(form->preview()->isReadOnly());
    QCOMPARE(form->preview()->text(), EditorOptionsForm::PreviewLines().join(u'\n'));
    QCOMPARE(lookOf(form->previewHighlighter().RemarksAttri()), lookOf(main.syn.RemarksAttri()));
}

// The preview knows the bands and modes and takes its dates and references as valid.
void EditorOptionsTest::previewColoursTheSampleLikeTheLog_data() {
    QTest::addColumn<QString>("needle");
    QTest::addColumn<int>("kind");
    QTest::addRow("remark") << u"Remarks"_s << int(tkRemarks);
    QTest::addRow("header") << u"MYCALL WB9ZZZ"_s << int(tkHeader);
    QTest::addRow("date") << u"DATE 2017-12-31"_s << int(tkDate);
    QTest::addRow("band") << u"20m"_s << int(tkBand);
    QTest::addRow("frequency") << u"14.025"_s << int(tkFrequency);
    QTest::addRow("mode") << u"CW"_s << int(tkMode);
    QTest::addRow("time") << u"2301"_s << int(tkTime);
    QTest::addRow("call") << u"1X0ZZ"_s << int(tkCall);
    QTest::addRow("report") << u"589"_s << int(tkUnknown);
    QTest::addRow("reference") << u"DLFF-0001"_s << int(tkWWFF);
}

void EditorOptionsTest::previewColoursTheSampleLikeTheLog() {
    QFETCH(QString, needle);
    QFETCH(int, kind);
    MainSide main;
    const auto form = main.open();
    QCOMPARE(previewStyleOf(*form, needle), LogLexer::styleOfKind(TokenKind(kind)));
}

void EditorOptionsTest::okAppliesColourAndStyle_data() {
    QTest::addColumn<int>("element");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<bool>("underline");
    QTest::addColumn<int>("invalid"); // the Invalid attribute that follows, or -1

    QTest::addRow("call") << int(elCall) << u"Plum"_s << false << true << true
                          << int(Syn::aiInvalidCall);
    QTest::addRow("date") << int(elDate) << u"Sea Green"_s << false << false << true
                          << int(Syn::aiInvalidDate);
    QTest::addRow("header") << int(elHeader) << u"Indigo"_s << true << true << false
                            << int(Syn::aiInvalidHeader);
    QTest::addRow("time") << int(elTime) << u"Brown"_s << true << false << false
                          << int(Syn::aiInvalidTime);
    QTest::addRow("report etc.") << int(elReport) << u"Dark Red"_s << true << false << false << -1;
    QTest::addRow("grid square") << int(elGrid) << u"Lime"_s << false << false << true << -1;
}

void EditorOptionsTest::okAppliesColourAndStyle() {
    QFETCH(int, element);
    QFETCH(QString, colour);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(bool, underline);
    QFETCH(int, invalid);

    MainSide main;
    const QList<Look> before = looksOf(main.syn);
    const auto form = main.open();
    form->selectElement(element);
    form->colourBox()->setCurrentIndex(form->colourBox()->findText(colour));
    form->boldBox()->setChecked(bold);
    form->italicBox()->setChecked(italic);
    form->underlineBox()->setChecked(underline);

    // The preview shows it at once; the main highlighter waits for OK.
    const int attribute = attributeOf(element);
    const int style = LogLexer::FirstAttributeStyle + attribute;
    QCOMPARE(form->previewLexer()->font(style).bold(), bold);
    QCOMPARE(form->previewLexer()->font(style).italic(), italic);
    QCOMPARE(form->previewLexer()->font(style).underline(), underline);
    QCOMPARE(form->previewLexer()->color(style).name(),
             form->colourBox()->currentData().value<QColor>().name());
    QCOMPARE(looksOf(main.syn), before);

    QTest::mouseClick(form->okButton(), Qt::LeftButton);
    QCOMPARE(form->result(), int(QDialog::Accepted));

    const FontStyles style3{bold, italic, underline};
    const HighlighterAttributes& changed = main.syn.Attribute(attribute);
    QCOMPARE(changed.Foreground, form->colourBox()->currentData().value<QColor>());
    QVERIFY(changed.Style == style3);
    QList<Look> expected = before;
    expected[attribute] = lookOf(changed);
    if (invalid >= 0) {
        const HighlighterAttributes& follower = main.syn.Attribute(invalid);
        QCOMPARE(follower.Foreground, changed.Foreground);
        QVERIFY(follower.Style == style3);
        QCOMPARE(follower.Background, QColor(0xFF, 0xFF, 0x00));
        expected[invalid] = lookOf(follower);
    }
    // The Invalid attributes follow their valid ones also where nothing changed.
    for (auto [valid, follower] : {std::pair{Syn::aiCall, Syn::aiInvalidCall},
                                   {Syn::aiDate, Syn::aiInvalidDate},
                                   {Syn::aiHeader, Syn::aiInvalidHeader},
                                   {Syn::aiTime, Syn::aiInvalidTime}}) {
        expected[follower].Foreground = expected[valid].Foreground;
        expected[follower].Style = expected[valid].Style;
    }
    QCOMPARE(looksOf(main.syn), expected);
}

void EditorOptionsTest::okAppliesTheFont_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("sizeText");
    QTest::addColumn<int>("size");
    QTest::addRow("listed size") << u"DejaVu Sans Mono"_s << u"14"_s << 14;
    QTest::addRow("typed size") << u"Liberation Mono"_s << u"15"_s << 15;
    QTest::addRow("not a number keeps the size") << u"Courier New"_s << u"abc"_s << 10;
    QTest::addRow("zero keeps the size") << u"Courier New"_s << u"0"_s << 10;
}

void EditorOptionsTest::okAppliesTheFont() {
    QFETCH(QString, family);
    QFETCH(QString, sizeText);
    QFETCH(int, size);

    MainSide main;
    const auto form = main.open();
    const int index = form->fontNameBox()->findText(family);
    QVERIFY(index >= 0);
    form->fontNameBox()->setCurrentIndex(index);
    form->fontSizeBox()->setCurrentText(sizeText);
    QCOMPARE(form->previewLexer()->editorFont().family(), family);
    QCOMPARE(form->previewLexer()->editorFont().pointSize(), size);
    QCOMPARE(main.font.family(), u"Courier New"_s);

    form->okButton()->click();
    QCOMPARE(main.font.family(), family);
    QCOMPARE(main.font.pointSize(), size);
    // A name that is missing still gives a fixed-pitch font.
    QVERIFY(QFontInfo(main.font).fixedPitch());
}

// A larger font makes the preview and the dialog higher; a smaller one shrinks both back.
void EditorOptionsTest::dialogFollowsThePreviewHeight() {
    MainSide main;
    const auto form = main.open();
    const int height = form->height();
    const int previewHeight = form->preview()->height();
    // The size typed as the operator types it, digit by digit, the window following each.
    const auto typeSize = [&form](const QString& size) {
        QLineEdit* edit = form->fontSizeBox()->lineEdit();
        edit->selectAll();
        for (QChar digit : size) {
            QTest::keyClicks(edit, QString(digit));
            QCoreApplication::processEvents();
        }
    };
    typeSize(u"28"_s);
    QVERIFY(form->preview()->height() > previewHeight);
    QCOMPARE(form->height() - height, form->preview()->height() - previewHeight);
    typeSize(u"10"_s);
    QCOMPARE(form->preview()->height(), previewHeight);
    QCOMPARE(form->height(), height);
}

void EditorOptionsTest::cancelAppliesNothing() {
    MainSide main;
    main.syn.CallAttri().Foreground = QColor(0x33, 0x33, 0x99);
    const QList<Look> before = looksOf(main.syn);
    const QFont fontBefore = main.font;
    const auto form = main.open();

    for (int element = 0; element < EditorOptionsForm::ElementCount; ++element) {
        form->selectElement(element);
        form->colourBox()->setCurrentIndex(paletteIndex("Pink"));
        form->underlineBox()->setChecked(true);
    }
    form->restoreDefaults();
    form->fontNameBox()->setCurrentIndex(form->fontNameBox()->findText(u"DejaVu Sans Mono"_s));
    form->fontSizeBox()->setCurrentText(u"20"_s);
    form->cancelButton()->click();

    QCOMPARE(form->result(), int(QDialog::Rejected));
    QCOMPARE(looksOf(main.syn), before);
    QCOMPARE(main.font, fontBefore);
}

void EditorOptionsTest::defaultsRestoreTheBuiltIns() {
    MainSide main;
    for (const EditorElement& e : EditorOptionsForm::Elements()) {
        main.syn.Attribute(e.Attribute).Foreground = QColor(0xFF, 0x00, 0xFF);
        main.syn.Attribute(e.Attribute).Style = {false, false, true};
    }
    main.syn.IdentifierAttri().Background = QColor(0xCC, 0xFF, 0xCC);
    main.font = QFont(u"DejaVu Sans Mono"_s, 20);
    const auto form = main.open();
    form->selectElement(elGrid);
    form->defaultsButton()->click();

    const LogHighlighter builtIn;
    LogHighlighter& preview = form->previewHighlighter();
    for (const EditorElement& e : EditorOptionsForm::Elements()) {
        const HighlighterAttributes& a = preview.Attribute(e.Attribute);
        QCOMPARE(a.Foreground, builtIn.Attribute(e.Attribute).Foreground);
        if (e.Attribute != Syn::aiGrid)
            QVERIFY2(a.Style == builtIn.Attribute(e.Attribute).Style, e.Caption);
    }
    // Grid squares come out plain; backgrounds stay as they were.
    QVERIFY(preview.GridAttri().Style == FontStyles{});
    QCOMPARE(preview.IdentifierAttri().Background, QColor(0xCC, 0xFF, 0xCC));
    QCOMPARE(form->fontNameBox()->currentText(), u"Courier New"_s);
    QCOMPARE(form->fontSizeBox()->currentText(), u"10"_s);
    QCOMPARE(form->previewLexer()->editorFont().family(), u"Courier New"_s);
    QCOMPARE(form->previewLexer()->editorFont().pointSize(), 10);
    // The controls show the selected element as it now is.
    QCOMPARE(form->colourBox()->currentText(), u"Green"_s);
    QVERIFY(!form->boldBox()->isChecked());
    QVERIFY(!form->underlineBox()->isChecked());

    form->okButton()->click();
    QCOMPARE(main.syn.GridAttri().Foreground, QColor(0x00, 0x80, 0x00));
    QVERIFY(main.syn.GridAttri().Style == FontStyles{});
    QCOMPARE(main.syn.InvalidCallAttri().Foreground, QColor(0x00, 0x00, 0x80));
    QCOMPARE(main.font.family(), u"Courier New"_s);
    QCOMPARE(main.font.pointSize(), 10);
}

// A colour read from the settings that is not one of the named ones is shown as it is, and
// choosing another element takes the extra entry away again.
void EditorOptionsTest::colourOutsideThePaletteIsShown() {
    MainSide main;
    main.syn.NameAttri().Foreground = QColor(0x12, 0x34, 0x56);
    const auto form = main.open();
    form->selectElement(elName);
    QCOMPARE(form->colourBox()->count(), 41);
    QCOMPARE(form->colourBox()->currentText(), u"#123456"_s);
    form->selectElement(elCall);
    QCOMPARE(form->colourBox()->count(), 40);
    QCOMPARE(form->colourBox()->currentText(), u"Dark Blue"_s);
    form->selectElement(elName);
    QCOMPARE(form->colourBox()->currentText(), u"#123456"_s);
    form->okButton()->click();
    QCOMPARE(main.syn.NameAttri().Foreground, QColor(0x12, 0x34, 0x56));
}

void EditorOptionsTest::namedColourReplacesAnOutsideOne() {
    MainSide main;
    main.syn.NameAttri().Foreground = QColor(0x12, 0x34, 0x56);
    const auto form = main.open();
    form->selectElement(elName);
    form->colourBox()->setCurrentIndex(paletteIndex("Rose"));
    QCOMPARE(form->colourBox()->count(), 40);
    QCOMPARE(form->colourBox()->currentText(), u"Rose"_s);
    QCOMPARE(form->previewHighlighter().NameAttri().Foreground, QColor(0xFF, 0x99, 0xCC));
}

void EditorOptionsTest::fixedPitchFontsOnly() {
    MainSide main;
    const auto form = main.open();
    QComboBox* names = form->fontNameBox();
    const auto listed = [names] {
        QStringList list;
        for (int i = 0; i < names->count(); ++i)
            list << names->itemText(i);
        return list;
    };
    QStringList fixed = listed();
    QVERIFY(fixed.contains(u"Courier New"_s));
    QVERIFY(fixed.contains(u"Liberation Mono"_s));
    QVERIFY(!fixed.contains(u"DejaVu Sans"_s));
    fixed.removeAll(u"Courier New"_s);
    for (const QString& family : fixed)
        QVERIFY2(QFontDatabase::isFixedPitch(family), qPrintable(family));

    names->setCurrentIndex(names->findText(u"Liberation Mono"_s));
    form->fixedPitchOnlyBox()->setChecked(false);
    QVERIFY(listed().contains(u"DejaVu Sans"_s));
    QCOMPARE(names->currentText(), u"Liberation Mono"_s);

    // A proportional font chosen and then hidden stays the choice.
    names->setCurrentIndex(names->findText(u"DejaVu Sans"_s));
    form->fixedPitchOnlyBox()->setChecked(true);
    QCOMPARE(names->currentText(), u"DejaVu Sans"_s);
    QCOMPARE(form->previewLexer()->editorFont().family(), u"DejaVu Sans"_s);
}

void EditorOptionsTest::clickInPreviewSelectsTheElement_data() {
    QTest::addColumn<QString>("needle");
    // The character clicked in the needle: -1 its middle one; from 0 that one; below -1 the right
    // edge of the one at -offset.
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("element");
    QTest::addRow("remark") << u"Remarks"_s << -1 << int(elRemarks);
    QTest::addRow("header") << u"WB9ZZZ"_s << -1 << int(elHeader);
    QTest::addRow("date") << u"2017-12-31"_s << -1 << int(elDate);
    QTest::addRow("band") << u"20m"_s << -1 << int(elBand);
    QTest::addRow("frequency") << u"14.025"_s << -1 << int(elFrequency);
    QTest::addRow("mode") << u"CW"_s << -1 << int(elMode);
    QTest::addRow("time") << u"2301"_s << -1 << int(elTime);
    QTest::addRow("call") << u"1X0ZZ"_s << -1 << int(elCall);
    QTest::addRow("report") << u"589"_s << -1 << int(elReport);
    QTest::addRow("comment") << u"<QSO comment>"_s << -1 << int(elComment);
    QTest::addRow("name") << u"@Tilko"_s << -1 << int(elName);
    QTest::addRow("grid square") << u"#JN58te"_s << -1 << int(elGrid);
    QTest::addRow("qsl message") << u"[QSL Message]"_s << -1 << int(elQSLMessage);
    QTest::addRow("reference") << u"DLFF-0001"_s << -1 << int(elReferences);
    // The blank between frequency and mode belongs to no element.
    QTest::addRow("blank on the band line") << u" CW"_s << 0 << int(elQSLMessage);
    // The character under the pointer counts, not the caret place nearest to it.
    QTest::addRow("right edge of the frequency") << u"14.025 "_s << -5 << int(elFrequency);
    QTest::addRow("right edge of the blank after it") << u"14.025 "_s << -6 << int(elQSLMessage);
}

void EditorOptionsTest::clickInPreviewSelectsTheElement() {
    QFETCH(QString, needle);
    QFETCH(int, offset);
    QFETCH(int, element);
    MainSide main;
    main.syn.Attribute(attributeOf(element)).Style = {false, true, false};
    const auto form = main.open();
    form->selectElement(elQSLMessage);
    form->italicBox()->setChecked(false);

    QTest::mouseClick(form->preview()->viewport(), Qt::LeftButton, {},
                      offset < -1 ? pointOf(form->preview(), needle, -offset, true)
                                  : pointOf(form->preview(), needle, offset));
    QCOMPARE(form->selectedElement(), element);
    QCOMPARE(form->elementList()->currentItem()->text(),
             QString::fromLatin1(EditorOptionsForm::Elements()[std::size_t(element)].Caption));
    if (element != elQSLMessage)
        QVERIFY(form->italicBox()->isChecked());
}

// A click shows the element's settings again even when it was selected already.
void EditorOptionsTest::clickOnTheSameElementShowsItAgain() {
    MainSide main;
    const auto form = main.open();
    form->selectElement(elCall);
    {
        const QSignalBlocker blocker(form->boldBox());
        form->boldBox()->setChecked(false);
    }
    QTest::mouseClick(form->preview()->viewport(), Qt::LeftButton, {},
                      pointOf(form->preview(), u"1X0ZZ"_s));
    QCOMPARE(form->selectedElement(), int(elCall));
    QVERIFY(form->boldBox()->isChecked());
}

void EditorOptionsTest::keyInPreviewSelectsTheElementAtTheCaret() {
    MainSide main;
    const auto form = main.open();
    form->preview()->setFocus();
    form->preview()->setCursorPosition(4, 0);
    QTest::keyClick(form->preview(), Qt::Key_End);
    QCOMPARE(form->selectedElement(), int(elReferences));
    QTest::keyClick(form->preview(), Qt::Key_Up);
    QCOMPARE(form->selectedElement(), int(elReferences)); // after the mode: no element
    QTest::keyClick(form->preview(), Qt::Key_Home);
    QCOMPARE(form->selectedElement(), int(elBand));
    QTest::keyClick(form->preview(), Qt::Key_Up);
    QCOMPARE(form->selectedElement(), int(elDate));
}

void EditorOptionsTest::elementAtColumn_data() {
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("element");
    const int keep = elMode; // the element selected before
    QTest::addRow("remarks line, far right") << 1 << 40 << int(elRemarks);
    QTest::addRow("band line, 4") << 4 << 4 << int(elBand);
    QTest::addRow("band line, 5") << 4 << 5 << int(elFrequency);
    QTest::addRow("band line, 11") << 4 << 11 << keep;
    QTest::addRow("band line, 13") << 4 << 13 << int(elMode);
    QTest::addRow("band line, 14") << 4 << 14 << keep;
    QTest::addRow("band line, 0") << 4 << 0 << keep;
    QTest::addRow("qso line, 0") << 5 << 0 << int(elReferences);
    QTest::addRow("qso line, 5") << 5 << 5 << int(elTime);
    QTest::addRow("qso line, 11") << 5 << 11 << int(elCall);
    QTest::addRow("qso line, 19") << 5 << 19 << int(elReport);
    QTest::addRow("qso line, 33") << 5 << 33 << int(elComment);
    QTest::addRow("qso line, 40") << 5 << 40 << int(elReferences);
    QTest::addRow("qso line, 48") << 5 << 48 << int(elReferences);
    QTest::addRow("qso line, 61") << 5 << 61 << int(elQSLMessage);
    QTest::addRow("qso line, 62") << 5 << 62 << int(elReferences);
    QTest::addRow("below the sample") << 6 << 1 << keep;
    QTest::addRow("no line") << 0 << 1 << keep;
}

void EditorOptionsTest::elementAtColumn() {
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(int, element);
    QCOMPARE(EditorOptionsForm::ElementAt(line, column, elMode), element);
}

// The window's way in: a modal dialog that writes back only on OK.
void EditorOptionsTest::editRunsModally_data() {
    QTest::addColumn<bool>("ok");
    QTest::addRow("ok") << true;
    QTest::addRow("cancel") << false;
}

void EditorOptionsTest::editRunsModally() {
    QFETCH(bool, ok);
    MainSide main;
    bool seen = false;
    QTimer::singleShot(0, this, [&] {
        auto* form = qobject_cast<EditorOptionsForm*>(QApplication::activeModalWidget());
        seen = form != nullptr;
        if (!form)
            return;
        form->selectElement(elTime);
        form->colourBox()->setCurrentIndex(paletteIndex("Blue"));
        (ok ? form->okButton() : form->cancelButton())->click();
    });
    QCOMPARE(EditorOptionsForm::edit(nullptr, main.syn, main.font, main.interpreter.Bands,
                                     main.interpreter.Modes),
             ok);
    QVERIFY(seen);
    const QColor expected = ok ? QColor(0x00, 0x00, 0xFF) : QColor(0x00, 0x80, 0x00);
    QCOMPARE(main.syn.TimeAttri().Foreground, expected);
    QCOMPARE(main.syn.InvalidTimeAttri().Foreground, ok ? expected : QColor(0xFF, 0x00, 0x00));
}

QTEST_MAIN(EditorOptionsTest)
#include "tst_editoroptions.moc"
