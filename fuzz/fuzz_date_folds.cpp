// Date folding kept across edits: after every edit of a series (lines replaced, inserted or
// removed anywhere), the judged lines and the folds kept by rescanning only what the edit touched
// equal those of a full scan of the edited text.

#include "HighlighterSetup.h"
#include "editor/DateFoldScan.h"

#include <fuzzer/FuzzedDataProvider.h>

using fuzzing::check;

namespace {

QString describe(const FoldRanges& ranges) {
    QString text;
    for (const FoldRange& r : ranges)
        text += QStringLiteral("%1-%2 ").arg(r.fromLine).arg(r.toLine);
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    static fuzzing::EditorHighlighter setup;
    DateFoldScan scan(setup.highlighter);
    FuzzedDataProvider provider(data, size);

    QStringList lines = fuzzing::editorLines(provider.ConsumeRandomLengthString(4096), 200);
    const DateFoldLines::LineText textOf = [&lines](int index) { return lines.at(index); };
    DateFoldLines kept;
    kept.rescan(scan, int(lines.size()), textOf);

    for (int edit = 0; edit < 8 && provider.remaining_bytes() > 0; ++edit) {
        const int first = provider.ConsumeIntegralInRange<int>(0, int(lines.size()));
        const int removed = provider.ConsumeIntegralInRange<int>(0, int(lines.size()) - first);
        QStringList added = fuzzing::editorLines(provider.ConsumeRandomLengthString(256), 20);
        if (provider.ConsumeBool())
            added.clear();
        // The editor always holds at least one line.
        if (removed == lines.size() && added.isEmpty())
            added.append(QString());
        lines.remove(first, removed);
        for (qsizetype i = 0; i < added.size(); ++i)
            lines.insert(first + i, added[i]);

        kept.scanForFoldRanges(scan, first, removed, int(added.size()), textOf);

        DateFoldLines full;
        full.rescan(scan, int(lines.size()), textOf);
        check(kept.lines() == full.lines(), "kept fold lines differ from a full scan",
              lines.join(u'\n'));
        const FoldRanges expected = scan.adjustFoldRanges(lines);
        check(kept.ranges() == expected, "kept folds differ from a full scan",
              describe(kept.ranges()) + QStringLiteral(" vs ") + describe(expected));
    }
    return 0;
}
