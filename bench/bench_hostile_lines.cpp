// How long one hostile line takes to read, at two lengths, for every scan that reads lines: the
// interpreter (header check and interpretation), the editor's single-line check, the
// highlighter's line scanner and the date-fold scan. Each figure should grow with the length
// of the line, not with its square: the time per character (the "bytes" rate) stays about the
// same from the shorter line to the longer one.

#include "HostileLines.h"
#include "core/LogInterpreter.h"
#include "editor/DateFoldScan.h"
#include "editor/LogHighlighter.h"
#include "editor/TokenChecks.h"

#include <QDateTime>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

std::unique_ptr<LogInterpreter> makeInterpreter() {
    auto z = std::make_unique<LogInterpreter>();
    const QDateTime now(QDate(2026, 12, 12), QTime(12, 0), Qt::UTC);
    z->clock = [now] { return now; };
    return z;
}

// A short log with the hostile line in the middle, so that a header, a date and a QSO
// surround it as in a real log.
QStringList logAround(const QString& line) {
    return {QStringLiteral("MYCALL WB9ZZZ"), QStringLiteral("DATE 2017-12-31"),
            QStringLiteral("20m CW"), line, QStringLiteral("1200 N0CALL")};
}

const bench::HostileUnit& unitOf(const benchmark::State& state) {
    return bench::kHostileUnits[std::size_t(state.range(0))];
}

void label(benchmark::State& state, qsizetype length) {
    state.SetLabel(unitOf(state).name);
    state.SetBytesProcessed(state.iterations() * length);
}

void BM_Interpret(benchmark::State& state) {
    const QString line = bench::hostileLine(unitOf(state), state.range(1));
    const QStringList log = logAround(line);
    auto z = makeInterpreter();
    for (auto _ : state) {
        z->interpret(log);
        benchmark::DoNotOptimize(z->qsoCount());
    }
    label(state, line.size());
}

void BM_CheckLineForCall(benchmark::State& state) {
    const QString line = bench::hostileLine(unitOf(state), state.range(1));
    auto z = makeInterpreter();
    for (auto _ : state)
        benchmark::DoNotOptimize(z->checkLineForCall(line));
    label(state, line.size());
}

// The highlighter as the editor runs it, its checks bound to an interpreter.
struct Highlighter {
    std::unique_ptr<LogInterpreter> z = makeInterpreter();
    LogHighlighter syn;
    Highlighter() {
        syn.setBands(z->bands);
        syn.setModes(z->modes);
        bindCheckingEvents(syn, *z);
    }
};

void BM_HighlightLine(benchmark::State& state) {
    const QString line = bench::hostileLine(unitOf(state), state.range(1));
    Highlighter h;
    std::vector<LogToken> tokens;
    for (auto _ : state) {
        benchmark::DoNotOptimize(h.syn.scanLineForDisplay(line, RangeState::Unknown, tokens));
        benchmark::DoNotOptimize(tokens.data());
    }
    label(state, line.size());
}

void BM_FoldScanLine(benchmark::State& state) {
    const QString line = bench::hostileLine(unitOf(state), state.range(1));
    Highlighter h;
    DateFoldScan scan(h.syn);
    for (auto _ : state)
        benchmark::DoNotOptimize(scan.classifyLine(line, RangeState::Unknown));
    label(state, line.size());
}

void hostileArgs(benchmark::internal::Benchmark* b) {
    b->ArgNames({"line", "length"});
    for (std::size_t i = 0; i < bench::kHostileUnits.size(); ++i) {
        for (const long length : {100'000L, 1'000'000L})
            b->Args({long(i), length});
    }
    b->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BM_Interpret)->Apply(hostileArgs);
BENCHMARK(BM_CheckLineForCall)->Apply(hostileArgs);
BENCHMARK(BM_HighlightLine)->Apply(hostileArgs);
BENCHMARK(BM_FoldScanLine)->Apply(hostileArgs);

BENCHMARK_MAIN();
