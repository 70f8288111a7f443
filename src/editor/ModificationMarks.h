#pragma once

#include <QColor>
#include <QObject>

class QsciScintilla;

// Change marks beside the lines of an editor: a narrow bar in one colour beside every line that
// was changed and not saved yet, in another beside every line whose change has been saved. The
// marks are markers in a symbol margin of their own, set from the editor's modification notices;
// they move with their lines. Undo does not take a mark away: a line changed and changed back is
// still a line that was touched.
//
// While the marks are not shown the margin has no width and no line carries a mark (a marker
// outside every visible margin would colour its whole line instead). Showing or hiding the marks
// starts afresh with no marks.
//
// A deletion that joins lines gives the joined line its marks afresh; other markers on that line
// are kept by number (their handles change).
//
// Lines are counted from 1 in this interface.
class ModificationMarks : public QObject {
    Q_OBJECT
public:
    enum class Mark { None, Unsaved, Saved };

    // Marker numbers, below the ones folding uses.
    enum : int { UnsavedMarker = 21, SavedMarker = 22 };
    static constexpr int DefaultMargin = 1;
    static constexpr int MarginWidth = 4;

    // Takes over `margin` of the editor for the marks; hidden at first. The marks belong to the
    // editor (it is their parent).
    explicit ModificationMarks(QsciScintilla* editor, int margin = DefaultMargin);

    // Shows or hides the margin; either way all marks are cleared. Setting the current value
    // again changes nothing.
    void setShown(bool shown);
    bool isShown() const { return m_shown; }

    // After the text was saved: every unsaved mark becomes a saved mark.
    void markSaved();
    // Takes every mark away (for example after a log was loaded).
    void clear();

    Mark markOf(int line) const;
    int margin() const { return m_margin; }

    static QColor unsavedColour();
    static QColor savedColour();

private:
    void textModified(int position, int type, const char* text, int length, int linesAdded);
    void markUnsaved(long firstIndex, long lastIndex);
    void markJoinedLine(long index);
    long sci(unsigned int message, unsigned long wParam = 0, long lParam = 0) const;

    QsciScintilla* m_editor;
    int m_margin;
    bool m_shown = false;
};
