#pragma once

#include "editor/ConfirmReplace.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QsciScintilla;
class TextSearchDialog;

// The search settings the window remembers for the program's run; they are not stored.
struct SearchSettings {
    QString searchText;
    QString searchTextHistory; // as the dialogs exchange it: newest first, CR LF between entries
    QString replaceText;
    QString replaceTextHistory;
    bool backwards = false;
    bool caseSensitive = false;
    bool wholeWords = false;
    bool fromCaret = false; // the dialog's "Search from caret" choice
    bool selectionOnly = false;
};

// Search and replace in an editor: the search and replace dialogs, find next and previous, and
// the replace that asks about every match. A search never wraps around: it runs from its start
// to the end of its scope (the selection, or the text from the caret, or the whole text) and
// selects the match; find next and previous never select the selected match again. A search
// that finds nothing beeps and collapses the selection to its end (to its start when searching
// backwards). Letters beyond ASCII match without regard to case too. A replace is one undo step.
class EditorSearch : public QObject {
    Q_OBJECT
public:
    explicit EditorSearch(QsciScintilla& editor, QObject* parent = nullptr);
    ~EditorSearch() override;

    // "&Find...": the search dialog, then the search.
    void find();
    // "Find &next" and "Find pre&vious": the last search again, forwards or backwards, from the
    // caret once a search from a dialog has run; the remembered direction stays.
    void findNext();
    void findPrevious();
    // "Replace...": the replace dialog, then the replace with a question for every match.
    void replace();

    // "Find next" and "Find previous" are of use only while this holds.
    bool hasSearchText() const { return !m_settings.searchText.isEmpty(); }
    const SearchSettings& settings() const { return m_settings; }
    // True once a search from a dialog has run: later searches start at the caret. Before, a
    // search covers the whole text unless the dialog asked for "Search from caret".
    bool searchFromCaret() const { return m_searchFromCaret; }

    // Runs a dialog modally and leaves it closed; the default shows it with exec(). Tests fill
    // the dialog and close it instead.
    using DialogRunner = std::function<void(TextSearchDialog& dialog)>;
    void setDialogRunner(DialogRunner runner);
    // Who answers the question for every match; nullptr restores the confirmation box.
    void setConfirmation(ReplaceConfirmation* confirmation);

signals:
    // A search or replace found nothing to select or replace.
    void notFound();
    void searchTextChanged();

private:
    struct Span {
        long start = 0;
        long end = 0;
        bool operator==(const Span&) const = default;
    };
    // The selection a search in the selected text started from, kept while the selection is the
    // last match found in it, so that find next and previous stay inside it.
    struct SelectionScope {
        Span scope;
        Span match;
        long length = 0; // the text's length then
    };

    void showDialog(bool replace);
    // One search or replace with the remembered settings; a failed one beeps.
    void runSearchStep(bool replace, bool backwards);
    // Selects the next match, or replaces the matches in scope; the number of matches selected
    // or replaced, counting the one a Cancel stopped at.
    int searchAndReplace(bool replace, bool backwards);
    std::optional<Span> findIn(long from, long to) const;
    std::optional<Span> findFoldedIn(long from, long to) const;
    bool isMatch(Span span) const;
    void selectMatch(Span match, bool backwards);
    ReplaceAnswer confirm(Span match);
    Span selection() const;

    QsciScintilla& m_editor;
    SearchSettings m_settings;
    bool m_searchFromCaret = false;
    std::optional<SelectionScope> m_selectionScope;
    ConfirmReplaceBox m_box;
    ReplaceConfirmation* m_confirmation;
    DialogRunner m_runDialog;
};
