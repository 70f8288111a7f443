// How long date folding takes on a big log: the full scan the editor runs when folding is switched
// on or after a run of the interpreter, and the follow-up of a single typed line at the end.

#include "LogGenerator.h"
#include "core/LogInterpreter.h"
#include "editor/DateFoldScan.h"
#include "editor/TokenChecks.h"

#include <QDateTime>
#include <QStringList>
#include <benchmark/benchmark.h>

namespace {

struct CheckedLog {
    QStringList lines;
    LogInterpreter interpreter;
    LogHighlighter highlighter;

    explicit CheckedLog(int qsoCount) : lines(bench::generateLog(qsoCount)) {
        const QDateTime now(QDate(2026, 12, 12), QTime(12, 0), Qt::UTC);
        interpreter.clock = [now] { return now; };
        interpreter.fillLog(lines);
        highlighter.setBands(interpreter.bands);
        highlighter.setModes(interpreter.modes);
        bindCheckingEvents(highlighter, interpreter);
    }
    DateFoldLines::LineText reader() const {
        return [this](int index) { return lines[index]; };
    }
};

void BM_FoldFullScan(benchmark::State& state) {
    CheckedLog log(int(state.range(0)));
    DateFoldScan scan(log.highlighter);
    DateFoldLines folds;
    for (auto _ : state) {
        folds.rescan(scan, int(log.lines.size()), log.reader());
        benchmark::DoNotOptimize(folds.ranges());
    }
    state.counters["days"] = double(folds.ranges().size());
}

// A QSO line appended below the last one, as the operator types it.
void BM_FoldLineTyped(benchmark::State& state) {
    CheckedLog log(int(state.range(0)));
    DateFoldScan scan(log.highlighter);
    DateFoldLines folds;
    folds.rescan(scan, int(log.lines.size()), log.reader());
    const int last = int(log.lines.size()) - 1;
    for (auto _ : state) {
        log.lines.append(QStringLiteral("2359 DL1ABC"));
        folds.scanForFoldRanges(scan, last, 1, 2, log.reader());
        benchmark::DoNotOptimize(folds.ranges());
        state.PauseTiming();
        log.lines.removeLast();
        folds.scanForFoldRanges(scan, last, 2, 1, log.reader());
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_FoldFullScan)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FoldLineTyped)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
