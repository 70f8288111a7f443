// How long a full refresh of a big log takes (header validation plus interpretation), and how
// long the ADIF writer needs for the same log: building its lines and encoding them.

#include "LogGenerator.h"
#include "core/LogInterpreter.h"
#include "export/ADIFExport.h"
#include "export/ExportText.h"

#include <QByteArray>
#include <QDateTime>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <memory>
#include <optional>

namespace {

// A fixed "today" after every generated date, so that the runs do not depend on the clock.
std::unique_ptr<LogInterpreter> makeInterpreter() {
    auto z = std::make_unique<LogInterpreter>();
    const QDateTime now(QDate(2026, 12, 12), QTime(12, 0), Qt::UTC);
    z->clock = [now] { return now; };
    z->interpolateTimes = true;
    return z;
}

void refresh(LogInterpreter& z, const QStringList& log) {
    z.interpret(log);
}

// The generated log must read back as exactly the QSOs asked for and without errors; a figure
// measured over a log the interpreter rejects in part would mean nothing.
bool checkInterpreted(benchmark::State& state, const LogInterpreter& z, int qsoCount) {
    if (z.qsoCount() != qsoCount || z.logHasErrors || !z.logHasValidHeader) {
        state.SkipWithError("the generated log does not interpret cleanly");
        return false;
    }
    return true;
}

void setCounters(benchmark::State& state, const QStringList& log) {
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
    state.counters["lines"] = double(log.size());
}

// A generated log of state.range(0) QSOs, interpreted once; null (and the benchmark marked as
// failed) when it does not interpret cleanly.
struct InterpretedLog {
    QStringList log;
    std::unique_ptr<LogInterpreter> z;
};

std::optional<InterpretedLog> interpretedLog(benchmark::State& state) {
    const int qsoCount = int(state.range(0));
    InterpretedLog r{bench::generateLog(qsoCount), makeInterpreter()};
    refresh(*r.z, r.log);
    if (!checkInterpreted(state, *r.z, qsoCount))
        return std::nullopt;
    return r;
}

// Runs `body(interpreter, log)` as the measured step over a cleanly interpreted log.
template <typename Body> void measureOnInterpretedLog(benchmark::State& state, Body body) {
    auto prepared = interpretedLog(state);
    if (!prepared)
        return;
    for (auto _ : state)
        body(*prepared->z, prepared->log);
    setCounters(state, prepared->log);
}

void BM_ValidateHeaderAndFillLog(benchmark::State& state) {
    measureOnInterpretedLog(state, [](LogInterpreter& z, const QStringList& log) {
        refresh(z, log);
        benchmark::DoNotOptimize(z.qsoCount());
    });
}

// The two halves of a refresh on their own, to tell where the time goes.
void BM_ValidateHeader(benchmark::State& state) {
    const int qsoCount = int(state.range(0));
    const QStringList log = bench::generateLog(qsoCount);
    const auto z = makeInterpreter();
    for (auto _ : state) {
        z->logHeader().validateHeader(log);
        benchmark::DoNotOptimize(z->logHasValidHeader);
    }
    setCounters(state, log);
}

void BM_FillLog(benchmark::State& state) {
    measureOnInterpretedLog(state, [](LogInterpreter& z, const QStringList& log) {
        z.fillLog(log);
        benchmark::DoNotOptimize(z.qsoCount());
    });
}

void BM_ADIFLines(benchmark::State& state) {
    measureOnInterpretedLog(state, [](LogInterpreter& z, const QStringList& log) {
        Q_UNUSED(log);
        QStringList lines = adifLines(z.qsoList(), z.stationInfo());
        benchmark::DoNotOptimize(lines.data());
    });
}

void BM_ADIFEncode(benchmark::State& state) {
    auto prepared = interpretedLog(state);
    if (!prepared)
        return;
    const QStringList& log = prepared->log;
    LogInterpreter* z = prepared->z.get();
    const QStringList lines = adifLines(z->qsoList(), z->stationInfo());
    qint64 bytes = 0;
    for (auto _ : state) {
        QByteArray encoded = encodeExportLines(lines);
        bytes = encoded.size();
        benchmark::DoNotOptimize(encoded.data());
    }
    setCounters(state, log);
    state.SetBytesProcessed(state.iterations() * bytes);
}

// The whole export as a user waits for it: lines built and encoded.
void BM_ADIFLinesAndEncode(benchmark::State& state) {
    measureOnInterpretedLog(state, [](LogInterpreter& z, const QStringList& log) {
        Q_UNUSED(log);
        QByteArray encoded = encodeExportLines(adifLines(z.qsoList(), z.stationInfo()));
        benchmark::DoNotOptimize(encoded.data());
    });
}

BENCHMARK(BM_ValidateHeaderAndFillLog)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_ValidateHeader)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillLog)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ADIFLines)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_ADIFEncode)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_ADIFLinesAndEncode)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
