/*
 * Tests that the log lexer styles a Scintilla editor's text byte by byte by token kind, keeps a
 * multi-line remark's state across edits and partial painting, and hands its colours and fonts to
 * the editor. LexedEditor sets up each test the way the main window would: an interpreter with a
 * fixed clock, a lexer given that interpreter's bands and modes with its checks bound, and a
 * QsciScintilla using that lexer. Tests load text, style all or part of it through SCI_COLOURISE
 * or by painting with grab(), then read styles back by byte position. bytePosOf and stylesOf find
 * a needle in the QString copy kept in `document` and turn its character index into the UTF-8 byte
 * offset that Scintilla uses.
 */
#include "Fixtures.h"
#include "core/LogInterpreter.h"
#include "editor/LogLexer.h"
#include "editor/TokenChecks.h"

#include <QFontInfo>
#include <Qsci/qsciscintilla.h>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;
using Sci = QsciScintillaBase;

namespace {

// An editor with the lexer, filled with the interpreter's bands and modes and its checks bound,
// as the main window sets it up.
struct LexedEditor {
    // The clock is set to the shared fixed time, so checks that compare against today give the
    // same result whenever the test runs. The lexer gets the editor as its Qt parent, and its
    // lists and checks are in place before setLexer attaches it.
    LexedEditor() {
        interpreter.clock = testing_support::fixedNow;
        lexer = new LogLexer(&editor);
        lexer->setBandsAndModes(interpreter.bands, interpreter.modes);
        bindCheckingEvents(lexer->highlighter(), interpreter);
        editor.setLexer(lexer);
        // A fixed widget size gives grab() a known number of visible lines to paint, which
        // onlyWhatIsPaintedIsStyled depends on.
        editor.resize(640, 400);
    }

    // `document` must always match the editor's text, because every needle lookup searches the
    // copy and not the editor. Code that edits the editor directly has to refresh it.
    void setText(const QString& text) {
        editor.setText(text);
        document = text;
    }
    // End -1 asks Scintilla to style up to the end of the document.
    void colouriseAll() { editor.SendScintilla(Sci::SCI_COLOURISE, 0L, -1L); }
    // Styles what is not styled yet, as a paint of the whole text would.
    void colouriseRest() {
        editor.SendScintilla(Sci::SCI_COLOURISE, editor.SendScintilla(Sci::SCI_GETLENGTH), -1L);
    }
    long endStyled() const { return editor.SendScintilla(Sci::SCI_GETENDSTYLED); }
    // Scintilla reports positions in bytes, so a character past a multibyte one sits at a higher
    // position than its QString index.
    int styleAt(long bytePos) const {
        return int(editor.SendScintilla(Sci::SCI_GETSTYLEAT, static_cast<unsigned long>(bytePos)));
    }
    // Returns -1 when the needle is absent. Otherwise it returns the UTF-8 length of everything
    // before the needle. For example, in "über X" the "X" is character 5, but "über " is 6 bytes,
    // so the result is 6.
    long bytePosOf(const QString& needle) const {
        const qsizetype at = document.indexOf(needle);
        return at < 0 ? -1 : long(document.left(at).toUtf8().size());
    }
    // The styles of the bytes of the first occurrence of `needle`, as a list without repeats.
    QList<int> stylesOf(const QString& needle) const {
        const long from = bytePosOf(needle);
        const long to = from + long(needle.toUtf8().size());
        QList<int> styles;
        for (long p = from; p < to; ++p) {
            // Only adjacent repeats collapse, so styles A, A, B, A give {A, B, A}. The list shows
            // the order of runs but not how many bytes each run covers.
            if (styles.isEmpty() || styles.last() != styleAt(p))
                styles.append(styleAt(p));
        }
        return styles;
    }

    LogInterpreter interpreter;
    QsciScintilla editor;
    LogLexer* lexer = nullptr;
    QString document;
};

// Converts a token kind to the lexer's style number, so the expectations below can be written as
// kinds.
int style(TokenKind kind) {
    return LogLexer::styleOfKind(kind);
}

} // namespace

class TestLogLexer : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void stylesByteByByte_data();
    void stylesByteByByte();
    void sectionLinesFillTheLine();
    void malformedUtf8KeepsTheBytesInStep();
    void anEditRestylesTheLinesBelow_data();
    void anEditRestylesTheLinesBelow();
    void onlyWhatIsPaintedIsStyled();
    void restyleAllAsksTheChecksAgain();
    void bandsAndModesBecomeKeywords();
    void attributesReachTheEditor();
};

// The sample covers a brace remark spanning three lines with header words inside it, two-byte
// Latin letters, CJK characters, a character outside the BMP (four UTF-8 bytes, a surrogate pair
// in QString), one CRLF line ending and lowercase header keywords.
static const char* const SampleLog = "{ Remarks über\n"
                                     "MYCALL WB9ZZZ\n"
                                     "still remark }\n"
                                     "DATE 2017-12-31\n"
                                     "20m 14.025 CW\n"
                                     "0812 Jörg 599 <Grüße> #JN58\n"
                                     "2301 1X0ZZ 589 @Tilko [QSL Nachricht ä] DLFF-0001\n"
                                     "   # Log ä\n"
                                     "1200 Q1ABC 東京 N1CALL 𝄞x 15\n"
                                     "mycall N0CALL\r\n"
                                     "mygrid XX99";

void TestLogLexer::stylesByteByByte_data() {
    QTest::addColumn<QString>("needle");
    QTest::addColumn<QList<int>>("styles");

    // Line breaks in a needle are escaped in the row name, so each test name stays on one line of
    // output.
    const auto row = [](const char* needle, QList<int> styles) {
        const QByteArray name = QByteArray(needle).replace("\n", "\\n").replace("\r", "\\r");
        QTest::addRow("%s", name.constData()) << QString::fromUtf8(needle) << styles;
    };
    row("{", {style(TokenKind::Remarks)});
    // The newline that ends a remark line takes the Space style, even though the remark carries on
    // to the next line.
    row(" Remarks über\n", {style(TokenKind::Remarks), style(TokenKind::Space)});
    // Header words inside an open remark are styled as remark, not as headers.
    row("MYCALL WB9ZZZ", {style(TokenKind::Remarks)});
    row("still remark }", {style(TokenKind::Remarks)});
    row("DATE 2017-12-31", {style(TokenKind::Date)});
    row("20m", {style(TokenKind::Band)});
    row("14.025", {style(TokenKind::Frequency)});
    row("CW", {style(TokenKind::Mode)});
    row("0812 ", {style(TokenKind::Time), style(TokenKind::Space)});
    row("Jörg 599 ", {style(TokenKind::Unknown), style(TokenKind::Space), style(TokenKind::Unknown),
                      style(TokenKind::Space)});
    row("<Grüße>", {style(TokenKind::Comment)});
    row(" #JN58\n", {style(TokenKind::Space), style(TokenKind::Grid), style(TokenKind::Space)});
    row("1X0ZZ", {style(TokenKind::Call)});
    row("@Tilko", {style(TokenKind::Name)});
    row("[QSL Nachricht ä]", {style(TokenKind::QSLMessage)});
    row("DLFF-0001", {style(TokenKind::WWFF)});
    // The single-entry list means every byte of the indented "#" line, its newline included,
    // carries the section style.
    row("   # Log ä\n", {LogLexer::SectionStyle});
    row("Q1ABC", {style(TokenKind::InvalidCall)});
    // Characters beyond the BMP and CJK are one token each; what follows stays in place.
    row("東京 N1CALL 𝄞x 15",
        {style(TokenKind::Unknown), style(TokenKind::Space), style(TokenKind::Unknown),
         style(TokenKind::Space), style(TokenKind::Unknown), style(TokenKind::Space),
         style(TokenKind::Unknown)});
    // Both bytes of the CRLF line ending fall into the single trailing Space run.
    row("mycall N0CALL\r\n", {style(TokenKind::Header), style(TokenKind::Space)});
    row("mygrid XX99", {style(TokenKind::InvalidHeader)});
}

// Each row styles a fresh editor holding the whole sample. The presence check comes first so that
// a missing needle fails on its own instead of reading styles from position -1.
void TestLogLexer::stylesByteByByte() {
    QFETCH(QString, needle);
    QFETCH(QList<int>, styles);
    LexedEditor e;
    e.setText(QString::fromUtf8(SampleLog));
    e.colouriseAll();
    QVERIFY(e.bytePosOf(needle) >= 0);
    QCOMPARE(e.stylesOf(needle), styles);
}

void TestLogLexer::sectionLinesFillTheLine() {
    LexedEditor e;
    e.setText(u"# Header \nmycall N0CALL\n"_s);
    e.colouriseAll();
    const int section = LogLexer::SectionStyle;
    QCOMPARE(e.stylesOf(u"# Header \n"_s), QList<int>{section});
    // EOL-filled means the section's paper colour runs on past the line end, so the whole line
    // shows as a band. A header line does not get this.
    QVERIFY(e.editor.SendScintilla(Sci::SCI_STYLEGETEOLFILLED, section) != 0);
    QVERIFY(e.editor.SendScintilla(Sci::SCI_STYLEGETEOLFILLED, style(TokenKind::Header)) == 0);
    QCOMPARE(e.lexer->paper(section), QColor(217, 234, 247));
    QCOMPARE(e.lexer->color(section), QColor(10, 36, 106));
    QCOMPARE(e.lexer->description(section), u"Section"_s);
}

// Bytes that are no UTF-8 (text put in as raw bytes) count as one character each, as Scintilla
// counts them, so the words after them are styled where they stand.
void TestLogLexer::malformedUtf8KeepsTheBytesInStep() {
    LexedEditor e;
    // Byte layout: "1200 " is bytes 0-4, the lone 0xF6 is byte 5, N0CALL is 7-12, the cut-off
    // sequence 0xE2 0x82 is bytes 14 and 15, and @Name is 17-21. Each invalid byte gets its own
    // Unknown style, and the words after them keep these positions.
    const char bytes[] = "1200 \xF6 N0CALL \xE2\x82 @Name\n";
    // The raw bytes go in through SCI_SETTEXT so they are not re-encoded on the way. `document`
    // stays empty, which is why this test reads styles only by raw position.
    e.editor.SendScintilla(Sci::SCI_SETTEXT, uintptr_t(0), bytes);
    e.colouriseAll();
    QCOMPARE(e.styleAt(0), style(TokenKind::Time));
    QCOMPARE(e.styleAt(5), style(TokenKind::Unknown));
    for (long p = 7; p < 13; ++p)
        QCOMPARE(e.styleAt(p), style(TokenKind::Call));
    QCOMPARE(e.styleAt(14), style(TokenKind::Unknown));
    QCOMPARE(e.styleAt(15), style(TokenKind::Unknown));
    for (long p = 17; p < 22; ++p)
        QCOMPARE(e.styleAt(p), style(TokenKind::Name));
}

// Scintilla marks the text from the edited line on as unstyled; styling it again must carry
// the new remark state down to the following lines.
void TestLogLexer::anEditRestylesTheLinesBelow_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("removed");
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<QString>("needle");
    QTest::addColumn<int>("styleBefore");
    QTest::addColumn<int>("styleAfter");

    // An edit removes `removed` characters at line/index (counted from 0) and inserts `inserted`
    // there. needle is checked before the edit against styleBefore and after it against
    // styleAfter.
    const QString remark = u"{ open\n1200 N0CALL\n\n1300 N1CALL 599\n"_s;
    const QString plain = u"1200 N0CALL\n\n1300 N1CALL 599\n"_s;
    // Inserting " }" after "{ open" closes the remark on the first line, so N1CALL three lines
    // down turns from remark into a call.
    QTest::addRow("closing the remark") << remark << 0 << 6 << 0 << u" }"_s << u"N1CALL"_s
                                        << style(TokenKind::Remarks) << style(TokenKind::Call);
    QTest::addRow("removing the brace") << remark << 0 << 0 << 1 << QString() << u"1300"_s
                                        << style(TokenKind::Remarks) << style(TokenKind::Time);
    // The pass starts below the remark's first line and must pick up its state from there.
    QTest::addRow("typing inside the remark")
        << remark << 2 << 0 << 0 << u"1250 N2CALL"_s << u"N1CALL"_s << style(TokenKind::Remarks)
        << style(TokenKind::Remarks);
    // Index 11 is the end of "1200 N0CALL", so " {" opens a remark there that swallows "599" on
    // the last line.
    QTest::addRow("opening a remark") << plain << 0 << 11 << 0 << u" {"_s << u"599"_s
                                      << style(TokenKind::Unknown) << style(TokenKind::Remarks);
}

void TestLogLexer::anEditRestylesTheLinesBelow() {
    QFETCH(QString, before);
    QFETCH(int, line);
    QFETCH(int, index);
    QFETCH(int, removed);
    QFETCH(QString, inserted);
    QFETCH(QString, needle);
    QFETCH(int, styleBefore);
    QFETCH(int, styleAfter);

    LexedEditor e;
    e.setText(before);
    e.colouriseAll();
    QCOMPARE(e.stylesOf(needle), QList<int>{styleBefore});

    // A selection replaced by the inserted text performs the removal and the insertion as one
    // edit. With removed 0 it is a plain insert.
    e.editor.setSelection(line, index, line, index + removed);
    e.editor.replaceSelectedText(inserted);
    // The copy is refreshed so that stylesOf searches the edited text.
    e.document = e.editor.text();
    // Styling must have been invalidated no later than the start of the line after the edit. Then
    // colouriseRest really has to restyle the lines below and carry the new remark state into
    // them.
    QVERIFY(e.endStyled() <= e.editor.SendScintilla(Sci::SCI_POSITIONFROMLINE, long(line + 1)));
    e.colouriseRest();
    QCOMPARE(e.stylesOf(needle), QList<int>{styleAfter});
}

void TestLogLexer::onlyWhatIsPaintedIsStyled() {
    LexedEditor e;
    QString text = u"{ the whole log is a remark\n"_s;
    // The brace on the first line is never closed, so every one of the 200000 following lines is
    // inside the remark.
    for (int i = 0; i < 200000; ++i)
        text += (i % 2 ? u"1200 N0CALL 599 579 <comment>\n"_s : u"N1CALL\n"_s);
    e.setText(text);
    const long length = e.editor.SendScintilla(Sci::SCI_GETLENGTH);

    e.editor.grab();
    QVERIFY(e.endStyled() > 0);
    QVERIFY2(e.endStyled() < length / 100, qPrintable(QString::number(e.endStyled())));
    QCOMPARE(e.styleAt(e.bytePosOf(u"N1CALL"_s)), style(TokenKind::Remarks));

    // Far down, the remark opened on the first line still holds.
    e.editor.setFirstVisibleLine(150000);
    e.editor.grab();
    const long pos = e.editor.SendScintilla(Sci::SCI_POSITIONFROMLINE, 150001L);
    QVERIFY(e.endStyled() > pos);
    QCOMPARE(e.styleAt(pos), style(TokenKind::Remarks));
    // The per-line state that Scintilla keeps for that line records the open remark as
    // RangeState::Remarks.
    QCOMPARE(e.editor.SendScintilla(Sci::SCI_GETLINESTATE, 150001L), long(RangeState::Remarks));
}

void TestLogLexer::restyleAllAsksTheChecksAgain() {
    LexedEditor e;
    bool accept = true;
    // The call check is replaced by one that reports `accept`, captured by reference, so changing
    // the flag later changes what the next styling pass is told.
    e.lexer->highlighter().onTokenCall = [&accept](QString&, bool& valid, bool) { valid = accept; };
    e.setText(u"1200 N0CALL\n1300 N1CALL\n"_s);
    e.colouriseAll();
    QCOMPARE(e.stylesOf(u"N1CALL"_s), QList<int>{style(TokenKind::Call)});

    accept = false;
    // restyleAll must drop all styling back to position 0. The following paint then asks the check
    // again for each call, and both calls come out invalid. Without the reset, the earlier Call
    // styles would remain.
    e.lexer->restyleAll();
    QCOMPARE(e.endStyled(), 0L);
    e.editor.grab();
    QCOMPARE(e.stylesOf(u"N0CALL"_s), QList<int>{style(TokenKind::InvalidCall)});
    QCOMPARE(e.stylesOf(u"N1CALL"_s), QList<int>{style(TokenKind::InvalidCall)});
}

void TestLogLexer::bandsAndModesBecomeKeywords() {
    QsciScintilla editor;
    auto* lexer = new LogLexer(&editor);
    editor.setLexer(lexer);
    editor.setText(u"20m CW\n"_s);
    editor.SendScintilla(Sci::SCI_COLOURISE, 0L, -1L);
    // With no bands or modes handed over, "20m" is not recognised and stays Unknown.
    QCOMPARE(int(editor.SendScintilla(Sci::SCI_GETSTYLEAT, 0UL)), style(TokenKind::Unknown));

    LogInterpreter z;
    lexer->setBandsAndModes(z.bands, z.modes);
    // A second call replaces the lists instead of refusing them as repeats.
    lexer->setBandsAndModes(z.bands, z.modes);
    editor.SendScintilla(Sci::SCI_COLOURISE, 0L, -1L);
    QCOMPARE(int(editor.SendScintilla(Sci::SCI_GETSTYLEAT, 0UL)), style(TokenKind::Band));
    // Byte 4 is the "C" of "CW".
    QCOMPARE(int(editor.SendScintilla(Sci::SCI_GETSTYLEAT, 4UL)), style(TokenKind::Mode));
}

void TestLogLexer::attributesReachTheEditor() {
    LexedEditor e;
    LogLexer& lexer = *e.lexer;
    const int call = style(TokenKind::Call);
    QCOMPARE(lexer.language(), "ZEL");
    QCOMPARE(lexer.description(LogLexer::DefaultStyle), u"Default"_s);
    QCOMPARE(lexer.description(call), u"Call"_s);
    // Asking for a style number past SectionStyle gives an empty description.
    QVERIFY(lexer.description(LogLexer::SectionStyle + 1).isEmpty());

    QCOMPARE(lexer.color(call), QColor(0, 0, 0x80));
    QVERIFY(lexer.font(call).bold());
    QVERIFY(lexer.font(style(TokenKind::Comment)).italic());
    QVERIFY(!lexer.font(style(TokenKind::Time)).bold());
    QCOMPARE(lexer.paper(style(TokenKind::InvalidTime)), QColor(0xFF, 0xFF, 0));
    QCOMPARE(lexer.paper(call), lexer.defaultPaper());
    QCOMPARE(lexer.color(style(TokenKind::Space)), lexer.defaultColor());
    QCOMPARE(lexer.font(call).pointSize(), 10);
    QVERIFY(QFontInfo(lexer.font(call)).fixedPitch());
    // Scintilla keeps colours as 0xBBGGRR.
    QCOMPARE(e.editor.SendScintilla(Sci::SCI_STYLEGETFORE, call), 0x800000L);

    // The options dialog changes an attribute and hands it on.
    lexer.highlighter().callAttribute().foreground = QColor(0x12, 0x34, 0x56);
    lexer.highlighter().callAttribute().style.underline = true;
    lexer.applyAttributes();
    QCOMPARE(lexer.color(call), QColor(0x12, 0x34, 0x56));
    // Colour 0x12, 0x34, 0x56 in 0xBBGGRR order is 0x563412.
    QCOMPARE(e.editor.SendScintilla(Sci::SCI_STYLEGETFORE, call), 0x563412L);
    QVERIFY(e.editor.SendScintilla(Sci::SCI_STYLEGETUNDERLINE, call) != 0);

    QFont font(u"DejaVu Sans Mono"_s, 12);
    // setEditorFont changes the family and size of every style but keeps each style's own weight:
    // Call stays bold and Time stays normal.
    lexer.setEditorFont(font);
    QCOMPARE(lexer.font(call).pointSize(), 12);
    QVERIFY(lexer.font(call).bold());
    QVERIFY(!lexer.font(style(TokenKind::Time)).bold());
    QCOMPARE(e.editor.SendScintilla(Sci::SCI_STYLEGETSIZE, style(TokenKind::Time)), 12L);
}

QTEST_MAIN(TestLogLexer)
#include "tst_loglexer.moc"
