// How long the editor takes to show a big log with the highlighter attached: the first paint
// after the text is put in (only what is shown gets styled), a jump far down the log (styles
// every line above the place jumped to), and styling the whole text at once for comparison.

#include "LogGenerator.h"
#include "core/LogInterpreter.h"
#include "editor/LogLexer.h"
#include "editor/TokenChecks.h"

#include <QApplication>
#include <QDateTime>
#include <Qsci/qsciscintilla.h>
#include <benchmark/benchmark.h>

namespace {

using Sci = QsciScintillaBase;

// An editor with the highlighter set up as the main window sets it up, holding a generated log
// of state.range(0) QSOs.
struct LogInEditor {
    explicit LogInEditor(int qsoCount)
        : text(bench::generateLog(qsoCount).join(u'\n')), lexer(new LogLexer(&editor)) {
        const QDateTime now(QDate(2026, 12, 12), QTime(12, 0), Qt::UTC);
        interpreter.clock = [now] { return now; };
        lexer->setBandsAndModes(interpreter.bands, interpreter.modes);
        bindCheckingEvents(lexer->highlighter(), interpreter);
        editor.setLexer(lexer);
        editor.resize(640, 800);
    }

    long lineCount() const { return editor.SendScintilla(Sci::SCI_GETLINECOUNT); }
    long endStyled() const { return editor.SendScintilla(Sci::SCI_GETENDSTYLED); }

    QString text;
    LogInterpreter interpreter;
    QsciScintilla editor;
    LogLexer* lexer;
};

void setCounters(benchmark::State& state, const LogInEditor& log) {
    state.counters["lines"] = double(log.lineCount());
    state.counters["styled KB"] = double(log.endStyled()) / 1024.0;
}

// Opening a log: the text goes in, then the first paint styles what the window shows.
void BM_FirstPaint(benchmark::State& state) {
    LogInEditor log(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        log.editor.setText(log.text);
        state.ResumeTiming();
        benchmark::DoNotOptimize(log.editor.grab());
    }
    setCounters(state, log);
}

// Jumping to three quarters of a log of which only the top is styled, and painting there.
void BM_JumpFarDown(benchmark::State& state) {
    LogInEditor log(int(state.range(0)));
    log.editor.setText(log.text);
    const int target = int(log.lineCount() * 3 / 4);
    for (auto _ : state) {
        state.PauseTiming();
        log.editor.setFirstVisibleLine(0);
        log.lexer->restyleAll();
        log.editor.grab();
        state.ResumeTiming();
        log.editor.setFirstVisibleLine(target);
        benchmark::DoNotOptimize(log.editor.grab());
    }
    setCounters(state, log);
}

// Styling every line at once, as folding the whole log or a search through it needs.
void BM_StyleWholeLog(benchmark::State& state) {
    LogInEditor log(int(state.range(0)));
    log.editor.setText(log.text);
    for (auto _ : state) {
        state.PauseTiming();
        log.lexer->restyleAll();
        state.ResumeTiming();
        log.editor.SendScintilla(Sci::SCI_COLOURISE, 0L, -1L);
    }
    setCounters(state, log);
}

} // namespace

BENCHMARK(BM_FirstPaint)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JumpFarDown)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StyleWholeLog)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // The editor is a widget; without a display of the caller's choice it paints offscreen.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
