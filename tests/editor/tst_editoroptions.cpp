/*
 * Tests the editor options dialog: its list of forty named colours, how it opens from the main
 * window's highlighter and font, and how its read-only preview colours a sample log. It checks
 * that a change shows in the preview at once but reaches the main highlighter and font only on OK,
 * and how clicks and caret moves in the preview pick the element to edit. MainSide holds the
 * highlighter, font and interpreter the dialog reads and writes, and open() shows a dialog over
 * them. Look and looksOf snapshot every attribute, so one comparison shows whether anything in the
 * highlighter changed; previewStyleOf and pointOf turn sample text into a Scintilla style or a
 * viewport point.
 */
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

using Element = EditorOptionsForm::Element;

// The three parts a dialog change can touch; the defaulted == compares them in order, so a change
// in any of them, background included, makes two Looks differ.
struct Look {
    QColor foreground;
    QColor background;
    FontStyles style;
    friend bool operator==(const Look&, const Look&) = default;
};

Look lookOf(const HighlighterAttributes& a) {
    return {a.foreground, a.background, a.style};
}

// One Look per attribute index from 0 up to AttributeCount, in enum order, which is what lets
// slotOf use the underlying value as the list index.
QList<Look> looksOf(const LogHighlighter& syn) {
    QList<Look> looks;
    for (int i = 0; i < Syn::AttributeCount; ++i)
        looks << lookOf(syn.attribute(fromUnderlying<Syn::AttributeIndex>(i)));
    return looks;
}

// The place of an attribute's look in looksOf().
qsizetype slotOf(Syn::AttributeIndex index) {
    return toUnderlying(index);
}

Syn::AttributeIndex attributeOf(Element element) {
    // Each Element maps to one attribute through the form's element table.
    return EditorOptionsForm::elementOf(element).attribute;
}

// Linear search by exact name, in the order the colour box lists the palette (see
// paletteHasFortyNamedColours); -1 when no entry has the name.
int paletteIndex(const char* name) {
    const auto& colours = EditorOptionsForm::namedColours();
    for (std::size_t i = 0; i < colours.size(); ++i) {
        if (qstrcmp(colours[i].name, name) == 0)
            return int(i);
    }
    return -1;
}

// The main window's side: its highlighter and editor font, and the interpreter's bands and
// modes for the preview.
struct MainSide {
    // TypeWriter asks font matching to prefer a fixed-pitch face when the family asked for is not
    // installed.
    MainSide() { font.setStyleHint(QFont::TypeWriter); }

    std::unique_ptr<EditorOptionsForm> open() {
        // The dialog writes into syn and font on OK, as the tests check, so a MainSide must
        // outlive its form; every test declares main before form, so the form is destroyed first.
        auto form =
            std::make_unique<EditorOptionsForm>(syn, font, interpreter.bands, interpreter.modes);
        form->show();
        // pointOf and the height test need the preview's real geometry, which waiting for the
        // window to be exposed provides; a missing expose only warns.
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
    // Styling the whole preview first makes sure the position asked about has a style.
    preview->SendScintilla(Sci::SCI_COLOURISE, 0L, -1L);
    const QString text = preview->text();
    const qsizetype at = text.indexOf(needle);
    // -1 when the needle is absent, so no style is read.
    if (at < 0)
        return -1;
    // SCI_GETSTYLEAT takes a byte position, so the character offset is turned into the UTF-8
    // length of the text before the needle.
    return int(preview->SendScintilla(Sci::SCI_GETSTYLEAT,
                                      static_cast<unsigned long>(text.left(at).toUtf8().size())));
}

// The middle of a character of the sample log (the one at `offset` in `needle`, else the middle
// one), in the preview's viewport.
// With `rightEdge`, the point is at the right edge of that character.
QPoint pointOf(QsciScintilla* preview, const QString& needle, int offset = -1,
               bool rightEdge = false) {
    // The search runs over the sample's source lines, not the preview text, and takes the first
    // line holding the needle; with offset -1 the character is the middle one, e.g. index 1, the
    // '0', for "20m".
    const QStringList lines = EditorOptionsForm::previewLines();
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
        // The next character's left edge minus one is this character's last pixel, used with
        // rightEdge; otherwise x + 1 is one pixel inside its left edge, and y + h / 2 is halfway
        // down the line.
        return QPoint(int(rightEdge ? next - 1 : x + 1), int(y + h / 2));
    }
    // A null point when no sample line holds the needle.
    return {};
}

} // namespace

// Each slot makes its own MainSide and dialog, so changes made in one test do not reach another.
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

// Checks every entry's text and colour data against namedColours in order, then that all forty
// names and all forty values differ, then four entries by place.
void EditorOptionsTest::paletteHasFortyNamedColours() {
    MainSide main;
    const auto form = main.open();
    const auto& colours = EditorOptionsForm::namedColours();
    QComboBox* box = form->colourBox();
    QCOMPARE(box->count(), 40);
    QSet<QString> names;
    QSet<QRgb> values;
    for (int i = 0; i < box->count(); ++i) {
        QCOMPARE(box->itemText(i), QString::fromLatin1(colours[std::size_t(i)].name));
        QCOMPARE(box->itemData(i).value<QColor>(), QColor::fromRgb(colours[std::size_t(i)].rgb));
        names << box->itemText(i);
        values << colours[std::size_t(i)].rgb;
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
    // A default-constructed highlighter holds the built-in colours, so this covers each element's
    // start colour without opening a dialog; the caption names the element on failure.
    const LogHighlighter syn;
    for (const EditorElement& e : EditorOptionsForm::elements()) {
        const QColor colour = syn.attribute(e.attribute).foreground;
        bool found = false;
        for (const NamedColour& c : EditorOptionsForm::namedColours())
            found = found || QColor::fromRgb(c.rgb) == colour;
        QVERIFY2(found, e.caption);
    }
}

void EditorOptionsTest::opensWithTheMainSettings() {
    MainSide main;
    // Remarks get a non-default look and the font a non-default family and size, so each control
    // below proves it was read from main and not from the defaults.
    main.syn.remarksAttribute().foreground = QColor(0x99, 0x33, 0x00); // Brown
    main.syn.remarksAttribute().style = {true, false, true};
    main.font = QFont(u"DejaVu Sans Mono"_s, 13);
    const auto form = main.open();

    // The dialog opens with Remarks selected, so the style boxes and the colour box show the
    // remark look set above.
    QCOMPARE(form->elementList()->count(), 14);
    QCOMPARE(form->elementList()->item(8)->text(), u"Report etc."_s);
    QCOMPARE(form->selectedElement(), Element::Remarks);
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
    // The preview holds exactly the sample lines, which previewStyleOf and pointOf search.
    QCOMPARE(form->preview()->text(), EditorOptionsForm::previewLines().join(u'\n'));
    QCOMPARE(lookOf(form->previewHighlighter().remarksAttribute()),
             lookOf(main.syn.remarksAttribute()));
}

// The preview knows the bands and modes and takes its dates and references as valid.
void EditorOptionsTest::previewColoursTheSampleLikeTheLog_data() {
    QTest::addColumn<QString>("needle");
    QTest::addColumn<int>("kind");
    QTest::addRow("remark") << u"Remarks"_s << int(TokenKind::Remarks);
    QTest::addRow("header") << u"MYCALL WB9ZZZ"_s << int(TokenKind::Header);
    QTest::addRow("date") << u"DATE 2017-12-31"_s << int(TokenKind::Date);
    QTest::addRow("band") << u"20m"_s << int(TokenKind::Band);
    QTest::addRow("frequency") << u"14.025"_s << int(TokenKind::Frequency);
    QTest::addRow("mode") << u"CW"_s << int(TokenKind::Mode);
    QTest::addRow("time") << u"2301"_s << int(TokenKind::Time);
    QTest::addRow("call") << u"1X0ZZ"_s << int(TokenKind::Call);
    // A report has no token kind of its own and is expected in the Unknown style.
    QTest::addRow("report") << u"589"_s << int(TokenKind::Unknown);
    QTest::addRow("reference") << u"DLFF-0001"_s << int(TokenKind::WWFF);
}

void EditorOptionsTest::previewColoursTheSampleLikeTheLog() {
    QFETCH(QString, needle);
    QFETCH(int, kind);
    MainSide main;
    const auto form = main.open();
    QCOMPARE(previewStyleOf(*form, needle), LogLexer::styleOfKind(TokenKind(kind)));
}

void EditorOptionsTest::okAppliesColourAndStyle_data() {
    QTest::addColumn<Element>("element");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<bool>("underline");
    QTest::addColumn<std::optional<Syn::AttributeIndex>>("invalid"); // the follower, if any

    QTest::addRow("call") << Element::Call << u"Plum"_s << false << true << true
                          << std::optional{Syn::AttributeIndex::InvalidCall};
    QTest::addRow("date") << Element::Date << u"Sea Green"_s << false << false << true
                          << std::optional{Syn::AttributeIndex::InvalidDate};
    QTest::addRow("header") << Element::Header << u"Indigo"_s << true << true << false
                            << std::optional{Syn::AttributeIndex::InvalidHeader};
    QTest::addRow("time") << Element::Time << u"Brown"_s << true << false << false
                          << std::optional{Syn::AttributeIndex::InvalidTime};
    QTest::addRow("report etc.") << Element::Report << u"Dark Red"_s << true << false << false
                                 << std::optional<Syn::AttributeIndex>();
    QTest::addRow("grid square") << Element::Grid << u"Lime"_s << false << false << true
                                 << std::optional<Syn::AttributeIndex>();
}

void EditorOptionsTest::okAppliesColourAndStyle() {
    QFETCH(Element, element);
    QFETCH(QString, colour);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(bool, underline);
    QFETCH(std::optional<Syn::AttributeIndex>, invalid);

    MainSide main;
    const QList<Look> before = looksOf(main.syn);
    const auto form = main.open();
    // Selecting the element loads its look into the controls; each control change below is then
    // applied to that element in the preview only.
    form->selectElement(element);
    form->colourBox()->setCurrentIndex(form->colourBox()->findText(colour));
    form->boldBox()->setChecked(bold);
    form->italicBox()->setChecked(italic);
    form->underlineBox()->setChecked(underline);

    // The preview shows it at once; the main highlighter waits for OK.
    const Syn::AttributeIndex attribute = attributeOf(element);
    const int style = LogLexer::styleOfAttribute(attribute);
    QCOMPARE(form->previewLexer()->font(style).bold(), bold);
    QCOMPARE(form->previewLexer()->font(style).italic(), italic);
    QCOMPARE(form->previewLexer()->font(style).underline(), underline);
    // The colour compared is the data of the entry now current in the box, whatever value the
    // palette gives it.
    QCOMPARE(form->previewLexer()->color(style).name(),
             form->colourBox()->currentData().value<QColor>().name());
    QCOMPARE(looksOf(main.syn), before);

    QTest::mouseClick(form->okButton(), Qt::LeftButton);
    // result() reads the code the OK click closed the dialog with.
    QCOMPARE(form->result(), int(QDialog::Accepted));

    const FontStyles style3{bold, italic, underline};
    const HighlighterAttributes& changed = main.syn.attribute(attribute);
    QCOMPARE(changed.foreground, form->colourBox()->currentData().value<QColor>());
    QVERIFY(changed.style == style3);
    // The expected list starts from the snapshot taken before the dialog, with the changed
    // attribute's slot replaced.
    QList<Look> expected = before;
    expected[slotOf(attribute)] = lookOf(changed);
    if (invalid) {
        const HighlighterAttributes& follower = main.syn.attribute(*invalid);
        QCOMPARE(follower.foreground, changed.foreground);
        QVERIFY(follower.style == style3);
        // The follower takes the changed foreground and style but not the valid attribute's
        // background; its background is the fixed value checked here.
        QCOMPARE(follower.background, QColor(0xFF, 0xFF, 0x00));
        expected[slotOf(*invalid)] = lookOf(follower);
    }
    // The Invalid attributes follow their valid ones also where nothing changed.
    for (auto [valid, follower] :
         {std::pair{Syn::AttributeIndex::Call, Syn::AttributeIndex::InvalidCall},
          {Syn::AttributeIndex::Date, Syn::AttributeIndex::InvalidDate},
          {Syn::AttributeIndex::Header, Syn::AttributeIndex::InvalidHeader},
          {Syn::AttributeIndex::Time, Syn::AttributeIndex::InvalidTime}}) {
        // OK copies foreground and style to all four followers, not only to the one edited;
        // without these lines the list would still hold the followers' own defaults, which differ
        // from the valid ones, as editRunsModally shows on Cancel for the time pair.
        expected[slotOf(follower)].foreground = expected[slotOf(valid)].foreground;
        expected[slotOf(follower)].style = expected[slotOf(valid)].style;
    }
    // One comparison over every attribute, so anything else the dialog touched makes it fail.
    QCOMPARE(looksOf(main.syn), expected);
}

void EditorOptionsTest::okAppliesTheFont_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("sizeText");
    QTest::addColumn<int>("size");
    QTest::addRow("listed size") << u"DejaVu Sans Mono"_s << u"14"_s << 14;
    QTest::addRow("typed size") << u"Liberation Mono"_s << u"15"_s << 15;
    // Text that is not a number, or zero, leaves the point size at MainSide's 10.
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
    // Typed text, not a listed item; the preview follows at once, while main.font keeps its family
    // until OK.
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
        // selectAll makes the first digit replace the whole size text.
        edit->selectAll();
        for (QChar digit : size) {
            QTest::keyClicks(edit, QString(digit));
            // processEvents after each digit lets the dialog resize to the intermediate size, e.g.
            // "2" before "28".
            QCoreApplication::processEvents();
        }
    };
    typeSize(u"28"_s);
    QVERIFY(form->preview()->height() > previewHeight);
    // The dialog grows by exactly what the preview grows, so nothing else in the layout takes up
    // the extra height.
    QCOMPARE(form->height() - height, form->preview()->height() - previewHeight);
    typeSize(u"10"_s);
    // Back at 10, both heights return exactly to where they started.
    QCOMPARE(form->preview()->height(), previewHeight);
    QCOMPARE(form->height(), height);
}

void EditorOptionsTest::cancelAppliesNothing() {
    MainSide main;
    // A non-default call colour makes the snapshot differ from the built-ins, so restoreDefaults
    // followed by Cancel cannot pass by chance.
    main.syn.callAttribute().foreground = QColor(0x33, 0x33, 0x99);
    const QList<Look> before = looksOf(main.syn);
    const QFont fontBefore = main.font;
    const auto form = main.open();

    // Every element gets Pink and underline, then come restoreDefaults and a new font: a full set
    // of changes, none of which may survive Cancel.
    for (int row = 0; row < EditorOptionsForm::ElementCount; ++row) {
        form->selectElement(fromUnderlying<Element>(row));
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
    for (const EditorElement& e : EditorOptionsForm::elements()) {
        // Every element and the font are set away from the built-ins, and the identifier gets a
        // background, so each check below sees a change made by the Defaults button.
        main.syn.attribute(e.attribute).foreground = QColor(0xFF, 0x00, 0xFF);
        main.syn.attribute(e.attribute).style = {false, false, true};
    }
    main.syn.identifierAttribute().background = QColor(0xCC, 0xFF, 0xCC);
    main.font = QFont(u"DejaVu Sans Mono"_s, 20);
    const auto form = main.open();
    // Grid is selected so the controls can be checked to show its restored look.
    form->selectElement(Element::Grid);
    form->defaultsButton()->click();

    const LogHighlighter builtIn;
    LogHighlighter& preview = form->previewHighlighter();
    for (const EditorElement& e : EditorOptionsForm::elements()) {
        const HighlighterAttributes& a = preview.attribute(e.attribute);
        QCOMPARE(a.foreground, builtIn.attribute(e.attribute).foreground);
        // Grid's style is left out here and checked on its own below, where it must come out
        // plain.
        if (e.attribute != Syn::AttributeIndex::Grid)
            QVERIFY2(a.style == builtIn.attribute(e.attribute).style, e.caption);
    }
    // Grid squares come out plain; backgrounds stay as they were.
    QVERIFY(preview.gridAttribute().style == FontStyles{});
    QCOMPARE(preview.identifierAttribute().background, QColor(0xCC, 0xFF, 0xCC));
    QCOMPARE(form->fontNameBox()->currentText(), u"Courier New"_s);
    QCOMPARE(form->fontSizeBox()->currentText(), u"10"_s);
    QCOMPARE(form->previewLexer()->editorFont().family(), u"Courier New"_s);
    QCOMPARE(form->previewLexer()->editorFont().pointSize(), 10);
    // The controls show the selected element as it now is.
    QCOMPARE(form->colourBox()->currentText(), u"Green"_s);
    QVERIFY(!form->boldBox()->isChecked());
    QVERIFY(!form->underlineBox()->isChecked());

    // After OK the main highlighter takes the restored values too, including the InvalidCall
    // follower's foreground.
    form->okButton()->click();
    QCOMPARE(main.syn.gridAttribute().foreground, QColor(0x00, 0x80, 0x00));
    QVERIFY(main.syn.gridAttribute().style == FontStyles{});
    QCOMPARE(main.syn.invalidCallAttribute().foreground, QColor(0x00, 0x00, 0x80));
    QCOMPARE(main.font.family(), u"Courier New"_s);
    QCOMPARE(main.font.pointSize(), 10);
}

// A colour read from the settings that is not one of the named ones is shown as it is, and
// choosing another element takes the extra entry away again.
void EditorOptionsTest::colourOutsideThePaletteIsShown() {
    MainSide main;
    main.syn.nameAttribute().foreground = QColor(0x12, 0x34, 0x56);
    const auto form = main.open();
    form->selectElement(Element::Name);
    // The outside colour is added as a forty-first entry, named as QColor::name() prints it.
    QCOMPARE(form->colourBox()->count(), 41);
    QCOMPARE(form->colourBox()->currentText(), u"#123456"_s);
    // Selecting Call, whose colour is a named one, drops the extra entry again; returning to Name
    // brings it back.
    form->selectElement(Element::Call);
    QCOMPARE(form->colourBox()->count(), 40);
    QCOMPARE(form->colourBox()->currentText(), u"Dark Blue"_s);
    form->selectElement(Element::Name);
    QCOMPARE(form->colourBox()->currentText(), u"#123456"_s);
    // OK without touching the box keeps the exact outside colour.
    form->okButton()->click();
    QCOMPARE(main.syn.nameAttribute().foreground, QColor(0x12, 0x34, 0x56));
}

void EditorOptionsTest::namedColourReplacesAnOutsideOne() {
    MainSide main;
    main.syn.nameAttribute().foreground = QColor(0x12, 0x34, 0x56);
    const auto form = main.open();
    form->selectElement(Element::Name);
    // Picking a named colour drops the extra entry, and the preview's name attribute takes that
    // palette value.
    form->colourBox()->setCurrentIndex(paletteIndex("Rose"));
    QCOMPARE(form->colourBox()->count(), 40);
    QCOMPARE(form->colourBox()->currentText(), u"Rose"_s);
    QCOMPARE(form->previewHighlighter().nameAttribute().foreground, QColor(0xFF, 0x99, 0xCC));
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
    // The list opens with the fixed-pitch box ticked. Courier New must be listed but is removed
    // before the loop, so it is not held to QFontDatabase::isFixedPitch; every other listed family
    // is.
    QStringList fixed = listed();
    QVERIFY(fixed.contains(u"Courier New"_s));
    QVERIFY(fixed.contains(u"Liberation Mono"_s));
    QVERIFY(!fixed.contains(u"DejaVu Sans"_s));
    fixed.removeAll(u"Courier New"_s);
    for (const QString& family : fixed)
        QVERIFY2(QFontDatabase::isFixedPitch(family), qPrintable(family));

    names->setCurrentIndex(names->findText(u"Liberation Mono"_s));
    // Unticking lists proportional families as well and keeps the current choice.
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
    QTest::addColumn<Element>("element");
    QTest::addRow("remark") << u"Remarks"_s << -1 << Element::Remarks;
    QTest::addRow("header") << u"WB9ZZZ"_s << -1 << Element::Header;
    QTest::addRow("date") << u"2017-12-31"_s << -1 << Element::Date;
    QTest::addRow("band") << u"20m"_s << -1 << Element::Band;
    QTest::addRow("frequency") << u"14.025"_s << -1 << Element::Frequency;
    QTest::addRow("mode") << u"CW"_s << -1 << Element::Mode;
    QTest::addRow("time") << u"2301"_s << -1 << Element::Time;
    QTest::addRow("call") << u"1X0ZZ"_s << -1 << Element::Call;
    QTest::addRow("report") << u"589"_s << -1 << Element::Report;
    QTest::addRow("comment") << u"<QSO comment>"_s << -1 << Element::Comment;
    QTest::addRow("name") << u"@Tilko"_s << -1 << Element::Name;
    QTest::addRow("grid square") << u"#JN58te"_s << -1 << Element::Grid;
    QTest::addRow("qsl message") << u"[QSL Message]"_s << -1 << Element::QSLMessage;
    QTest::addRow("reference") << u"DLFF-0001"_s << -1 << Element::References;
    // The blank between frequency and mode belongs to no element.
    QTest::addRow("blank on the band line") << u" CW"_s << 0 << Element::QSLMessage;
    // The character under the pointer counts, not the caret place nearest to it.
    QTest::addRow("right edge of the frequency") << u"14.025 "_s << -5 << Element::Frequency;
    // QSLMessage is the element selected before each click (see clickInPreviewSelectsTheElement),
    // so expecting it means a click on a blank kept the selection.
    QTest::addRow("right edge of the blank after it") << u"14.025 "_s << -6 << Element::QSLMessage;
}

void EditorOptionsTest::clickInPreviewSelectsTheElement() {
    QFETCH(QString, needle);
    QFETCH(int, offset);
    QFETCH(Element, element);
    MainSide main;
    // The element under the click gets italic, so a ticked italic box shows the controls were
    // loaded from it after the click.
    main.syn.attribute(attributeOf(element)).style = {false, true, false};
    const auto form = main.open();
    // QSLMessage is selected first and unticking italic applies to it, which is why the italic
    // check below skips the QSLMessage rows.
    form->selectElement(Element::QSLMessage);
    form->italicBox()->setChecked(false);

    // Offsets below -1 ask for the right edge of the character at -offset; -5 on "14.025 " is the
    // '5', and -6 is the blank after it.
    QTest::mouseClick(form->preview()->viewport(), Qt::LeftButton, {},
                      offset < -1 ? pointOf(form->preview(), needle, -offset, true)
                                  : pointOf(form->preview(), needle, offset));
    QCOMPARE(form->selectedElement(), element);
    QCOMPARE(form->elementList()->currentItem()->text(),
             QString::fromLatin1(EditorOptionsForm::elementOf(element).caption));
    if (element != Element::QSLMessage)
        QVERIFY(form->italicBox()->isChecked());
}

// A click shows the element's settings again even when it was selected already.
void EditorOptionsTest::clickOnTheSameElementShowsItAgain() {
    MainSide main;
    const auto form = main.open();
    form->selectElement(Element::Call);
    {
        // With the box's signals blocked, unticking changes only the checkbox and not Call's
        // attribute, so a ticked box after the click shows the settings were loaded again.
        const QSignalBlocker blocker(form->boldBox());
        form->boldBox()->setChecked(false);
    }
    QTest::mouseClick(form->preview()->viewport(), Qt::LeftButton, {},
                      pointOf(form->preview(), u"1X0ZZ"_s));
    QCOMPARE(form->selectedElement(), Element::Call);
    QVERIFY(form->boldBox()->isChecked());
}

void EditorOptionsTest::keyInPreviewSelectsTheElementAtTheCaret() {
    MainSide main;
    const auto form = main.open();
    form->preview()->setFocus();
    form->preview()->setCursorPosition(4, 0);
    // End puts the caret at the end of the QSO line, where the references are.
    QTest::keyClick(form->preview(), Qt::Key_End);
    QCOMPARE(form->selectedElement(), Element::References);
    QTest::keyClick(form->preview(), Qt::Key_Up);
    QCOMPARE(form->selectedElement(), Element::References); // after the mode: no element
    QTest::keyClick(form->preview(), Qt::Key_Home);
    QCOMPARE(form->selectedElement(), Element::Band);
    QTest::keyClick(form->preview(), Qt::Key_Up);
    QCOMPARE(form->selectedElement(), Element::Date);
}

void EditorOptionsTest::elementAtColumn_data() {
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<Element>("element");
    // elementAt returns this element wherever the column hits no element or the line lies outside
    // the sample, so those rows expect it.
    const Element keep = Element::Mode; // the element selected before
    QTest::addRow("remarks line, far right") << 1 << 40 << Element::Remarks;
    QTest::addRow("band line, 4") << 4 << 4 << Element::Band;
    QTest::addRow("band line, 5") << 4 << 5 << Element::Frequency;
    QTest::addRow("band line, 11") << 4 << 11 << keep;
    QTest::addRow("band line, 13") << 4 << 13 << Element::Mode;
    QTest::addRow("band line, 14") << 4 << 14 << keep;
    QTest::addRow("band line, 0") << 4 << 0 << keep;
    QTest::addRow("qso line, 0") << 5 << 0 << Element::References;
    QTest::addRow("qso line, 5") << 5 << 5 << Element::Time;
    QTest::addRow("qso line, 11") << 5 << 11 << Element::Call;
    QTest::addRow("qso line, 19") << 5 << 19 << Element::Report;
    QTest::addRow("qso line, 33") << 5 << 33 << Element::Comment;
    QTest::addRow("qso line, 40") << 5 << 40 << Element::References;
    QTest::addRow("qso line, 48") << 5 << 48 << Element::References;
    QTest::addRow("qso line, 61") << 5 << 61 << Element::QSLMessage;
    QTest::addRow("qso line, 62") << 5 << 62 << Element::References;
    QTest::addRow("below the sample") << 6 << 1 << keep;
    QTest::addRow("no line") << 0 << 1 << keep;
}

void EditorOptionsTest::elementAtColumn() {
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(Element, element);
    QCOMPARE(EditorOptionsForm::elementAt(line, column, Element::Mode), element);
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
    // The modal loop of edit() runs this once the dialog is up: it finds the dialog as the active
    // modal widget, picks Blue for Time and closes with OK or Cancel.
    QTimer::singleShot(0, this, [&] {
        auto* form = qobject_cast<EditorOptionsForm*>(QApplication::activeModalWidget());
        // seen records that the dialog was found, since a lambda that returned early would change
        // nothing and let the Cancel row pass anyway.
        seen = form != nullptr;
        if (!form)
            return;
        form->selectElement(Element::Time);
        form->colourBox()->setCurrentIndex(paletteIndex("Blue"));
        (ok ? form->okButton() : form->cancelButton())->click();
    });
    // edit() returns whether the dialog was accepted.
    QCOMPARE(EditorOptionsForm::edit(nullptr, main.syn, main.font, main.interpreter.bands,
                                     main.interpreter.modes),
             ok);
    QVERIFY(seen);
    const QColor expected = ok ? QColor(0x00, 0x00, 0xFF) : QColor(0x00, 0x80, 0x00);
    QCOMPARE(main.syn.timeAttribute().foreground, expected);
    // On Cancel, Time keeps its built-in foreground and InvalidTime keeps its own, different one,
    // so followers are brought in line only on OK.
    QCOMPARE(main.syn.invalidTimeAttribute().foreground, ok ? expected : QColor(0xFF, 0x00, 0x00));
}

// QTEST_MAIN creates the application the dialog needs and runs every private slot.
QTEST_MAIN(EditorOptionsTest)
#include "tst_editoroptions.moc"
