#pragma once

#include <QColor>
#include <QDialog>
#include <QString>
#include <QStringList>

class Prompts;
class LogInterpreter;
struct CabrilloHeader;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QsciScintilla;

// "Export Cabrillo": the Cabrillo header values for editing, the header of an existing file of
// the same name taken over, a preview of the log and Save.
class CabrilloForm : public QDialog {
    Q_OBJECT

public:
    // File errors are reported through `prompts`.
    explicit CabrilloForm(Prompts& prompts, QWidget* parent = nullptr);
    ~CabrilloForm() override;

    // Set by the caller before Initialize.
    QString Filename;
    LogInterpreter* ZELInterface = nullptr;

    // Fills the fields from the interpreter's Cabrillo header, then from the header of an
    // existing file named Filename (building the preview in that case).
    void Initialize();

    // The colour of the preview's lines that are not "QSO:" lines.
    static constexpr QColor HeaderLineColor{0, 0, 255};

    // For the preview's line `Line` (counted from 1): every line without "QSO: " is drawn in
    // HeaderLineColor, so Special becomes true and FG that colour; other lines keep the normal
    // colours and the parameters stay as they were.
    void Memo1SpecialLineColors(int Line, bool& Special, QColor& FG, QColor& BG) const;

    // The header fields, in the order they are shown.
    QComboBox* ContestComboBox = nullptr;
    QLineEdit* CallsignEdit = nullptr;
    QComboBox* CategoryOperatorEdit = nullptr;
    QComboBox* CategoryTransmitterComboBox = nullptr;
    QComboBox* CategoryAssistedComboBox = nullptr;
    QComboBox* CategoryBandComboBox = nullptr;
    QComboBox* CategoryPowerComboBox = nullptr;
    QComboBox* CategoryModeComboBox = nullptr;
    QComboBox* CategoryStationComboBox = nullptr;
    QLineEdit* ClubEdit = nullptr;
    QLineEdit* NameEdit = nullptr;
    QPlainTextEdit* AddressMemo = nullptr; // one address entry per line

    QsciScintilla* Memo1 = nullptr; // the preview, read-only
    QPushButton* CabrilloButton = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

public slots:
    // Preview: builds the log from the fields and shows it.
    void CabrilloButtonClick();
    // Save: builds the log from the fields as they stand and writes it to Filename.
    void OKButtonClick();
    void CancelButtonClick();
    // Closing by Escape or the window's close box counts as Cancel.
    void reject() override;

private:
    void LoadFileHeader();
    void BuildPreview();

    // The address field as a list: one entry per line; a last empty line is no entry.
    QStringList addressLines() const;
    void setAddressLines(const QStringList& lines);
    void fieldsToHeader(CabrilloHeader& header) const;
    void headerToFields(const CabrilloHeader& header);
    void setPreviewText(const QString& text);

    Prompts& m_prompts;
};
