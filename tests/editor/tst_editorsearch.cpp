// Search and replace in an editor, with the dialogs filled by the test and the question for
// every match answered from a script.

#include "ScriptedPrompts.h"
#include "editor/ConfirmReplace.h"
#include "editor/EditorSearch.h"
#include "editor/ReplaceText.h"
#include "editor/SearchText.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <Qsci/qsciscintilla.h>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// What the test does in a dialog. Options are letters, each checking one box, the others
// unchecked: c case sensitivity, w whole words, k from caret, s selected text only, b backward.
struct DialogInput {
    // Default input: every field left as the dialog opened it, then OK. `findWith({})` uses it to
    // accept whatever the dialog remembered.
    DialogInput() = default;
    // Trailing parameters default, so brace lists such as {u"CQ"_s} or {term, std::nullopt,
    // options} build an input. A field given as nullopt is left alone in the dialog.
    DialogInput(std::optional<QString> search, std::optional<QString> replacement = {},
                std::optional<QString> options = {}, bool ok = true)
        : search(std::move(search)), replacement(std::move(replacement)),
          options(std::move(options)), ok(ok) {}

    // nullopt leaves the search field as shown; an empty QString clears it, which
    // emptySearchText_startsNoSearch relies on.
    std::optional<QString> search;
    std::optional<QString> replacement;
    // A string here sets all five choices at once. Letters it lacks are unchecked, so "k" also
    // clears case sensitivity and whole words.
    std::optional<QString> options;
    // False closes the dialog with Cancel instead of OK.
    bool ok = true;
};

// What a dialog showed when it opened.
struct DialogView {
    // Window title, the only field that tells the search dialog from the replace dialog in a view.
    QString caption;
    QString search;
    // The history as one string with CR LF between entries, newest first, e.g. "CQ\r\ndx".
    QString searchHistory;
    // Stays empty for the plain search dialog, which has no replace field.
    QString replacement;
    QString replaceHistory;
    // Checked choices as letters in the fixed order c, w, k, s, b.
    QString options;
};

// Letters are appended in a fixed order, so the result compares directly with strings like "cw" or
// "wkb". For example, case sensitivity, whole words and backward give "cwb", and a fresh dialog
// gives an empty string.
QString optionLetters(const TextSearchDialog& d) {
    QString letters;
    if (d.searchCaseSensitive())
        letters += u'c';
    if (d.searchWholeWords())
        letters += u'w';
    if (d.searchFromCursor())
        letters += u'k';
    if (d.searchInSelectionOnly())
        letters += u's';
    if (d.searchBackwards())
        letters += u'b';
    return letters;
}

// Controls are found by object name, and every box is set, not just the named ones, so the letters
// fully describe the result. 'b' checks the Backward radio button; otherwise Forward is checked.
void applyOptions(TextSearchDialog& d, const QString& letters) {
    d.findChild<QCheckBox*>(u"CaseSensitive"_s)->setChecked(letters.contains(u'c'));
    d.findChild<QCheckBox*>(u"WholeWords"_s)->setChecked(letters.contains(u'w'));
    d.findChild<QCheckBox*>(u"FromCaret"_s)->setChecked(letters.contains(u'k'));
    d.findChild<QCheckBox*>(u"SelectedOnly"_s)->setChecked(letters.contains(u's'));
    d.findChild<QRadioButton*>(letters.contains(u'b') ? u"Backward"_s : u"Forward"_s)
        ->setChecked(true);
}

// Answers the question for every match from a list and records where it was asked, as
// "line:column selected text".
class ScriptedConfirmation : public ReplaceConfirmation {
public:
    // Keeps the editor so each question can record what the editor had selected at the moment it
    // asked, not only the match position.
    explicit ScriptedConfirmation(QsciScintilla& editor) : m_editor(editor) {}

    QList<ReplaceAnswer> answers; // none left: Cancel
    // Entries like "1:1 CQ": the match's line and column as ReplaceMatch reports them, then the
    // editor's selection.
    QStringList asked;
    // The search text passed with each question; replace() checks every entry equals the term that
    // was typed.
    QStringList searchTexts;
    // Counts discard() calls; replace() expects exactly one per replace run, even when no question
    // was asked.
    int discards = 0;

    // Answers are consumed front to back, so the script "yny" answers Yes, No, Yes to three
    // successive matches. Once the list runs out, every further match gets Cancel.
    ReplaceAnswer confirmReplace(const QString& searchText, const ReplaceMatch& match) override {
        asked << u"%1:%2 %3"_s.arg(match.line).arg(match.column).arg(m_editor.selectedText());
        searchTexts << searchText;
        return answers.isEmpty() ? ReplaceAnswer::Cancel : answers.takeFirst();
    }
    void discard() override { ++discards; }

private:
    QsciScintilla& m_editor;
};

// Any letter other than y, n or a maps to Cancel, including c. For example, "yc" gives Yes then
// Cancel.
QList<ReplaceAnswer> answersFrom(const QString& letters) {
    QList<ReplaceAnswer> answers;
    for (QChar c : letters)
        answers << (c == u'y'   ? ReplaceAnswer::Yes
                    : c == u'n' ? ReplaceAnswer::No
                    : c == u'a' ? ReplaceAnswer::YesToAll
                                : ReplaceAnswer::Cancel);
    return answers;
}

} // namespace

// Each test function gets a fresh window, editor and EditorSearch from init(). Tests queue
// DialogInput values; find() or replace() opens a dialog through the runner installed in init().
// runDialog() then takes the first queued input, fills and closes the dialog, and records what it
// showed in views.
class EditorSearchTest : public QObject {
    Q_OBJECT

private:
    // Parent of the editor and the EditorSearch, so deleting it in cleanup() destroys both.
    QWidget* window = nullptr;
    QsciScintilla* editor = nullptr;
    // Checked to stay empty after searches and replaces.
    std::unique_ptr<ScriptedPrompts> prompts;
    std::unique_ptr<ScriptedConfirmation> confirmation;
    // Owned by window through its Qt parent, hence a raw pointer.
    EditorSearch* search = nullptr;
    // A queue: each dialog opening takes the first entry. When it is empty the dialog is rejected.
    QList<DialogInput> inputs;
    // One entry per dialog opened, in opening order; views.last() is the latest dialog.
    QList<DialogView> views;
    // Counts EditorSearch::notFound signals since init().
    int notFound = 0;

    // Emptying the undo buffer keeps the load itself out of undo history. replace() relies on
    // this: one undo restores the text and then nothing is left to undo.
    void load(const QString& text) {
        editor->setText(text);
        editor->SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
    }

    // Line and column (from 1) of the selection's start and the selected text, or of the caret
    // when nothing is selected.
    QString where() const {
        int line = 0, index = 0, lineTo = 0, indexTo = 0;
        if (!editor->hasSelectedText()) {
            editor->getCursorPosition(&line, &index);
            return u"caret %1:%2"_s.arg(line + 1).arg(index + 1);
        }
        // The selection's end is not printed; the selected text already shows how far it reaches.
        editor->getSelection(&line, &index, &lineTo, &indexTo);
        return u"%1:%2 %3"_s.arg(line + 1).arg(index + 1).arg(editor->selectedText());
    }

    // Only the caret position, used where a selection may still exist, as after a match in
    // caretSide().
    QString caret() const {
        int line = 0, index = 0;
        editor->getCursorPosition(&line, &index);
        return u"%1:%2"_s.arg(line + 1).arg(index + 1);
    }

    // Puts the caret at a "line:column" place (both from 1).
    void placeCaret(const QString& place) {
        const QStringList parts = place.split(u':');
        editor->setCursorPosition(parts[0].toInt() - 1, parts[1].toInt() - 1);
    }

    // Selects "line:column-line:column" (both ends from 1, the end not included).
    void select(const QString& range) {
        // For example, "1:4-1:9" becomes setSelection(0, 3, 0, 8), covering columns 4 to 8.
        const QStringList ends = range.split(u'-');
        const QStringList from = ends[0].split(u':');
        const QStringList to = ends[1].split(u':');
        editor->setSelection(from[0].toInt() - 1, from[1].toInt() - 1, to[0].toInt() - 1,
                             to[1].toInt() - 1);
    }

    // The check after find() confirms a dialog actually opened and consumed the queued input.
    void findWith(DialogInput input) {
        inputs << input;
        search->find();
        QVERIFY(inputs.isEmpty());
    }

    void replaceWith(DialogInput input) {
        inputs << input;
        search->replace();
        QVERIFY(inputs.isEmpty());
    }

    // Fills and closes the dialog the way the next input says.
    void runDialog(TextSearchDialog& dialog) {
        // Non-null only when the dialog is the replace dialog.
        auto* replaceDialog = qobject_cast<TextReplaceDialog*>(&dialog);
        // The view is recorded before the input is applied, so it shows what the dialog offered on
        // opening, not what the test typed.
        views << DialogView{dialog.windowTitle(),
                            dialog.searchText(),
                            dialog.searchTextHistory(),
                            replaceDialog ? replaceDialog->replaceText() : QString(),
                            replaceDialog ? replaceDialog->replaceTextHistory() : QString(),
                            optionLetters(dialog)};
        // A dialog nobody queued input for is closed with Cancel.
        if (inputs.isEmpty()) {
            dialog.reject();
            return;
        }
        const DialogInput input = inputs.takeFirst();
        // setEditText changes only the text in the combo's line edit; the history entries stay as
        // the dialog loaded them.
        if (input.search)
            dialog.findChild<QComboBox*>(u"SearchText"_s)->setEditText(*input.search);
        // A replacement given for the plain search dialog is ignored.
        if (input.replacement && replaceDialog)
            dialog.findChild<QComboBox*>(u"ReplaceText"_s)->setEditText(*input.replacement);
        if (input.options)
            applyOptions(dialog, *input.options);
        // Clicking the button runs the dialog's own OK or Cancel handling, instead of calling
        // accept() or reject() directly.
        dialog.findChild<QPushButton*>(input.ok ? u"OK"_s : u"Cancel"_s)->click();
    }

private Q_SLOTS:
    // Runs before every test function and every data row, so nothing carries over between them.
    void init() {
        window = new QWidget;
        auto* layout = new QVBoxLayout(window);
        editor = new QsciScintilla(window);
        layout->addWidget(editor);
        window->resize(640, 480);
        window->show();
        // The window must be exposed before keyboard tests send key events and move focus between
        // widgets.
        QVERIFY(QTest::qWaitForWindowExposed(window));
        prompts = std::make_unique<ScriptedPrompts>();
        confirmation = std::make_unique<ScriptedConfirmation>(*editor);
        search = new EditorSearch(*editor, window);
        search->setConfirmation(confirmation.get());
        // Dialogs run through runDialog() instead of waiting for a person. A test that installs
        // its own runner affects only itself, since the next init() reinstalls this one.
        search->setDialogRunner([this](TextSearchDialog& dialog) { runDialog(dialog); });
        connect(search, &EditorSearch::notFound, this, [this] { ++notFound; });
        // The fixture object is reused for all test functions, so the shared queues and counter
        // are reset here.
        inputs.clear();
        views.clear();
        notFound = 0;
    }

    // Deleting window destroys the EditorSearch first. Only afterwards is the confirmation it
    // points to destroyed, so the search never outlives it.
    void cleanup() {
        delete window;
        confirmation.reset();
        prompts.reset();
    }

    // --- Dialogs ----------------------------------------------------------------------

    void dialogs_showTheirFields() {
        // The expected label and button lists follow the order findChildren returns them, which is
        // the order in which the dialog creates its widgets.
        TextReplaceDialog replace;
        QCOMPARE(TextSearchDialog().windowTitle(), u"Search Text"_s);
        QCOMPARE(replace.windowTitle(), u"Replace text"_s);
        QStringList labels;
        for (const QLabel* label : replace.findChildren<QLabel*>())
            labels << label->text();
        QCOMPARE(labels, (QStringList{u"&Search for:"_s, u"&Replace with:"_s}));
        QStringList choices;
        for (const QAbstractButton* button : replace.findChildren<QAbstractButton*>())
            choices << button->text();
        QCOMPARE(choices, (QStringList{u"C&ase sensitivity"_s, u"&Whole words only"_s,
                                       u"Search from &caret"_s, u"Selected text &only"_s,
                                       u"&Forward"_s, u"&Backward"_s, u"OK"_s, u"Cancel"_s}));
        QVERIFY(replace.findChild<QPushButton*>(u"OK"_s)->isDefault());
        // A new dialog opens set to forward, with no box checked.
        QCOMPARE(optionLetters(replace), QString()); // forward, nothing checked

        // Each field and choice has a letter of its own: a shared one only moves the focus.
        QStringList letters;
        // QKeySequence::mnemonic gives, for example, Alt+S for "&Search for:" and nothing for
        // "OK". Texts without an ampersand are therefore skipped.
        for (const QString& text : labels + choices) {
            const QString letter = QKeySequence::mnemonic(text).toString();
            if (letter.isEmpty())
                continue;
            // The failure message names the text whose letter was already taken.
            QVERIFY2(!letters.contains(letter), qPrintable(text));
            letters << letter;
        }
    }

    // Enter in the search field closes with OK, Escape with Cancel.
    void dialogs_closeByKeyboard() {
        // Real key events go through the search field. "dx" with no options matches "DX" in any
        // case, starting at column 4.
        load(u"CQ DX"_s);
        search->setDialogRunner([](TextSearchDialog& dialog) {
            dialog.show();
            auto* field = dialog.findChild<QComboBox*>(u"SearchText"_s);
            field->setFocus();
            QTest::keyClicks(field->lineEdit(), u"dx"_s);
            QTest::keyClick(field->lineEdit(), Qt::Key_Return);
        });
        search->find();
        QCOMPARE(where(), u"1:4 DX"_s);

        // Escape must cancel: the remembered text stays "dx" and the earlier selection stays put,
        // even though "CQ" was typed.
        search->setDialogRunner([](TextSearchDialog& dialog) {
            dialog.show();
            auto* field = dialog.findChild<QComboBox*>(u"SearchText"_s);
            field->setFocus();
            // The field opens holding the remembered "dx", so it is cleared before typing.
            field->setEditText(QString());
            QTest::keyClicks(field->lineEdit(), u"CQ"_s);
            QTest::keyClick(field->lineEdit(), Qt::Key_Escape);
        });
        search->find();
        QCOMPARE(search->settings().searchText, u"dx"_s);
        QCOMPARE(where(), u"1:4 DX"_s);
    }

    // The dialogs open with the remembered text selected: what the operator types replaces it.
    void dialogs_typingReplacesTheRememberedText_data() {
        QTest::addColumn<bool>("replace");
        QTest::newRow("search") << false;
        QTest::newRow("replace") << true;
    }
    void dialogs_typingReplacesTheRememberedText() {
        QFETCH(bool, replace);
        load(u"CQ DX 5NN"_s);
        // A first run with a No answer leaves the text unchanged but makes "CQ" the remembered
        // text the next dialog opens with.
        confirmation->answers = answersFrom(u"n"_s);
        if (replace)
            replaceWith({u"CQ"_s, u"QRZ"_s});
        else
            findWith({u"CQ"_s});
        // The runner types into whatever has focus after activation. If the search field did not
        // get focus with its text selected, the result would be "CQDX" rather than "DX". Tab moves
        // on to the replace field.
        search->setDialogRunner([](TextSearchDialog& dialog) {
            dialog.show();
            QApplication::setActiveWindow(&dialog); // as the window system does with a new dialog
            QCOMPARE(QApplication::activeWindow(), &dialog);
            QTest::keyClicks(QApplication::focusWidget(), u"DX"_s);
            if (qobject_cast<TextReplaceDialog*>(&dialog)) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QTest::keyClicks(QApplication::focusWidget(), u"5NN"_s);
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        // The second replace finds "DX" once and is answered No, so the editor text stays as
        // loaded.
        confirmation->answers = answersFrom(u"n"_s);
        if (replace)
            search->replace();
        else
            search->find();
        QCOMPARE(search->settings().searchText, u"DX"_s);
        if (replace)
            QCOMPARE(search->settings().replaceText, u"5NN"_s);
    }

    // Rows cover both line endings, dropped empty entries and the cut-off after ten.
    void historyEntries_readsAtMostTen_data() {
        QTest::addColumn<QString>("history");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("empty") << QString() << QStringList();
        QTest::newRow("CR LF") << u"CQ\r\nDX\r\n"_s << QStringList{u"CQ"_s, u"DX"_s};
        QTest::newRow("LF alone") << u"CQ\nDX"_s << QStringList{u"CQ"_s, u"DX"_s};
        QTest::newRow("empty entries dropped")
            << u"CQ\r\n\r\nDX"_s << QStringList{u"CQ"_s, u"DX"_s};
        QTest::newRow("eleven") << u"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11"_s
                                << QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s,
                                               u"6"_s, u"7"_s, u"8"_s, u"9"_s, u"10"_s};
    }
    // Checks the free function and the dialog's round trip. Setting "CQ\nDX" reads back as
    // "CQ\r\nDX", and eleven entries in come back as ten.
    void historyEntries_readsAtMostTen() {
        QFETCH(QString, history);
        QFETCH(QStringList, entries);
        QCOMPARE(historyEntries(history), entries);
        TextSearchDialog dialog;
        dialog.setSearchTextHistory(history);
        QCOMPARE(dialog.searchTextHistory(), entries.join(u"\r\n"_s));
    }

    // --- Remembered settings ----------------------------------------------------------

    void history_newestFirstWithoutCaseDuplicates() {
        // Searches for "cq", "dx", then "CQ" leave "CQ\r\ndx": the newest comes first, and "CQ"
        // takes the place of "cq" instead of adding a third entry.
        load(u"cq dx"_s);
        findWith({u"cq"_s});
        findWith({u"dx"_s});
        findWith({u"CQ"_s});
        QCOMPARE(search->settings().searchTextHistory, u"CQ\r\ndx"_s);
        // An empty input accepts the dialog as it opened, showing what was remembered.
        findWith({}); // opened again: the last text and the history are offered
        QCOMPARE(views.last().search, u"CQ"_s);
        QCOMPARE(views.last().searchHistory, u"CQ\r\ndx"_s);
    }

    void history_keepsTenEntries() {
        load(u"a"_s);
        // Eleven searches, t0 to t10; the oldest, t0, falls off the ten-entry history.
        for (int i = 0; i <= 10; ++i)
            findWith({u"t%1"_s.arg(i)});
        QCOMPARE(historyEntries(search->settings().searchTextHistory),
                 (QStringList{u"t10"_s, u"t9"_s, u"t8"_s, u"t7"_s, u"t6"_s, u"t5"_s, u"t4"_s,
                              u"t3"_s, u"t2"_s, u"t1"_s}));
    }

    void dialogs_shareTheRememberedSettings() {
        load(u"CQ DX"_s);
        replaceWith({u"CQ"_s, u"QRZ"_s, u"cwkb"_s, false}); // Cancel keeps nothing
        QCOMPARE(views.last().options, QString());
        QVERIFY(!search->hasSearchText());
        QCOMPARE(editor->text(), u"CQ DX"_s);

        // The one "CQ" match is declined, so the editor text stays unchanged while the settings
        // are still remembered.
        confirmation->answers = answersFrom(u"n"_s);
        replaceWith({u"CQ"_s, u"QRZ"_s, u"cw"_s});
        // This dialog opens with the values of the accepted replace. The cancelled values "DX",
        // "5NN" and "cwkb" are not kept.
        replaceWith({u"DX"_s, u"5NN"_s, u"cwkb"_s, false});
        QCOMPARE(views.last().caption, u"Replace text"_s);
        QCOMPARE(views.last().search, u"CQ"_s);
        QCOMPARE(views.last().replacement, u"QRZ"_s);
        // Only "QRZ" is listed: the cancelled replacement never entered the history.
        QCOMPARE(views.last().replaceHistory, u"QRZ"_s);
        QCOMPARE(views.last().options, u"cw"_s);

        // The search dialog opens with the replace dialog's "cw". It is accepted with the
        // remembered "CQ" and the new choices "wkb".
        findWith({std::nullopt, std::nullopt, u"wkb"_s});
        QCOMPARE(views.last().caption, u"Search Text"_s);
        QCOMPARE(views.last().options, u"cw"_s);
        replaceWith({});
        QCOMPARE(views.last().options, u"wkb"_s); // the search dialog's choices carry over
        QCOMPARE(views.last().replacement, u"QRZ"_s);
        // Searching "CQ" again added no second entry, and the cancelled "DX" never appears.
        QCOMPARE(search->settings().searchTextHistory, u"CQ"_s);
    }

    void emptySearchText_startsNoSearch() {
        load(u"CQ DX"_s);
        placeCaret(u"1:2"_s);
        // An empty QString clears the remembered text while "k" checks from caret.
        findWith({QString(), std::nullopt, u"k"_s});
        QVERIFY(!search->hasSearchText());
        QVERIFY(search->searchFromCaret()); // the dialog's choice, though nothing ran
        QCOMPARE(search->settings().searchTextHistory, QString());
        // Without a search text, neither call moves the caret or emits notFound.
        search->findNext();
        search->findPrevious();
        QCOMPARE(notFound, 0);
        QCOMPARE(where(), u"caret 1:2"_s);
    }

    // --- Finding ----------------------------------------------------------------------

    void find_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("setup"); // a caret "l:c" or a selection "l:c-l:c"
        QTest::addColumn<QString>("term");
        QTest::addColumn<QString>("options");
        QTest::addColumn<QString>("found");

        const QString log = u"cq CQ DL1ABC\n1201 CQX 599 Jörg cq\n1202 cq_dx CQ 579"_s;
        // Without k the search starts at the text's start even with the caret at 3:10, finding
        // "cq" at 1:1.
        QTest::newRow("whole text from its start, wherever the caret is")
            << log << u"3:10"_s << u"cq"_s << u""_s << u"1:1 cq"_s;
        QTest::newRow("from the caret") << log << u"2:1"_s << u"cq"_s << u"k"_s << u"2:6 CQ"_s;
        // From the caret at 2:1, CQX at 2:6 contains the term but is not a whole word. The next
        // whole-word match is "cq" at 2:19.
        QTest::newRow("whole words skip CQX and cq_dx")
            << log << u"2:1"_s << u"cq"_s << u"kw"_s << u"2:19 cq"_s;
        QTest::newRow("case sensitive") << log << u"1:1"_s << u"CQ"_s << u"c"_s << u"1:4 CQ"_s;
        QTest::newRow("case sensitive, whole words")
            << log << u"1:5"_s << u"CQ"_s << u"ckw"_s << u"3:12 CQ"_s;
        QTest::newRow("backward over the whole text")
            << log << u"1:1"_s << u"cq"_s << u"b"_s << u"3:12 CQ"_s;
        QTest::newRow("backward from the caret")
            << log << u"2:6"_s << u"cq"_s << u"bk"_s << u"1:4 CQ"_s;
        // With the caret at 2:8, right after the "CQ" of CQX, a backward search still takes the
        // match ending exactly at the caret, at 2:6.
        QTest::newRow("a match ending at the caret counts backward")
            << log << u"2:8"_s << u"cq"_s << u"bk"_s << u"2:6 CQ"_s;
        QTest::newRow("letters beyond ASCII, any case")
            << log << u"1:1"_s << u"JÖRG"_s << u""_s << u"2:14 Jörg"_s;
        QTest::newRow("beyond ASCII, whole words")
            << u"Jörg ör\nÖR"_s << u"1:1"_s << u"ÖR"_s << u"w"_s << u"1:6 ör"_s;
        QTest::newRow("beyond ASCII, backward")
            << u"Jörg ör\nÖR x"_s << u"2:5"_s << u"ör"_s << u"bk"_s << u"2:1 ÖR"_s;
        QTest::newRow("beyond ASCII, case sensitive")
            << u"Jörg ör\nÖR"_s << u"1:1"_s << u"ÖR"_s << u"c"_s << u"2:1 ÖR"_s;
        QTest::newRow("beyond ASCII, selected text only")
            << u"ör ör ör"_s << u"1:2-1:6"_s << u"ÖR"_s << u"s"_s << u"1:4 ör"_s;
        QTest::newRow("selected text only")
            << log << u"2:1-2:21"_s << u"cq"_s << u"s"_s << u"2:6 CQ"_s;
        QTest::newRow("selected text only, backward")
            << log << u"1:3-2:21"_s << u"cq"_s << u"sb"_s << u"2:19 cq"_s;
        QTest::newRow("selected text only, nothing outside it")
            << log << u"2:5-2:21"_s << u"dl1abc"_s << u"s"_s << u"caret 2:21"_s;
        QTest::newRow("without a selection: the whole text")
            << log << u"3:1"_s << u"dl1abc"_s << u"s"_s << u"1:7 DL1ABC"_s;
        // DL1ABC appears only before the caret at 2:1, and the search does not wrap round, so the
        // caret stays.
        QTest::newRow("no wrap forward")
            << log << u"2:1"_s << u"DL1ABC"_s << u"k"_s << u"caret 2:1"_s;
        QTest::newRow("no wrap backward")
            << log << u"1:6"_s << u"579"_s << u"kb"_s << u"caret 1:6"_s;
        QTest::newRow("nothing at all") << log << u"2:3"_s << u"QRZ"_s << u""_s << u"caret 2:3"_s;
    }
    // Each row sets up a caret or a selection, searches once through the dialog, and compares
    // where the editor ends up.
    void find() {
        QFETCH(QString, text);
        QFETCH(QString, setup);
        QFETCH(QString, term);
        QFETCH(QString, options);
        QFETCH(QString, found);
        load(text);
        if (setup.contains(u'-'))
            select(setup);
        else
            placeCaret(setup);
        findWith({term, std::nullopt, options});
        QCOMPARE(where(), found);
        // Exactly one notFound signal when the expectation is a bare caret, none when a match is
        // selected.
        QCOMPARE(notFound, found.startsWith(u"caret"_s) ? 1 : 0);
        // Expected true after every dialog search, whether or not the options held k.
        QVERIFY(search->searchFromCaret());
        QCOMPARE(prompts->shown, QStringList());
    }

    // Each step is "command result": find (the dialog, forward over the whole text), next or
    // prev, and where the selection or caret is afterwards.
    void findAgain_data() {
        // In "599 599", after next reaches 1:6, prev goes to the neighbour at 1:3, not the same
        // match again. After a failed prev leaves the caret at 1:2, next finds the match starting
        // at that caret.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("term");
        QTest::addColumn<QString>("options");
        QTest::addColumn<QStringList>("steps");

        QTest::newRow("find next continues from the caret, without wrapping")
            << u"CQ a\nCQ b\nCQ c"_s << u"CQ"_s << u""_s
            << QStringList{u"find 1:1 CQ"_s, u"next 2:1 CQ"_s, u"next 3:1 CQ"_s,
                           u"next caret 3:3"_s, u"next caret 3:3"_s};
        QTest::newRow("turning round finds the neighbour, not the same match")
            << u"599 599"_s << u"9"_s << u""_s
            << QStringList{u"find 1:2 9"_s, u"next 1:3 9"_s,     u"next 1:6 9"_s, u"prev 1:3 9"_s,
                           u"prev 1:2 9"_s, u"prev caret 1:2"_s, u"next 1:2 9"_s};
        QTest::newRow("adjacent matches backward")
            << u"CQCQCQ"_s << u"CQ"_s << u"b"_s
            << QStringList{u"find 1:5 CQ"_s, u"prev 1:3 CQ"_s, u"prev 1:1 CQ"_s, u"next 1:3 CQ"_s};
        // The selection 1:4-1:9 covers the second and third CQ. After 1:7, next fails at the
        // selection's end, 1:9, rather than reaching the CQ at 1:10.
        QTest::newRow("find next and previous stay inside the selected text")
            << u"CQ CQ CQ CQ"_s << u"CQ"_s << u"s"_s
            << QStringList{u"select 1:4-1:9"_s, u"find 1:4 CQ"_s, u"next 1:7 CQ"_s,
                           u"next caret 1:9"_s};
        QTest::newRow("turning round inside the selected text")
            << u"CQ CQ CQ CQ"_s << u"CQ"_s << u"s"_s
            << QStringList{u"select 1:4-1:9"_s, u"find 1:4 CQ"_s, u"next 1:7 CQ"_s,
                           u"prev 1:4 CQ"_s, u"prev caret 1:4"_s};
    }
    void findAgain() {
        QFETCH(QString, text);
        QFETCH(QString, term);
        QFETCH(QString, options);
        QFETCH(QStringList, steps);
        load(text);
        for (const QString& step : steps) {
            // "next caret 3:3" splits into the command "next" and the expected "caret 3:3".
            // "select" steps set up a selection instead of searching.
            const QString command = step.section(u' ', 0, 0);
            const QString expected = step.section(u' ', 1);
            if (command == u"select"_s) {
                select(expected);
                continue;
            }
            if (command == u"find"_s)
                findWith({term, std::nullopt, options});
            else if (command == u"next"_s)
                search->findNext();
            else
                search->findPrevious();
            QVERIFY2(where() == expected, qPrintable(step + u" gave "_s + where()));
        }
        // The direction chosen in the dialog stays in the settings after next and prev steps.
        QCOMPARE(search->settings().backwards, options.contains(u'b'));
    }

    // After a search the caret stands at the end of the match the search moved away from; a
    // failed search collapses the selection to the side it searched towards.
    void caretSide_data() {
        QTest::addColumn<bool>("backwards");
        QTest::addColumn<QString>("caretAfterMatch");
        QTest::addColumn<QString>("caretAfterNothing");
        // In "ab CQ" the match spans columns 4 to 5. Forward, the caret ends at 1:6, after it;
        // backward, it ends at 1:4, before it. The failed search leaves the caret at the same
        // place.
        QTest::newRow("forward") << false << u"1:6"_s << u"1:6"_s;
        QTest::newRow("backward") << true << u"1:4"_s << u"1:4"_s;
    }
    void caretSide() {
        QFETCH(bool, backwards);
        QFETCH(QString, caretAfterMatch);
        QFETCH(QString, caretAfterNothing);
        load(u"ab CQ"_s);
        findWith({u"CQ"_s, std::nullopt, backwards ? u"b"_s : u""_s});
        QCOMPARE(caret(), caretAfterMatch);
        // findPrevious or findNext is picked to match the direction, so the follow-up search finds
        // nothing.
        backwards ? search->findPrevious() : search->findNext();
        QCOMPARE(where(), u"caret "_s + caretAfterNothing);
        QCOMPARE(notFound, 1);
    }

    // A match inside a folded block is shown.
    void find_opensAFold() {
        load(u"DATE 2026-12-01\n1200 DL1ABC\n1201 OE1XYZ\nDATE 2026-12-02"_s);
        using B = QsciScintillaBase;
        editor->SendScintilla(B::SCI_SETFOLDLEVEL, 0UL,
                              long(B::SC_FOLDLEVELBASE | B::SC_FOLDLEVELHEADERFLAG));
        for (unsigned long line : {1UL, 2UL})
            editor->SendScintilla(B::SCI_SETFOLDLEVEL, line, long(B::SC_FOLDLEVELBASE + 1));
        editor->SendScintilla(B::SCI_SETFOLDLEVEL, 3UL,
                              long(B::SC_FOLDLEVELBASE | B::SC_FOLDLEVELHEADERFLAG));
        editor->SendScintilla(B::SCI_FOLDLINE, 0UL, long(B::SC_FOLDACTION_CONTRACT));
        // Line index 2 holds the match and is hidden before the search.
        QVERIFY(!editor->SendScintilla(B::SCI_GETLINEVISIBLE, 2));
        findWith({u"oe1xyz"_s});
        QCOMPARE(where(), u"3:6 OE1XYZ"_s);
        QVERIFY(editor->SendScintilla(B::SCI_GETLINEVISIBLE, 2));
    }

    // --- Replacing --------------------------------------------------------------------

    // answers: y Yes, n No, c Cancel, a Yes to all.
    void replace_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("selection"); // empty: caret at 1:1
        QTest::addColumn<QString>("term");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("options");
        QTest::addColumn<QString>("answers");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QStringList>("asked");

        const QString three = u"CQ 1\nCQ 2\nCQ 3"_s;
        QTest::newRow("yes, no, yes")
            << three << u""_s << u"CQ"_s << u"QRZ"_s << u""_s << u"yny"_s << u"QRZ 1\nCQ 2\nQRZ 3"_s
            << QStringList{u"1:1 CQ"_s, u"2:1 CQ"_s, u"3:1 CQ"_s};
        QTest::newRow("yes to all at the first question")
            << three << u""_s << u"CQ"_s << u"QRZ"_s << u""_s << u"a"_s << u"QRZ 1\nQRZ 2\nQRZ 3"_s
            << QStringList{u"1:1 CQ"_s};
        QTest::newRow("yes to all after a no")
            << three << u""_s << u"CQ"_s << u"QRZ"_s << u""_s << u"na"_s << u"CQ 1\nQRZ 2\nQRZ 3"_s
            << QStringList{u"1:1 CQ"_s, u"2:1 CQ"_s};
        QTest::newRow("cancel stops")
            << three << u""_s << u"CQ"_s << u"QRZ"_s << u""_s << u"yc"_s << u"QRZ 1\nCQ 2\nCQ 3"_s
            << QStringList{u"1:1 CQ"_s, u"2:1 CQ"_s};
        QTest::newRow("no to every match")
            << three << u""_s << u"CQ"_s << u"QRZ"_s << u""_s << u"nnn"_s << three
            << QStringList{u"1:1 CQ"_s, u"2:1 CQ"_s, u"3:1 CQ"_s};
        // A replacement equal to the matched text asks nothing. Since the text stays unchanged and
        // nothing was cancelled, replace() expects one notFound.
        QTest::newRow("the same text is never asked about")
            << three << u""_s << u"CQ"_s << u"CQ"_s << u""_s << u""_s << three << QStringList();
        QTest::newRow("only a different letter case is a change")
            << u"CQ"_s << u""_s << u"CQ"_s << u"cq"_s << u""_s << u"y"_s << u"cq"_s
            << QStringList{u"1:1 CQ"_s};
        // After Yes to all, searching resumes after each inserted "CQ CQ", so each line is
        // replaced once rather than endlessly.
        QTest::newRow("a replacement holding the term is not searched again")
            << three << u""_s << u"CQ"_s << u"CQ CQ"_s << u""_s << u"a"_s
            << u"CQ CQ 1\nCQ CQ 2\nCQ CQ 3"_s << QStringList{u"1:1 CQ"_s};
        QTest::newRow("backward, from the end")
            << three << u""_s << u"CQ"_s << u"QRZ"_s << u"b"_s << u"yny"_s
            << u"QRZ 1\nCQ 2\nQRZ 3"_s << QStringList{u"3:1 CQ"_s, u"2:1 CQ"_s, u"1:1 CQ"_s};
        // Backward, the second CQ at 1:3 is asked first. Yes to all then replaces it and the CQ at
        // 1:1, but not the copies inside inserted text.
        QTest::newRow("backward, a replacement holding the term")
            << u"CQCQ"_s << u""_s << u"CQ"_s << u"CQ-CQ"_s << u"b"_s << u"a"_s << u"CQ-CQCQ-CQ"_s
            << QStringList{u"1:3 CQ"_s};
        QTest::newRow("whole words and case")
            << u"cq CQ CQX CQ"_s << u""_s << u"CQ"_s << u"QRZ"_s << u"cw"_s << u"ya"_s
            << u"cq QRZ CQX QRZ"_s << QStringList{u"1:4 CQ"_s, u"1:12 CQ"_s};
        QTest::newRow("selected text only, the selection growing")
            << u"a a a\na"_s << u"1:1-1:6"_s << u"a"_s << u"bbb"_s << u"s"_s << u"ya"_s
            << u"bbb bbb bbb\na"_s << QStringList{u"1:1 a"_s, u"1:5 a"_s};
        QTest::newRow("selected text only, backward")
            << u"a a a\na"_s << u"1:3-2:2"_s << u"a"_s << u"b"_s << u"sb"_s << u"yyy"_s
            << u"a b b\nb"_s << QStringList{u"2:1 a"_s, u"1:5 a"_s, u"1:3 a"_s};
        QTest::newRow("beyond ASCII, any case")
            << u"Jörg JÖRG jörg"_s << u""_s << u"JÖRG"_s << u"Joerg"_s << u""_s << u"yna"_s
            << u"Joerg JÖRG Joerg"_s << QStringList{u"1:1 Jörg"_s, u"1:7 JÖRG"_s, u"1:12 jörg"_s};
        // "cq" is reported at column 8 because the ö counts as one column.
        QTest::newRow("the column counts letters")
            << u"Jörg ö cq"_s << u""_s << u"cq"_s << u"QRZ"_s << u""_s << u"y"_s << u"Jörg ö QRZ"_s
            << QStringList{u"1:8 cq"_s};
        QTest::newRow("nothing to replace")
            << three << u""_s << u"QRZ"_s << u"CQ"_s << u""_s << u""_s << three << QStringList();
    }
    void replace() {
        QFETCH(QString, text);
        QFETCH(QString, selection);
        QFETCH(QString, term);
        QFETCH(QString, replacement);
        QFETCH(QString, options);
        QFETCH(QString, answers);
        QFETCH(QString, result);
        QFETCH(QStringList, asked);
        load(text);
        if (!selection.isEmpty())
            select(selection);
        confirmation->answers = answersFrom(answers);
        replaceWith({term, replacement, options});

        QCOMPARE(editor->text(), result);
        QCOMPARE(confirmation->asked, asked);
        // An empty list shows that every scripted answer was consumed, no more and no fewer than
        // the questions asked.
        QVERIFY(confirmation->answers.isEmpty());
        for (const QString& asked : confirmation->searchTexts)
            QCOMPARE(asked, term);
        QCOMPARE(confirmation->discards, 1);
        // notFound is expected only when the text is unchanged and no Cancel was given. For
        // example, "nnn" answers No three times, leaves the text as loaded and expects one signal.
        const bool replacedOrCancelled = result != text || answers.contains(u'c');
        QCOMPARE(notFound, replacedOrCancelled ? 0 : 1);
        QCOMPARE(prompts->shown, QStringList());

        // The whole replace is one step to undo.
        editor->undo();
        QCOMPARE(editor->text(), text);
        QVERIFY(!editor->isUndoAvailable());
    }

    void replace_thenFindNextDoesNotReplace() {
        load(u"CQ CQ CQ"_s);
        // Yes replaces the CQ at 1:1; Cancel stops at the CQ now at 1:5.
        confirmation->answers = answersFrom(u"yc"_s);
        replaceWith({u"CQ"_s, u"QRZ"_s, u""_s});
        QCOMPARE(editor->text(), u"QRZ CQ CQ"_s);
        // findNext only selects the following CQ at 1:8. It asks no third question and changes
        // nothing.
        search->findNext();
        QCOMPARE(where(), u"1:8 CQ"_s); // the caret stood at the match the Cancel left
        QCOMPARE(confirmation->asked.size(), 2);
        QCOMPARE(editor->text(), u"QRZ CQ CQ"_s);
    }

    // --- The confirmation box ---------------------------------------------------------

    void confirmBox_placement_data() {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QSize>("box");
        QTest::addColumn<QPoint>("match"); // x, line top; the line is 16 high
        QTest::addColumn<QPoint>("place");
        // The area spans x 100 to 700 and y 50 to 350, so its lower third begins at 50 + 300 * 2 /
        // 3 = 250.
        const QRect area(100, 50, 600, 300); // lower third from y = 250
        const QSize box(200, 80);
        // The line runs from 100 to 116, and the box is expected 4 below its bottom, at y 120.
        QTest::newRow("below the match") << area << box << QPoint(150, 100) << QPoint(150, 120);
        QTest::newRow("line ending on the lower third's edge: still below")
            << area << box << QPoint(150, 234) << QPoint(150, 254);
        // The line bottom at 251 falls inside the lower third, so the box goes above: 235 - 80 - 4
        // = 151.
        QTest::newRow("in the lower third: above")
            << area << box << QPoint(150, 235) << QPoint(150, 151);
        // The box would end at 650 + 200 = 850, past 700, so it is pulled back to 700 - 200 = 500.
        QTest::newRow("kept inside on the right")
            << area << box << QPoint(650, 100) << QPoint(500, 120);
        QTest::newRow("just fits on the right")
            << area << box << QPoint(500, 100) << QPoint(500, 120);
        QTest::newRow("window no wider than the box: centred over it")
            << QRect(100, 50, 200, 300) << box << QPoint(150, 100) << QPoint(100, 120);
        // The box overhangs the 150-wide area by 51. The expected x of 75 lies 25 left of the
        // area, that is 51 / 2 rounded toward zero.
        QTest::newRow("narrow window, odd overhang")
            << QRect(100, 50, 150, 300) << QSize(201, 80) << QPoint(150, 100) << QPoint(75, 120);
    }
    void confirmBox_placement() {
        QFETCH(QRect, area);
        QFETCH(QSize, box);
        QFETCH(QPoint, match);
        QFETCH(QPoint, place);
        // The line is 16 high, so lineBottom is lineTop + 16.
        ReplaceMatch m;
        m.windowArea = area;
        m.x = match.x();
        m.lineTop = match.y();
        m.lineBottom = match.y() + 16;
        QCOMPARE(ConfirmReplaceDialog::placement(m, box), place);
    }

    void confirmBox_answers_data() {
        QTest::addColumn<QString>("button"); // empty: Escape
        QTest::addColumn<int>("answer");
        QTest::newRow("yes") << u"Yes"_s << int(ReplaceAnswer::Yes);
        QTest::newRow("no") << u"No"_s << int(ReplaceAnswer::No);
        QTest::newRow("cancel") << u"Cancel"_s << int(ReplaceAnswer::Cancel);
        QTest::newRow("yes to all") << u"YesToAll"_s << int(ReplaceAnswer::YesToAll);
        QTest::newRow("escape") << QString() << int(ReplaceAnswer::Cancel);
        QTest::newRow("closed") << u"close"_s << int(ReplaceAnswer::Cancel);
    }
    void confirmBox_answers() {
        QFETCH(QString, button);
        QFETCH(int, answer);
        ConfirmReplaceDialog box;
        box.setSearchText(u"CQ"_s);
        QCOMPARE(box.windowTitle(), u"Confirm replace"_s);
        QCOMPARE(box.question(), u"Replace this occurence of \"CQ\"?"_s);
        QStringList captions;
        for (const QPushButton* b : box.findChildren<QPushButton*>())
            captions << b->text();
        QCOMPARE(captions, (QStringList{u"&Yes"_s, u"&No"_s, u"Cancel"_s, u"Yes to &all"_s}));
        QVERIFY(box.findChild<QPushButton*>(u"Yes"_s)->isDefault());
        // ask() blocks until answered. The zero timer fires while it waits, delivering the click,
        // Escape or close to the open box.
        QTimer::singleShot(0, &box, [&box, button] {
            if (button.isEmpty())
                QTest::keyClick(&box, Qt::Key_Escape);
            else if (button == u"close"_s)
                box.close();
            else
                box.findChild<QPushButton*>(button)->click();
        });
        QCOMPARE(int(box.ask()), answer);
    }

    // Without a script the box asks beside each match, and goes when the replace ends.
    void confirmBox_servesAReplace() {
        // Without a scripted confirmation, EditorSearch shows the real ConfirmReplaceDialog.
        search->setConfirmation(nullptr);
        load(u"CQ 1\nCQ 2\nCQ 3"_s);
        QStringList questions;
        QList<QPoint> places;
        QObject timers; // takes pending answers with it when the test ends
        // The box is polled every 10 ms, at most 200 times, until it is the active modal widget.
        int tries = 0;
        std::function<void()> answer = [&] {
            auto* box = qobject_cast<ConfirmReplaceDialog*>(QApplication::activeModalWidget());
            if (!box) {
                if (++tries < 200)
                    QTimer::singleShot(10, &timers, answer);
                return;
            }
            questions << box->question();
            places << box->pos();
            // The first box gets No and the second Yes to all. Only after the first answer is
            // another poll scheduled, for the box of the next match.
            box->findChild<QPushButton*>(questions.size() == 1 ? u"No"_s : u"YesToAll"_s)->click();
            if (questions.size() == 1)
                QTimer::singleShot(0, &timers, answer);
        };
        QTimer::singleShot(0, &timers, answer);
        replaceWith({u"CQ"_s, u"QRZ"_s, u""_s});
        // The first CQ is kept. Yes to all at the second question replaces the rest without a
        // third question.
        QCOMPARE(editor->text(), u"CQ 1\nQRZ 2\nQRZ 3"_s);
        QCOMPARE(questions, QStringList(2, u"Replace this occurence of \"CQ\"?"_s));
        QVERIFY2(places[1].y() > places[0].y(), "the box follows the match down the lines");
        // No confirmation box remains under the window once the replace has returned.
        QCOMPARE(window->findChildren<ConfirmReplaceDialog*>().size(), 0);
    }
};

// Creates the QApplication and runs every private slot as a test. The moc include is needed
// because the Q_OBJECT class is defined in this file.
QTEST_MAIN(EditorSearchTest)
#include "tst_editorsearch.moc"
