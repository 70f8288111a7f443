#pragma once

#include <QLatin1StringView>
#include <QStringView>
#include <QVarLengthArray>
#include <array>

// The header keywords, in the fixed order in which a line is evaluated.
namespace header {

enum Keyword { MyCall, MyGrid, MyWWFF, MySOTA, Operator, QSLMsg, Nickname, MyPOTA, KeywordCount };

extern const std::array<QLatin1StringView, KeywordCount> Keywords;

// Finds keywords in a line while passing over the free text a line may hold: a comment ("<" to
// the next ">" or the line end), a QSL message ("[" to the next "]" or the line end), a remark
// that opens and closes on the line ("{" to "}"), and a remark that opens and runs on to the
// next lines (from its "{" to the line end). A keyword written in such text does not make the
// line a header line, so "1200 N0CALL <new operator>" and "{ old MYCALL WB9ZZZ" are no header
// lines. The line is read once, however many braces or keywords it holds.
class KeywordFinder {
public:
    // The line starts outside a remark. `headerLine` false reads the line as the log scan reads
    // a line whose remark closed on it: never a header line, so "QSLMSG" is a word like others.
    explicit KeywordFinder(QStringView line, bool headerLine = true);

    // Whether any keyword stands anywhere in the line, free text included: a cheap first test
    // that spares most lines of a log the closer look.
    static bool mayContainKeyword(QStringView line);

    // Position of the first occurrence of the keyword at or after `from` outside free text,
    // comparing the line upper-cased; -1 when there is none.
    qsizetype find(Keyword keyword, qsizetype from = 0) const;
    bool containsAny() const;

    // Whether the line leaves a remark open for the lines below: a "{" at the start of a word
    // (or right after a comment, message or remark) without a "}" after it. After a "QSLMSG" or
    // "NICKNAME" keyword the rest of the line is the message, braces and all.
    bool opensRemark() const { return m_opensRemark; }

private:
    bool inFreeText(qsizetype pos) const;

    struct Span {
        qsizetype begin, end; // [begin, end)
    };
    QStringView m_line;
    QVarLengthArray<Span, 8> m_spans; // in line order, not overlapping
    bool m_opensRemark = false;
};

// For a line that starts inside a remark: the position just after the "}" that closes it, or -1
// when the remark runs on past the line. A "{" with its own "}" inside the remark does not close
// it.
qsizetype remarkCloseEnd(QStringView line);

// Whether a remark is open after the line, given whether one was open before it.
bool remarkOpenAfter(QStringView line, bool openBefore);

} // namespace header
