#pragma once

#include "core/QSORecord.h"
#include "export/CabrilloHeader.h"

#include <QColor>
#include <QDialog>
#include <QString>
#include <QStringList>

class Prompts;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QsciScintilla;

// "Export Cabrillo": the Cabrillo header values for editing, the header of an existing file of
// the same name taken over, a preview of the log and Save. The controls carry object names
// ("ContestComboBox", "CallsignEdit", …, "preview", "CabrilloButton", "OKButton", "CancelButton")
// by which tests find them.
class CabrilloForm : public QDialog {
    Q_OBJECT

public:
    // Shows `header`, then the header of an existing file named `fileName` over it (building the
    // preview in that case). The log written is `qsos`; file errors are reported through
    // `prompts`.
    CabrilloForm(Prompts& prompts, const QSOList& qsos, const CabrilloHeader& header,
                 const QString& fileName, QWidget* parent = nullptr);
    ~CabrilloForm() override;

    // The header as last previewed or saved: what the caller keeps for the next export. Before
    // either it is the header the dialog was opened with.
    CabrilloHeader header() const { return m_header; }

    // The colour of the preview's lines that are not "QSO:" lines.
    static constexpr QColor HeaderLineColor{0, 0, 255};

    // Whether the preview's line `line` (counted from 1) is drawn in HeaderLineColor: every
    // line without "QSO: " is.
    bool isHeaderLine(int line) const;

private:
    void createFields();
    void nameControls();
    void layOut();
    void loadFileHeader();
    void buildPreview();
    void preview();
    void save();
    // Tells the operator which QSOs the saved log could not hold.
    void reportLeftOutQSOs();
    // The lines of the log from the fields as they stand; the fields' values become the header.
    QStringList linesFromFields();

    // The address field as a list: one entry per line; a last empty line is no entry.
    QStringList addressLines() const;
    void setAddressLines(const QStringList& lines);
    void fieldsToHeader(CabrilloHeader& header) const;
    void headerToFields(const CabrilloHeader& header);
    void setPreviewText(const QString& text);

    Prompts& m_prompts;
    QSOList m_qsos;
    CabrilloHeader m_header;
    QString m_fileName;

    // The header fields, in the order they are shown.
    QComboBox* m_contest = nullptr;
    QLineEdit* m_callsign = nullptr;
    QComboBox* m_categoryOperator = nullptr;
    QComboBox* m_categoryTransmitter = nullptr;
    QComboBox* m_categoryAssisted = nullptr;
    QComboBox* m_categoryBand = nullptr;
    QComboBox* m_categoryPower = nullptr;
    QComboBox* m_categoryMode = nullptr;
    QComboBox* m_categoryStation = nullptr;
    QLineEdit* m_club = nullptr;
    QLineEdit* m_name = nullptr;
    QPlainTextEdit* m_address = nullptr; // one address entry per line

    QsciScintilla* m_preview = nullptr; // read-only
    QPushButton* m_previewButton = nullptr;
    QPushButton* m_saveButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
};
