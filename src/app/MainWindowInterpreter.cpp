// The main window's driving of the interpreter: running it over the editor's text, and what
// the window shows of its results (the grid, the status bar, the date picker).

#include "app/CommandSet.h"
#include "app/MainWindow.h"
#include "app/QSOGrid.h"
#include "core/LogInterpreter.h"
#include "core/Prompts.h"
#include "editor/DateFolding.h"
#include "editor/LogEditor.h"
#include "editor/LogLexer.h"
#include "widgets/BusyCursor.h"

#include <QAction>
#include <QDateEdit>

namespace {

// The log panel's count of the QSOs.
QString qsoCountText(int count) {
    return count == 1 ? QStringLiteral(" %1 QSO").arg(count)
                      : QStringLiteral(" %1 QSOs").arg(count);
}

} // namespace

// --- running the interpreter -----------------------------------------------------------------

void MainWindow::wireInterpreter() {
    m_interpreter.onQSOData = [this](LogInterpreter&) { onQSOData(); };
    m_interpreter.onLogLoaded = [this](LogInterpreter&) { onLogLoaded(); };
    m_interpreter.onWarning = [this](LogInterpreter&, const QString& message, std::int32_t line) {
        onWarning(message, line);
    };
    m_interpreter.onStationCallsign = [this](LogInterpreter&) { showStationCall(); };
    m_interpreter.onQRZLookupCallsign = [this](LogInterpreter&) { onLookupCallChanged(); };
}

void MainWindow::updateLog() {
    BusyCursor busy;
    m_grid->showColumnsForLoggingType(m_interpreter.loggingType);
    setStatus(StatusPanel::Log, QString());
    if (interpret())
        m_editor->setFocus();
    checkActions();
}

// The immediate update keeps the columns as the operator left them: only the F5 command chooses
// them for the logging type again.
void MainWindow::reinterpretLog() {
    BusyCursor busy;
    interpret();
}

bool MainWindow::interpret() {
    try {
        const QStringList lines = m_editor->lines();
        readHeader(lines);
        m_interpreter.fillLog(lines);
        return true;
    } catch (const std::exception& e) {
        m_editor->update();
        m_prompts.error(QString::fromUtf8(e.what()));
        return false;
    }
}

void MainWindow::readHeader() {
    readHeader(m_editor->lines());
}

void MainWindow::readHeader(const QStringList& lines) {
    m_interpreter.logHeader().validateHeader(lines);
    // A text without an own call clears the station's call without an event.
    showStationCall();
}

void MainWindow::onQSOData() {
    m_grid->rebuild(m_interpreter, m_editor->caretLine());
    syncDatePicker();
    setStatus(StatusPanel::Log, qsoCountText(m_interpreter.qsoCount()));
}

void MainWindow::onLogLoaded() {
    // The highlighter judges day words against the last date read; show what the run found.
    m_lexer->restyleAll();
    m_folding->rescan();
    const int count = m_interpreter.qsoCount();
    if (count == 0) {
        setStatus(StatusPanel::Log, QStringLiteral(" No valid QSOs!"));
        if (m_editor->hasLines())
            m_prompts.warning(QStringLiteral("No valid QSOs!"));
    } else if (!m_interpreter.logHasValidHeader) {
        setStatus(StatusPanel::Log,
                  QStringLiteral(" Your header lines are not complete or not valid!"));
    } else if (m_interpreter.logHasErrors) {
        setStatus(StatusPanel::Log, QStringLiteral(" Log has errors!"));
    } else {
        setStatus(StatusPanel::Log, qsoCountText(count));
    }
    checkActions();
}

void MainWindow::onWarning(const QString& message, int editorLine) {
    m_prompts.warning(message);
    if (editorLine > 0) {
        m_editor->moveCaretToLine(editorLine);
        m_editor->setFocus();
    }
}

void MainWindow::showStationCall() {
    const QString& call = m_interpreter.stationCallsign();
    setStatus(StatusPanel::StationCall, call.isEmpty() ? QString() : QStringLiteral(" ") + call);
}

void MainWindow::onLookupCallChanged() {
    const QString call = m_interpreter.qrzLookupCallsign();
    QAction* lookup = m_commands->qrzLookupAction;
    lookup->setToolTip(call.isEmpty() ? CommandSet::qrzLookupCaption()
                                      : CommandSet::qrzLookupCaption() + u' ' + call);
    lookup->setEnabled(!call.isEmpty());
}

void MainWindow::onGridQSOClicked(int editorLine, const QString& call) {
    m_editor->selectTextInLine(editorLine, call.toUpper());
    m_interpreter.checkLineForCall(m_editor->text(m_editor->caretLine() - 1));
    syncDatePicker();
}

void MainWindow::selectQSOForLine(int line) {
    m_grid->selectQSOForLine(line);
    syncDatePicker();
}

void MainWindow::selectLastGridRow() {
    m_grid->selectLastRow();
}

void MainWindow::syncDatePicker() {
    const LogDateTime last = m_interpreter.lastLogDate();
    if (last.days() > 0 && !(last > m_interpreter.maxDate()))
        m_datePicker->setDate(last.date());
}

QDate MainWindow::pickedDate() const {
    return m_datePicker->date();
}
