// The highlighter's line scanner with the state it hands from line to line: the tokens of every
// line cover it exactly, in order, and restyling after a single-line edit, as the editor does
// it (from the changed line on, until a line starts in the state it started in before), gives
// the same tokens as scanning the edited text from its first line.

#include "HighlighterSetup.h"

#include <fuzzer/FuzzedDataProvider.h>
#include <vector>

using fuzzing::check;

namespace {

struct ScannedLine {
    RangeState stateIn;
    RangeState stateOut;
    std::vector<LogToken> tokens;
    bool operator==(const ScannedLine&) const = default;
};
using ScannedText = std::vector<ScannedLine>;

void checkCoverage(const std::vector<LogToken>& tokens, const QString& line) {
    int end = 0;
    for (const LogToken& token : tokens) {
        check(token.start == end, "a gap or an overlap between tokens", line);
        check(token.length > 0 || (token.start == line.size() && token.kind == TokenKind::Null),
              "an empty token inside the line", line);
        end = token.start + token.length;
    }
    check(end == line.size(), "the tokens do not reach the line's end", line);
}

ScannedLine scanOne(LogHighlighter& h, const QString& line, RangeState in) {
    ScannedLine scanned{in, in, {}};
    scanned.stateOut = h.scanLineForDisplay(line, in, scanned.tokens);
    checkCoverage(scanned.tokens, line);
    return scanned;
}

ScannedText scanAll(LogHighlighter& h, const QStringList& lines) {
    ScannedText text;
    text.reserve(std::size_t(lines.size()));
    RangeState state = RangeState::Unknown;
    std::vector<LogToken> plain;
    for (const QString& line : lines) {
        // The plain scan must cover the line as well, and hand on its own state.
        h.scanLine(line, state, plain);
        checkCoverage(plain, line);
        text.push_back(scanOne(h, line, state));
        state = text.back().stateOut;
    }
    return text;
}

// The editor's restyle: lines before the edit keep their styles; from the edited line on, lines
// are scanned again until one starts in the state it started in before the edit.
ScannedText restyle(LogHighlighter& h, const ScannedText& before, const QStringList& after,
                    qsizetype edited) {
    ScannedText text(before.begin(), before.begin() + edited);
    RangeState state = edited == 0 ? RangeState::Unknown : before[std::size_t(edited - 1)].stateOut;
    for (qsizetype i = edited; i < after.size(); ++i) {
        if (i > edited && before[std::size_t(i)].stateIn == state) {
            text.insert(text.end(), before.begin() + i, before.end());
            break;
        }
        text.push_back(scanOne(h, after[i], state));
        state = text.back().stateOut;
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    static fuzzing::EditorHighlighter setup;
    LogHighlighter& h = setup.highlighter;
    FuzzedDataProvider provider(data, size);
    const auto editedLine = provider.ConsumeIntegral<std::uint16_t>();
    const std::string replacement = provider.ConsumeRandomLengthString(256);
    const QStringList before = fuzzing::editorLines(provider.ConsumeRemainingBytesAsString());

    const ScannedText scanned = scanAll(h, before);
    QStringList after = before;
    const qsizetype edited = editedLine % before.size();
    after[edited] = fuzzing::editorLines(replacement).constFirst();

    const ScannedText full = scanAll(h, after);
    check(restyle(h, scanned, after, edited) == full,
          "restyling from the edited line differs from a full scan", after[edited]);
    return 0;
}
