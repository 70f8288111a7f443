// The Cabrillo export dialog driven as an operator uses it: stored header values, the header of
// an existing file, preview, Save and Cancel, with the files it writes read back byte for byte.

#include "Fixtures.h"
#include "ScriptedPrompts.h"
#include "export/CabrilloExport.h"
#include "export/ui/CabrilloForm.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <Qsci/qscilexer.h>
#include <Qsci/qsciscintilla.h>
#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;
using Sci = QsciScintillaBase;

namespace {

// Two CW QSOs on 20 m, one with reports given.
const char* const contestLog = "MYCALL WB9ZZZ\n"
                               "DATE 2017-12-31\n"
                               "20m 14.025 CW\n"
                               "2301 1X0ZZ\n"
                               "2302 DL1ABC 579 559";

// Column ruler for the QSO lines:
//          1         2         3         4         5         6         7         8
// 12345678901234567890123456789012345678901234567890123456789012345678901234567890123
QByteArray qsoLines(const QByteArray& sentCall) {
    // The sent call is padded to 16 columns so the columns after it stay fixed; "WB9ZZZ" gets ten
    // spaces. The first QSO has no reports in the log and is written with 599 both ways. The
    // second carries the 579 and 559 from its log line.
    const QByteArray call = sentCall.leftJustified(16, ' ');
    return "QSO: 14025 CW 2017-12-31 2301 " + call + "599        1X0ZZ         599        0\r\n" +
           "QSO: 14025 CW 2017-12-31 2302 " + call + "579        DL1ABC        559        0\r\n";
}

// The stored header values the tests start from; the overlay has no field in the dialog.
CabrilloHeader storedHeader() {
    // CategoryOverlay has no control in the dialog, so the tests use it to check that a header
    // value the operator cannot see passes through unchanged.
    CabrilloHeader h;
    h.Contest = u"CQ-WW-CW"_s;
    h.Callsign = u"WB9ZZZ"_s;
    h.CategoryOperator = u"SINGLE-OP"_s;
    h.CategoryTransmitter = u"ONE"_s;
    h.CategoryAssisted = u"NON-ASSISTED"_s;
    h.CategoryBand = u"20M"_s;
    h.CategoryPower = u"LOW"_s;
    h.CategoryMode = u"CW"_s;
    h.CategoryStation = u"FIXED"_s;
    h.CategoryOverlay = u"ROOKIE"_s;
    h.Club = u"Zelmora Contest Club"_s;
    h.Name = u"Jörg Müller"_s;
    h.Address = {u"Main Street 1"_s, u"12345 Town"_s};
    return h;
}

// The file Save writes from the stored values, in Windows-1252 with CR LF.
const QByteArray storedLog = "START-OF-LOG: 3.0\r\n"
                             "CREATED-BY: Zelmora 3.0\r\n"
                             "CONTEST: CQ-WW-CW\r\n"
                             "CALLSIGN: WB9ZZZ\r\n"
                             "CATEGORY-OPERATOR: SINGLE-OP\r\n"
                             "CATEGORY-TRANSMITTER: ONE\r\n"
                             "CATEGORY-ASSISTED: NON-ASSISTED\r\n"
                             "CATEGORY-BAND: 20M\r\n"
                             "CATEGORY-POWER: LOW\r\n"
                             "CATEGORY-MODE: CW\r\n"
                             "CATEGORY-STATION: FIXED\r\n"
                             "CATEGORY-OVERLAY: ROOKIE\r\n"
                             "CLUB: Zelmora Contest Club\r\n"
                             "NAME: J\xF6rg M\xFCller\r\n"
                             "ADDRESS: Main Street 1\r\n"
                             "ADDRESS: 12345 Town\r\n" +
                             qsoLines("WB9ZZZ") + "END-OF-LOG:\r\n";

// The dialog's control of that object name.
template <class T> T* control(const CabrilloForm& form, const char* name) {
    // Finds the control by object name among all of the form's descendants. The tests rely on
    // these names matching the form's widgets.
    T* widget = form.findChild<T*>(QString::fromLatin1(name));
    Q_ASSERT(widget);
    return widget;
}

// The texts of the header fields in the order they are shown, the address apart.
QStringList fieldTexts(const CabrilloForm& f) {
    // The order matches storedFields and the "fields" data columns. The tests index it directly:
    // [0] is the contest and [10] is the name.
    return {control<QComboBox>(f, "ContestComboBox")->currentText(),
            control<QLineEdit>(f, "CallsignEdit")->text(),
            control<QComboBox>(f, "CategoryOperatorEdit")->currentText(),
            control<QComboBox>(f, "CategoryTransmitterComboBox")->currentText(),
            control<QComboBox>(f, "CategoryAssistedComboBox")->currentText(),
            control<QComboBox>(f, "CategoryBandComboBox")->currentText(),
            control<QComboBox>(f, "CategoryPowerComboBox")->currentText(),
            control<QComboBox>(f, "CategoryModeComboBox")->currentText(),
            control<QComboBox>(f, "CategoryStationComboBox")->currentText(),
            control<QLineEdit>(f, "ClubEdit")->text(),
            control<QLineEdit>(f, "NameEdit")->text()};
}

// What fieldTexts reads from a form opened with storedHeader and no existing file.
const QStringList storedFields{
    u"CQ-WW-CW"_s,   u"WB9ZZZ"_s, u"SINGLE-OP"_s, u"ONE"_s,   u"NON-ASSISTED"_s,
    u"20M"_s,        u"LOW"_s,    u"CW"_s,        u"FIXED"_s, u"Zelmora Contest Club"_s,
    u"Jörg Müller"_s};

} // namespace

class CabrilloFormTest : public QObject {
    Q_OBJECT

private:
    // The log under test. init rebuilds it from contestLog before every test.
    std::unique_ptr<LogInterpreter> z;
    CabrilloHeader kept; // the header the window keeps between exports
    // Collects the messages the form would show the operator. Tests compare prompts.shown to check
    // for warnings and errors; it is reset in init.
    ScriptedPrompts prompts;
    // A new temporary directory per test, so a file written by one test is never seen by the next.
    std::unique_ptr<QTemporaryDir> dir;

    QString path(const QString& name) const { return dir->filePath(name); }

    static QByteArray readBytes(const QString& file) {
        QFile f(file);
        // An unreadable or absent file yields the marker "(missing)" rather than empty bytes, so a
        // test can tell no file from an empty one.
        if (!f.open(QIODevice::ReadOnly))
            return "(missing)";
        return f.readAll();
    }
    static void writeBytes(const QString& file, const QByteArray& bytes) {
        QFile f(file);
        // In a void helper, QVERIFY and QCOMPARE only return from the helper. The failure is still
        // recorded, but the calling test carries on.
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(bytes), bytes.size());
    }

    // The dialog as the window opens it, with the log's QSOs and the kept header.
    std::unique_ptr<CabrilloForm> open(const QString& filename, QWidget* parent = nullptr) {
        // When a file already exists at filename, opening the form reads its header into the
        // fields, as the existingFile tests show.
        return std::make_unique<CabrilloForm>(prompts, z->qsoList(), kept, filename, parent);
    }

    // The foreground colour the preview draws line `line` (from 0) in, first to last character.
    static QList<QColor> lineColours(QsciScintilla& memo, int line) {
        // Styles the whole text first, so every queried position has its real style and not a
        // default one.
        memo.SendScintilla(Sci::SCI_COLOURISE, 0L, -1L);
        const long from = memo.SendScintilla(Sci::SCI_POSITIONFROMLINE, long(line));
        const long to = memo.SendScintilla(Sci::SCI_GETLINEENDPOSITION, long(line));
        QList<QColor> colours;
        // Samples only the first character and the last one before the line end (to - 1).
        for (long pos : {from, to - 1}) {
            const long style = memo.SendScintilla(Sci::SCI_GETSTYLEAT, pos);
            // Scintilla packs colours as 0xBBGGRR, so red is the low byte. For example 0xFF0000 is
            // blue and becomes QColor(0, 0, 255).
            const long bgr = memo.SendScintilla(Sci::SCI_STYLEGETFORE, style);
            colours << QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
        }
        return colours;
    }

private Q_SLOTS:
    // Runs before each test. It makes a fresh directory and prompts, builds the two-QSO log from
    // contestLog, and resets kept to the stored header.
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        prompts = ScriptedPrompts();
        z = testing_support::makeInterpreter();
        testing_support::interpret(*z, testing_support::lines(contestLog));
        QCOMPARE(z->qsoCount(), 2);
        kept = storedHeader();
    }

    // With no file at the path, the fields show the kept values and the preview stays empty until
    // Preview is pressed. Save writes storedLog exactly and shows no prompt.
    void withoutFile_showsStoredValuesAndSavesThem() {
        const QString file = path(u"contest.LOG"_s);
        auto form = open(file);

        QCOMPARE(fieldTexts(*form), storedFields);
        QCOMPARE(control<QPlainTextEdit>(*form, "AddressMemo")->toPlainText(),
                 u"Main Street 1\n12345 Town"_s);
        QCOMPARE(control<QsciScintilla>(*form, "preview")->text(), QString());

        control<QPushButton>(*form, "OKButton")->click();
        QCOMPARE(readBytes(file), storedLog);
        QCOMPARE(form->result(), int(QDialog::Accepted));
        QCOMPARE(prompts.shown, QStringList());
    }

    // Each row gives the file's bytes, the expected field texts in fieldTexts order, and the
    // expected address lines.
    void existingFile_headerTakenOver_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QStringList>("address");

        // The first QSO line marks where header reading stops.
        const QByteArray qso = "QSO: 28000 PH 2017-11-25 1200 DL0XYZ          59  001    "
                               "1X0ZZ         59  002    0\r\n";
        QTest::newRow("every value replaces the stored one")
            << QByteArray("START-OF-LOG: 3.0\r\n"
                          "CREATED-BY: Zelmora 3.0\r\n"
                          "CONTEST: ARRL-10\r\n"
                          "CALLSIGN: DL0XYZ\r\n"
                          "CATEGORY-OPERATOR: MULTI-OP\r\n"
                          "CATEGORY-TRANSMITTER: TWO\r\n"
                          "CATEGORY-ASSISTED: ASSISTED\r\n"
                          "CATEGORY-BAND: 10M\r\n"
                          "CATEGORY-POWER: QRP\r\n"
                          "CATEGORY-MODE: SSB\r\n"
                          "CATEGORY-STATION: PORTABLE\r\n"
                          "CLUB: Bergfunk\r\n"
                          "NAME: J\xFCrgen \xD6hlmann\r\n"
                          "ADDRESS: Hauptstra\xDF"
                          "e 5\r\n"
                          "ADDRESS: 80331 M\xFCnchen\r\n" +
                          qso + "END-OF-LOG:\r\n")
            << QStringList{u"ARRL-10"_s,  u"DL0XYZ"_s,   u"MULTI-OP"_s,      u"TWO"_s,
                           u"ASSISTED"_s, u"10M"_s,      u"QRP"_s,           u"SSB"_s,
                           u"PORTABLE"_s, u"Bergfunk"_s, u"Jürgen Öhlmann"_s}
            << QStringList{u"Hauptstraße 5"_s, u"80331 München"_s};

        // A value that is empty or only blanks (space or tab) leaves the stored field as it was.
        // Any ADDRESS tag replaces the whole address list, and an empty ADDRESS line is dropped,
        // leaving only "PO Box 7".
        QTest::newRow("empty values keep the fields; the address is replaced all the same")
            << QByteArray("CONTEST: \r\n"
                          "CALLSIGN:\t\r\n"
                          "CLUB:\r\n"
                          "NAME:    \r\n"
                          "ADDRESS:   \r\n"
                          "ADDRESS: PO Box 7\r\n" +
                          qso)
            << storedFields << QStringList{u"PO Box 7"_s};

        // Tags after the first QSO line are ignored. This file has no ADDRESS line before that
        // point, and the address still comes out empty rather than the stored two lines.
        QTest::newRow("lines after the first QSO line are not read")
            << QByteArray("CONTEST: ARRL-160\r\n" + qso +
                          "CLUB: Late Club\r\n"
                          "ADDRESS: Late Street\r\n"
                          "CONTEST: LATE\r\n")
            << QStringList{u"ARRL-160"_s,     u"WB9ZZZ"_s,
                           u"SINGLE-OP"_s,    u"ONE"_s,
                           u"NON-ASSISTED"_s, u"20M"_s,
                           u"LOW"_s,          u"CW"_s,
                           u"FIXED"_s,        u"Zelmora Contest Club"_s,
                           u"Jörg Müller"_s}
            << QStringList();

        // Only an upper-case tag at column 0 followed by a space is taken. "contest:", "
        // CALLSIGN:" and "CLUB:Bergfunk" change nothing. CATEGORY-OVERLAY in the file does not
        // override the kept overlay. A value is trimmed at both ends and may itself contain a
        // colon.
        QTest::newRow("a tag counts only as written, at the line's start, with its space")
            << QByteArray("contest: ARRL-10\r\n"
                          " CALLSIGN: DL0XYZ\r\n"
                          "CLUB:Bergfunk\r\n"
                          "CATEGORY-OVERLAY: CLASSIC\r\n"
                          "NAME:   Jo: the second  \r\n")
            << QStringList{u"CQ-WW-CW"_s,      u"WB9ZZZ"_s,
                           u"SINGLE-OP"_s,     u"ONE"_s,
                           u"NON-ASSISTED"_s,  u"20M"_s,
                           u"LOW"_s,           u"CW"_s,
                           u"FIXED"_s,         u"Zelmora Contest Club"_s,
                           u"Jo: the second"_s}
            << QStringList();

        // The rows above use CR LF with single-byte text. This row checks that UTF-8 with LF line
        // ends is decoded too.
        QTest::newRow("a UTF-8 file with LF line breaks")
            << QByteArray("CONTEST: NEQP\nNAME: J\xC3\xB6rg\nADDRESS: K\xC3\xB6ln\n")
            << QStringList{u"NEQP"_s,         u"WB9ZZZ"_s,
                           u"SINGLE-OP"_s,    u"ONE"_s,
                           u"NON-ASSISTED"_s, u"20M"_s,
                           u"LOW"_s,          u"CW"_s,
                           u"FIXED"_s,        u"Zelmora Contest Club"_s,
                           u"Jörg"_s}
            << QStringList{u"Köln"_s};
    }

    // Opening only reads the file: afterwards its bytes are unchanged and no prompt has been
    // shown.
    void existingFile_headerTakenOver() {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, fields);
        QFETCH(QStringList, address);
        const QString name = path(u"contest.LOG"_s);
        writeBytes(name, file);

        auto form = open(name);

        QCOMPARE(fieldTexts(*form), fields);
        QCOMPARE(control<QPlainTextEdit>(*form, "AddressMemo")->toPlainText(), address.join(u'\n'));
        // The preview was built from the fields, which thereby reached the stored header.
        const QStringList preview = control<QsciScintilla>(*form, "preview")->text().split(u'\n');
        // When a file exists the preview is already filled at open. Its equality with
        // cabrilloLines built from form->header() shows the values read from the file were copied
        // into the header.
        QCOMPARE(preview, cabrilloLines(z->qsoList(), form->header()));
        QCOMPARE(preview.value(2), u"CONTEST: "_s + fields[0]);
        QCOMPARE(form->header().Name, fields[10]);
        QCOMPARE(form->header().Address, address);
        // The overlay has no field to be read into, so it stays at the kept value whatever the
        // file says.
        QCOMPARE(form->header().CategoryOverlay, u"ROOKIE"_s);
        QCOMPARE(readBytes(name), file);
        QCOMPARE(prompts.shown, QStringList());
    }

    // Whatever was previewed before, Save writes the fields as they stand when it is pressed.
    void save_writesTheFieldsAsTheyStand_data() {
        QTest::addColumn<bool>("previewFirst");
        QTest::newRow("without preview") << false;
        QTest::newRow("edited after a preview") << true;
    }

    // Edits made after an earlier preview still land in the file, because Save builds from the
    // controls and not from the preview text.
    void save_writesTheFieldsAsTheyStand() {
        QFETCH(bool, previewFirst);
        const QString file = path(u"contest.LOG"_s);
        auto form = open(file);
        if (previewFirst) {
            control<QPushButton>(*form, "CabrilloButton")->click();
            QVERIFY(!control<QsciScintilla>(*form, "preview")->text().isEmpty());
        }

        control<QComboBox>(*form, "ContestComboBox")->setCurrentText(u"ARRL-10"_s);
        control<QLineEdit>(*form, "CallsignEdit")->setText(u"DL0ABC"_s);
        // An empty power choice drops the CATEGORY-POWER line entirely; clearing the club below
        // drops CLUB the same way.
        control<QComboBox>(*form, "CategoryPowerComboBox")->setCurrentText(QString());
        control<QLineEdit>(*form, "ClubEdit")->clear();
        control<QLineEdit>(*form, "NameEdit")->setText(u"Ann"_s);
        // The empty middle line is written as "ADDRESS: ", while the trailing newline adds no
        // fourth address line.
        control<QPlainTextEdit>(*form, "AddressMemo")
            ->setPlainText(u"Elm Road 2\n\nSpringfield\n"_s);
        control<QPushButton>(*form, "OKButton")->click();

        QCOMPARE(readBytes(file), "START-OF-LOG: 3.0\r\n"
                                  "CREATED-BY: Zelmora 3.0\r\n"
                                  "CONTEST: ARRL-10\r\n"
                                  "CALLSIGN: DL0ABC\r\n"
                                  "CATEGORY-OPERATOR: SINGLE-OP\r\n"
                                  "CATEGORY-TRANSMITTER: ONE\r\n"
                                  "CATEGORY-ASSISTED: NON-ASSISTED\r\n"
                                  "CATEGORY-BAND: 20M\r\n"
                                  "CATEGORY-MODE: CW\r\n"
                                  "CATEGORY-STATION: FIXED\r\n"
                                  "CATEGORY-OVERLAY: ROOKIE\r\n"
                                  "NAME: Ann\r\n"
                                  "ADDRESS: Elm Road 2\r\n"
                                  "ADDRESS: \r\n"
                                  "ADDRESS: Springfield\r\n" +
                                      qsoLines("DL0ABC") + "END-OF-LOG:\r\n");
        // Save also copies the controls into the header, keeping the empty middle address line as
        // an empty string.
        QCOMPARE(form->header().Callsign, u"DL0ABC"_s);
        QCOMPARE(form->header().Address,
                 QStringList({u"Elm Road 2"_s, QString(), u"Springfield"_s}));
        QCOMPARE(form->result(), int(QDialog::Accepted));
    }

    void save_withoutQSOs_writesNothing_data() {
        QTest::addColumn<bool>("fileExists");
        QTest::newRow("no file") << false;
        QTest::newRow("an older file") << true;
    }

    // With no QSOs, Save writes nothing and leaves an older file byte for byte. It still closes
    // the dialog as accepted and shows no prompt.
    void save_withoutQSOs_writesNothing() {
        QFETCH(bool, fileExists);
        const QString file = path(u"contest.LOG"_s);
        const QByteArray older = "START-OF-LOG: 3.0\r\nCONTEST: NEQP\r\nEND-OF-LOG:\r\n";
        if (fileExists)
            writeBytes(file, older);
        z->clearLog();
        QCOMPARE(z->qsoCount(), 0);

        auto form = open(file);
        // The form is shown so that isVisible() after Save tells whether the dialog closed.
        form->show();
        QCOMPARE(control<QsciScintilla>(*form, "preview")->text(), QString());
        control<QPushButton>(*form, "OKButton")->click();

        QCOMPARE(readBytes(file), fileExists ? older : QByteArray("(missing)"));
        QVERIFY(!form->isVisible());
        QCOMPARE(form->result(), int(QDialog::Accepted));
        QCOMPARE(prompts.shown, QStringList());
    }

    void save_namesTheQSOsLeftOut_data() {
        QTest::addColumn<QString>("log");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("every QSO fits") << QString::fromLatin1(contestLog) << QStringList();
        QTest::newRow("a mode Cabrillo has no word for")
            << u"MYCALL WB9ZZZ\nDATE 2017-12-31\n20m 14.025 CW\n2301 1X0ZZ\nFT8\n2302 DL1ABC\n"_s
            << QStringList{u"warning: The Cabrillo log is saved without 1 of the log's QSOs:\n"
                           "Line 6: QSO with DL1ABC (20m FT8) cannot be written to Cabrillo and is "
                           "left out"_s};
    }

    // A QSO the log cannot hold is left out of the file, and the operator is told which one.
    void save_namesTheQSOsLeftOut() {
        QFETCH(QString, log);
        QFETCH(QStringList, shown);
        z->clearLog();
        testing_support::interpret(*z, log.split(u'\n'));
        const QString file = path(u"contest.LOG"_s);
        auto form = open(file);
        control<QPushButton>(*form, "OKButton")->click();

        // The spaces around each call make the check hit the call column and not a part of some
        // longer text.
        QVERIFY(readBytes(file).contains(" 1X0ZZ "));
        QCOMPARE(readBytes(file).contains(" DL1ABC "), shown.isEmpty());
        QCOMPARE(prompts.shown, shown);
    }

    void preview_showsTheLogInColours_data() {
        QTest::addColumn<QString>("lineStart");
        QTest::addColumn<bool>("blue");
        // Every header line, END-OF-LOG included, is drawn blue; the QSO lines are drawn in the
        // normal colour.
        QTest::newRow("START-OF-LOG") << u"START-OF-LOG: 3.0"_s << true;
        QTest::newRow("CREATED-BY") << u"CREATED-BY: Zelmora 3.0"_s << true;
        QTest::newRow("CONTEST") << u"CONTEST: "_s << true;
        QTest::newRow("ADDRESS") << u"ADDRESS: 12345 Town"_s << true;
        QTest::newRow("first QSO") << u"QSO: 14025 CW 2017-12-31 2301"_s << false;
        QTest::newRow("second QSO") << u"QSO: 14025 CW 2017-12-31 2302"_s << false;
        QTest::newRow("END-OF-LOG") << u"END-OF-LOG:"_s << true;
    }

    void preview_showsTheLogInColours() {
        QFETCH(QString, lineStart);
        QFETCH(bool, blue);
        auto form = open(path(u"contest.LOG"_s));
        control<QPushButton>(*form, "CabrilloButton")->click();

        QsciScintilla& memo = *control<QsciScintilla>(*form, "preview");
        const QStringList lines = memo.text().split(u'\n');
        QCOMPARE(lines, cabrilloLines(z->qsoList(), form->header()));
        // The first line that starts with the row's prefix.
        int line = -1;
        for (int i = 0; i < lines.size() && line < 0; ++i) {
            if (lines[i].startsWith(lineStart))
                line = i;
        }
        QVERIFY2(line >= 0, qPrintable(lineStart));
        // The line just before END-OF-LOG is the last QSO line, which supplies the normal colour.
        // The check after it rules out that every line is blue, which would let the QSO rows pass.
        const QColor normal = lineColours(memo, int(lines.indexOf(u"END-OF-LOG:"_s)) - 1).first();
        const QColor expected = blue ? QColor(Qt::blue) : normal;
        QCOMPARE(lineColours(memo, line), QList<QColor>({expected, expected}));
        QVERIFY(normal != QColor(Qt::blue));
    }

    // Preview rebuilds from the fields each time; the preview itself cannot be edited.
    void preview_followsTheFields() {
        // The window is made active so that focus moves for real and can be checked.
        auto form = open(path(u"contest.LOG"_s));
        form->show();
        QApplication::setActiveWindow(form.get());
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        control<QPushButton>(*form, "CabrilloButton")->click();
        // After Preview the focus is on Save.
        QCOMPARE(QApplication::focusWidget(), control<QPushButton>(*form, "OKButton"));

        control<QLineEdit>(*form, "ClubEdit")->setText(u"Second Club"_s);
        control<QPushButton>(*form, "CabrilloButton")->click();
        QVERIFY(
            control<QsciScintilla>(*form, "preview")->text().contains(u"\nCLUB: Second Club\n"_s));
        // Preview also copies the fields into the header, not only into the preview text.
        QCOMPARE(form->header().Club, u"Second Club"_s);

        const QString shown = control<QsciScintilla>(*form, "preview")->text();
        control<QsciScintilla>(*form, "preview")->setFocus();
        // The preview is read-only, so typed characters and Backspace leave its text as it was.
        QTest::keyClicks(control<QsciScintilla>(*form, "preview"), u"typed"_s);
        QTest::keyClick(control<QsciScintilla>(*form, "preview"), Qt::Key_Backspace);
        QCOMPARE(control<QsciScintilla>(*form, "preview")->text(), shown);
    }

    void typing_upperCasesTheCallAndTheChoices_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("expected");
        // Typed as lower case, with a non-ASCII letter at the end, to check that upper-casing
        // covers "ö" as well as ASCII.
        const QString upper = u"MY-OWN 1Ö"_s;
        QTest::newRow("contest") << u"ContestComboBox"_s << u"CONTEST: "_s << upper;
        QTest::newRow("call") << u"CallsignEdit"_s << u"CALLSIGN: "_s << upper;
        QTest::newRow("operator") << u"CategoryOperatorEdit"_s << u"CATEGORY-OPERATOR: "_s << upper;
        QTest::newRow("transmitter")
            << u"CategoryTransmitterComboBox"_s << u"CATEGORY-TRANSMITTER: "_s << upper;
        QTest::newRow("assisted") << u"CategoryAssistedComboBox"_s << u"CATEGORY-ASSISTED: "_s
                                  << upper;
        QTest::newRow("band") << u"CategoryBandComboBox"_s << u"CATEGORY-BAND: "_s << upper;
        QTest::newRow("power") << u"CategoryPowerComboBox"_s << u"CATEGORY-POWER: "_s << upper;
        QTest::newRow("mode") << u"CategoryModeComboBox"_s << u"CATEGORY-MODE: "_s << upper;
        QTest::newRow("station") << u"CategoryStationComboBox"_s << u"CATEGORY-STATION: "_s
                                 << upper;
        QTest::newRow("club keeps the case") << u"ClubEdit"_s << u"CLUB: "_s << u"my-own 1ö"_s;
        QTest::newRow("name keeps the case") << u"NameEdit"_s << u"NAME: "_s << u"my-own 1ö"_s;
    }

    void typing_upperCasesTheCallAndTheChoices() {
        QFETCH(QString, field);
        QFETCH(QString, tag);
        QFETCH(QString, expected);
        auto form = open(path(u"contest.LOG"_s));
        QWidget* widget = form->findChild<QWidget*>(field);
        QVERIFY(widget);
        auto* edit = qobject_cast<QLineEdit*>(widget);
        // Each combo box must be editable, and typing goes into its inner line edit.
        if (auto* box = qobject_cast<QComboBox*>(widget)) {
            QVERIFY(box->isEditable());
            edit = box->lineEdit();
        }
        QVERIFY(edit);
        edit->clear();

        QTest::keyClicks(edit, u"my-own 1"_s);
        // Sends "ö" as text with no key code, the way a layout-specific key arrives.
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, u"ö"_s, Qt::NoModifier);
        QCOMPARE(edit->text(), expected);

        // Free text, not one of the choices, goes into the log as typed.
        control<QPushButton>(*form, "CabrilloButton")->click();
        // A value that is none of the offered choices still reaches the preview as typed, after
        // upper-casing.
        QVERIFY(
            control<QsciScintilla>(*form, "preview")->text().split(u'\n').contains(tag + expected));
    }

    // Nineteen characters are typed and the first sixteen are kept, upper-cased:
    // "dl0abcdefghijklmnop" becomes "DL0ABCDEFGHIJKLM".
    void callsign_takesAtMost16Characters() {
        auto form = open(path(u"contest.LOG"_s));
        control<QLineEdit>(*form, "CallsignEdit")->clear();
        QTest::keyClicks(control<QLineEdit>(*form, "CallsignEdit"), u"dl0abcdefghijklmnop"_s);
        QCOMPARE(control<QLineEdit>(*form, "CallsignEdit")->text(), u"DL0ABCDEFGHIJKLM"_s);
    }

    // A failed write is reported, the lines are cleared, and the dialog stays so that Save can
    // be tried again once the cause is gone.
    void save_fileThatCannotBeWritten_data() {
        QTest::addColumn<bool>("folderInTheWay");
        QTest::newRow("its folder is missing") << false;
        QTest::newRow("a folder of that name") << true;
    }

    // Two ways a write fails: the parent folder does not exist, or a folder already stands at the
    // file's path.
    void save_fileThatCannotBeWritten() {
        QFETCH(bool, folderInTheWay);
        const QString file =
            folderInTheWay ? path(u"contest.LOG"_s) : path(u"missing/contest.LOG"_s);
        if (folderInTheWay)
            QVERIFY(QDir().mkpath(file));

        auto form = open(file);
        // A folder cannot be read as a Cabrillo file either.
        QCOMPARE(prompts.shown.size(), folderInTheWay ? 1 : 0);
        form->show();
        control<QPushButton>(*form, "CabrilloButton")->click();
        control<QPushButton>(*form, "OKButton")->click();

        // Each failed Save adds one prompt that starts with "error: " and names the file.
        QCOMPARE(prompts.shown.size(), folderInTheWay ? 2 : 1);
        QVERIFY2(prompts.shown.last().startsWith(u"error: "_s), qPrintable(prompts.shown.last()));
        QVERIFY2(prompts.shown.last().contains(u"contest.LOG"_s), qPrintable(prompts.shown.last()));
        QVERIFY(form->isVisible());

        // Once the cause is removed, a second Save on the same dialog writes storedLog and closes
        // it as accepted.
        if (folderInTheWay)
            QVERIFY(QDir().rmdir(file));
        else
            QVERIFY(QDir().mkpath(path(u"missing"_s)));
        control<QPushButton>(*form, "OKButton")->click();
        QCOMPARE(readBytes(file), storedLog);
        QVERIFY(!form->isVisible());
        QCOMPARE(form->result(), int(QDialog::Accepted));
    }

    void cancel_keepsPreviewedValues_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Cancel button") << false;
        QTest::newRow("Escape key") << true;
    }

    // On Cancel the header keeps what the last Preview copied into it, not what was typed
    // afterwards. The Cancel button and the Escape key both reject the dialog and write no file.
    void cancel_keepsPreviewedValues() {
        QFETCH(bool, escape);
        const QString file = path(u"contest.LOG"_s);
        auto form = open(file);
        form->show();
        control<QLineEdit>(*form, "ClubEdit")->setText(u"Previewed Club"_s);
        control<QPushButton>(*form, "CabrilloButton")->click();
        QVERIFY(!control<QsciScintilla>(*form, "preview")->text().isEmpty());
        control<QLineEdit>(*form, "ClubEdit")->setText(u"Never Previewed"_s);

        if (escape)
            QTest::keyClick(form.get(), Qt::Key_Escape);
        else
            control<QPushButton>(*form, "CancelButton")->click();

        QVERIFY(!form->isVisible());
        QCOMPARE(form->result(), int(QDialog::Rejected));
        QCOMPARE(form->header().Club, u"Previewed Club"_s);
        QVERIFY(!QFile::exists(file));
    }

    void window_layoutAndPlace() {
        QWidget main;
        // The parent is large enough for the dialog to be centred over it without being pushed
        // back onto the screen.
        main.setGeometry(200, 90, 880, 420); // room for the dialog to be centred over it
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        auto form = open(path(u"contest.LOG"_s), &main);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));

        QCOMPARE(form->windowTitle(), u"Export Cabrillo"_s);
        // The opening size is also the minimum, and the dialog can still be widened.
        QCOMPARE(form->minimumSize(), QSize(791, 471));
        QVERIFY(form->maximumSize().width() > 791);
        const QPoint offset = form->frameGeometry().center() - main.frameGeometry().center();
        // Centred on its parent to within 2 pixels of Manhattan distance.
        QVERIFY2(offset.manhattanLength() <= 2,
                 qPrintable(u"%1,%2"_s.arg(offset.x()).arg(offset.y())));
        QVERIFY(form->findChild<QGroupBox*>());
        QCOMPARE(form->findChild<QGroupBox*>()->title(), u" Cabrillo Header "_s);
        QCOMPARE(control<QPushButton>(*form, "CabrilloButton")->text(), u"Preview"_s);
        QCOMPARE(control<QPushButton>(*form, "OKButton")->text(), u"&Save"_s);
        QVERIFY(control<QPushButton>(*form, "OKButton")->isDefault());
        QCOMPARE(control<QPushButton>(*form, "CancelButton")->text(), u"&Cancel"_s);
        QCOMPARE(control<QPlainTextEdit>(*form, "AddressMemo")->lineWrapMode(),
                 QPlainTextEdit::NoWrap);

        QsciScintilla& memo = *control<QsciScintilla>(*form, "preview");
        QVERIFY(memo.isReadOnly());
        QCOMPARE(memo.edgeMode(), QsciScintilla::EdgeNone);
        // The line-number margin and the lexer font are checked only after a Preview has filled
        // the text.
        control<QPushButton>(*form, "CabrilloButton")->click();
        QCOMPARE(memo.marginType(0), QsciScintilla::NumberMargin);
        QVERIFY(memo.marginWidth(0) > 0);
        const QFontInfo font(memo.lexer()->font(0));
        QVERIFY(font.fixedPitch());
        // Any fixed-pitch font of 12 to 14 pixels passes.
        QVERIFY2(qAbs(font.pixelSize() - 13) <= 1, qPrintable(QString::number(font.pixelSize())));
    }

    // At the size the dialog opens with, the preview shows a whole QSO line (83 columns) without
    // scrolling sideways.
    void window_showsAWholeQSOLineAtFirst() {
        auto form = open(path(u"contest.LOG"_s));
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        control<QPushButton>(*form, "CabrilloButton")->click();
        QsciScintilla& memo = *control<QsciScintilla>(*form, "preview");
        const QStringList lines = memo.text().split(u'\n');
        const auto qso = std::find_if(lines.begin(), lines.end(),
                                      [](const QString& l) { return l.startsWith(u"QSO: "_s); });
        QVERIFY(qso != lines.end());
        // A QSO line is 83 columns wide, matching the column ruler above qsoLines.
        QCOMPARE(qso->trimmed().size(), 83);
        const long line = long(qso - lines.begin());
        const long end = memo.SendScintilla(Sci::SCI_GETLINEENDPOSITION, line);
        // Moving the caret to the end of the QSO line would scroll sideways if that end were off
        // screen. An x offset of 0 afterwards, and an end point inside the viewport, show the
        // whole line fits.
        memo.SendScintilla(Sci::SCI_GOTOPOS, end); // the view follows the caret if it must
        QCoreApplication::processEvents();
        QCOMPARE(memo.SendScintilla(Sci::SCI_GETXOFFSET), 0L);
        const long x = memo.SendScintilla(Sci::SCI_POINTXFROMPOSITION, 0L, end);
        QVERIFY2(x <= memo.viewport()->width(),
                 qPrintable(u"%1 > %2"_s.arg(x).arg(memo.viewport()->width())));
    }

    // With no QSOs there is nothing to preview or save; the header comes back as it was given.
    void emptyLog_nothingIsWritten() {
        // The form is built directly on an empty list instead of the test log, so Preview and Save
        // have nothing to work on.
        const QSOList none;
        const QString file = path(u"contest.LOG"_s);
        CabrilloForm form(prompts, none, kept, file);
        control<QPushButton>(form, "CabrilloButton")->click();
        QCOMPARE(control<QsciScintilla>(form, "preview")->text(), QString());
        control<QPushButton>(form, "OKButton")->click();
        QVERIFY(!QFile::exists(file));
        QCOMPARE(prompts.shown, QStringList());
        // The header fields still show the values given, and the overlay is unchanged.
        QCOMPARE(fieldTexts(form), storedFields);
        QCOMPARE(form.header().CategoryOverlay, u"ROOKIE"_s);
    }
};

// The dialog opens as wide as a QSO line needs, within the screen: the tests' screen is as large
// as a common desktop's, not the offscreen platform's 800 pixels.
int main(int argc, char** argv) {
    // Must outlive QApplication, which reads the screen file while it starts up.
    QTemporaryDir screenDir;
    // Only the offscreen platform is given a configured screen; any other platform keeps its real
    // screens.
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen") {
        const QString config = screenDir.filePath(u"screen.json"_s);
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        // A single 1280 by 1024 screen at 96 dpi, wide enough for the dialog's opening width.
        file.write(R"({"screens": [{"name": "desktop", "x": 0, "y": 0, "width": 1280,)"
                   R"( "height": 1024, "logicalDpi": 96}]})");
        file.close();
        // The platform string takes the form "offscreen:configfile=<path>" and has to be set
        // before QApplication is constructed.
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
    }
    QApplication app(argc, argv);
    CabrilloFormTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_cabrilloform.moc"
