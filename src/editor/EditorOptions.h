#pragma once

#include "editor/LogHighlighter.h"

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QString>
#include <QStringList>
#include <array>

class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;
class QsciScintilla;
class LogLexer;

// One kind of log element the operator can colour: its text in the element list, the
// highlighter attribute it stands for and the settings section it is kept in.
struct EditorElement {
    const char* caption;
    LogHighlighter::AttributeIndex attribute;
    const char* section;
};

struct NamedColour {
    const char* name;
    QRgb rgb;
};

// The four Invalid attributes take foreground and style from Call, Date, Header and Time; their
// own background (yellow) stays.
void copyValidToInvalidAttributes(LogHighlighter& highlighter);

// "Editor Options": the editor font and the colour and style of each kind of log element, tried
// out on a sample log in a preview with a highlighter of its own. The dialog works on copies;
// OK hands the font and the fourteen attributes to the main highlighter and editor font it was
// opened on, Cancel leaves them as they were.
class EditorOptionsForm : public QDialog {
    Q_OBJECT
public:
    // The elements in the order of the list.
    enum class Element : int {
        Remarks,
        Header,
        Date,
        Band,
        Frequency,
        Mode,
        Time,
        Call,
        Report,
        Comment,
        Name,
        Grid,
        QSLMessage,
        References,
    };
    Q_ENUM(Element)
    static constexpr int ElementCount = toUnderlying(Element::References) + 1;
    static constexpr int ColourCount = 40;
    static const std::array<EditorElement, ElementCount>& elements();
    static const std::array<NamedColour, ColourCount>& namedColours();
    static const EditorElement& elementOf(Element element);
    // The sample log of the preview, line by line.
    static const QStringList& previewLines();
    // The element shown at line `line`, column `column` (both from 1) of the sample log;
    // `current` where no element is bound to the place.
    static Element elementAt(int line, int column, Element current);

    // `mainHighlighter` and `editorFont` must outlive the dialog: OK writes to them.
    EditorOptionsForm(LogHighlighter& mainHighlighter, QFont& editorFont, const QStringList& bands,
                      const QStringList& modes, QWidget* parent = nullptr);

    // Opens the dialog modally; true when it was closed with OK and the choices were written to
    // `mainHighlighter` and `editorFont`. The caller hands them on to the editor
    // (LogLexer::setEditorFont, which also applies the attributes).
    static bool edit(QWidget* parent, LogHighlighter& mainHighlighter, QFont& editorFont,
                     const QStringList& bands, const QStringList& modes);

    // OK: writes the choices to the main highlighter and font, then closes.
    void accept() override;

    Element selectedElement() const;
    void selectElement(Element element);
    // "Defaults": Courier New 10 and the built-in colours and styles in the preview.
    void restoreDefaults();
    // Picks the element under a point of the preview's viewport, or at the preview's caret.
    void pickElementAt(const QPoint& viewportPos);
    void pickElementAtCaret();

    // The font the preview shows and OK hands on, built on `base`.
    QFont chosenFont(const QFont& base) const;
    LogHighlighter& previewHighlighter();

    QsciScintilla* preview() const { return m_preview; }
    LogLexer* previewLexer() const { return m_lexer; }
    QListWidget* elementList() const { return m_elements; }
    QCheckBox* boldBox() const { return m_bold; }
    QCheckBox* italicBox() const { return m_italic; }
    QCheckBox* underlineBox() const { return m_underline; }
    QComboBox* colourBox() const { return m_colour; }
    QCheckBox* fixedPitchOnlyBox() const { return m_fixedPitchOnly; }
    QComboBox* fontNameBox() const { return m_fontName; }
    QComboBox* fontSizeBox() const { return m_fontSize; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* defaultsButton() const { return m_defaults; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWidgets();
    void buildPreview(const QStringList& bands, const QStringList& modes);
    void fillFontNames(const QString& keep);
    void setFontName(const QString& name);
    void showElement();
    HighlighterAttributes& selectedAttribute();
    void styleToggled(bool FontStyles::*bit, bool on);
    void colourChosen(int index);
    void showColour(const QColor& colour);
    void fontChanged();
    void fitPreviewHeight();
    void applyPreviewAttributes();

    LogHighlighter& m_mainHighlighter;
    QFont& m_editorFont;
    int m_fontPointSize = 10; // the last whole number of the size text
    bool m_showing = false;   // the controls are being set from the element

    QsciScintilla* m_preview = nullptr;
    LogLexer* m_lexer = nullptr;
    QListWidget* m_elements = nullptr;
    QCheckBox* m_bold = nullptr;
    QCheckBox* m_italic = nullptr;
    QCheckBox* m_underline = nullptr;
    QComboBox* m_colour = nullptr;
    QCheckBox* m_fixedPitchOnly = nullptr;
    QComboBox* m_fontName = nullptr;
    QComboBox* m_fontSize = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_defaults = nullptr;
};
