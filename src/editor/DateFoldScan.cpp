#include "editor/DateFoldScan.h"

#include "core/HeaderKeywords.h"
#include "core/TextUtil.h"

#include <algorithm>
#include <optional>

namespace {

bool showsAsDate(TokenKind kind) {
    return LogHighlighter::attributeIndexOfKind(kind) == LogHighlighter::AttributeIndex::Date;
}

} // namespace

// --- single lines ---------------------------------------------------------------------------

bool DateFoldScan::lineIsHeader(QStringView line) {
    const QStringView t = text::trimmed(line);
    if (t.isEmpty())
        return false;
    if (t[0] == u'{' || t[0] == u'#')
        return true;
    return std::any_of(header::Keywords.begin(), header::Keywords.end(),
                       [t](QLatin1StringView word) { return text::matchesAt(t, 0, word); });
}

bool DateFoldScan::lineHasDate(QStringView line, RangeState previous) {
    m_syn.setRange(previous);
    m_syn.setLine(line, 0);
    for (;;) {
        m_syn.next();
        if (m_syn.atLineEnd())
            return false;
        if (showsAsDate(m_syn.tokenKind()))
            return true;
    }
}

DateFoldLine DateFoldScan::classifyLine(QStringView line, RangeState previous) {
    DateFoldLine result;
    result.skipped = lineIsHeader(line);
    result.stateIn = previous;
    // The date test reads the tokens of the plain scan: a "#" line holding a date counts as
    // holding one, although the editor paints it as one section piece.
    result.stateOut = m_syn.scanLine(line, previous, m_tokens);
    result.hasDate = std::any_of(m_tokens.begin(), m_tokens.end(),
                                 [](const LogToken& t) { return showsAsDate(t.kind); });
    // The state handed on is the one the editor stores for the line, which the next line's
    // colours start from.
    if (LogHighlighter::isSectionLine(line))
        result.stateOut = m_syn.scanLineForDisplay(line, previous, m_tokens);
    return result;
}

FoldRanges DateFoldScan::adjustFoldRanges(const QStringList& lines) {
    std::vector<DateFoldLine> judged;
    judged.reserve(std::size_t(lines.size()));
    RangeState state = RangeState::Unknown;
    for (const QString& line : lines) {
        judged.push_back(classifyLine(line, state));
        state = judged.back().stateOut;
    }
    return foldRangesOf(judged);
}

// --- folds and levels -----------------------------------------------------------------------

FoldRanges foldRangesOf(const std::vector<DateFoldLine>& lines) {
    FoldRanges ranges;
    std::optional<FoldRange> open;
    const int n = int(lines.size());
    for (int i = 1; i <= n; ++i) {
        const DateFoldLine& line = lines[std::size_t(i - 1)];
        if (line.skipped)
            continue;
        if (line.hasDate) {
            // Of a run of date lines only the last heads a fold; the next line is tested
            // whatever it is, so a "#" line with a date below a date line ends no run.
            if (i == n || !lines[std::size_t(i)].hasDate) {
                if (open)
                    ranges.push_back(*open);
                open = FoldRange{i, -1};
            }
        } else if (open) {
            open->toLine = i;
        }
    }
    if (open) {
        ++open->toLine;
        ranges.push_back(*open);
    }
    return ranges;
}

std::vector<int> dateFoldLevels(const FoldRanges& ranges, int lineCount) {
    std::vector<int> levels(std::size_t(std::max(lineCount, 0)), FoldLevelBase);
    for (const FoldRange& r : ranges) {
        if (r.fromLine < 1 || r.fromLine > lineCount)
            continue;
        levels[std::size_t(r.fromLine - 1)] = FoldLevelBase | FoldLevelHeaderFlag;
        const int last = std::min(r.toLine, lineCount);
        for (int line = r.fromLine + 1; line <= last; ++line)
            levels[std::size_t(line - 1)] = FoldLevelBase + 1;
    }
    return levels;
}

// --- following edits ------------------------------------------------------------------------

void DateFoldLines::rescan(DateFoldScan& scan, int lineCount, const LineText& text) {
    m_lines.assign(std::size_t(std::max(lineCount, 0)), DateFoldLine{});
    RangeState state = RangeState::Unknown;
    for (int i = 0; i < lineCount; ++i) {
        m_lines[std::size_t(i)] = scan.classifyLine(text(i), state);
        state = m_lines[std::size_t(i)].stateOut;
    }
}

void DateFoldLines::scanForFoldRanges(DateFoldScan& scan, int first, int removed, int added,
                                      const LineText& text) {
    const int count = lineCount();
    first = std::clamp(first, 0, count);
    removed = std::clamp(removed, 0, count - first);
    added = std::max(added, 0);
    const auto at = m_lines.begin() + first;
    m_lines.insert(m_lines.erase(at, at + removed), std::size_t(added), DateFoldLine{});

    RangeState state = first > 0 ? m_lines[std::size_t(first - 1)].stateOut : RangeState::Unknown;
    int i = first;
    for (; i < first + added; ++i) {
        m_lines[std::size_t(i)] = scan.classifyLine(text(i), state);
        state = m_lines[std::size_t(i)].stateOut;
    }
    // Below the edit, a line whose text did not change is judged as before unless it now starts
    // in another state (a brace opened or closed a remark above it).
    for (; i < lineCount() && m_lines[std::size_t(i)].stateIn != state; ++i) {
        m_lines[std::size_t(i)] = scan.classifyLine(text(i), state);
        state = m_lines[std::size_t(i)].stateOut;
    }
}
