#pragma once

#include <QDialog>
#include <QPointer>
#include <QRect>
#include <QString>

class QLabel;

enum class ReplaceAnswer { Yes, No, Cancel, YesToAll };

// One match of a prompting replace: where it stands in the text and on the screen.
struct ReplaceMatch {
    int line = 0;   // from 1
    int column = 0; // from 1, in characters
    // Screen coordinates: the match's left edge, the top and bottom of its text line, and the
    // client area of the window that holds the editor.
    int x = 0;
    int lineTop = 0;
    int lineBottom = 0;
    QRect windowArea;
};

// "Confirm replace": asks whether one match of a replace is to be replaced. It stands above
// the match when the match is in the lower third of the window, else below it.
class ConfirmReplaceDialog : public QDialog {
    Q_OBJECT
public:
    explicit ConfirmReplaceDialog(QWidget* parent = nullptr);

    void setSearchText(const QString& searchText);
    QString question() const;
    // Moves the box beside the match.
    void prepareShow(const ReplaceMatch& match);
    // Runs the box modally; closing it any other way than by a button answers Cancel.
    ReplaceAnswer ask();
    ReplaceAnswer answer() const { return m_answer; }

    // The top left corner of a box of the given size beside the match.
    static QPoint placement(const ReplaceMatch& match, const QSize& box);

private:
    void answerWith(ReplaceAnswer answer);

    QLabel* m_question;
    ReplaceAnswer m_answer = ReplaceAnswer::Cancel;
};

// The question asked for every match of a prompting replace. Tests put a script in its place.
class ReplaceConfirmation {
public:
    virtual ~ReplaceConfirmation() = default;
    virtual ReplaceAnswer confirmReplace(const QString& searchText, const ReplaceMatch& match) = 0;
    // The replace has ended: the question is put away until the next replace needs it.
    virtual void discard() {}
};

// Asks with the box above. The box is made when a replace first needs it, serves every match of
// that replace and is discarded when the replace ends.
class ConfirmReplaceBox : public ReplaceConfirmation {
public:
    explicit ConfirmReplaceBox(QWidget* parent) : m_parent(parent) {}
    ~ConfirmReplaceBox() override;

    ReplaceAnswer confirmReplace(const QString& searchText, const ReplaceMatch& match) override;
    void discard() override;

private:
    QPointer<QWidget> m_parent;
    QPointer<ConfirmReplaceDialog> m_box; // also gone when its window goes first
};
