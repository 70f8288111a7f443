#pragma once

#include <QLatin1StringView>
#include <QStringView>
#include <QVarLengthArray>
#include <array>

// The header keywords, in the fixed order in which a line is evaluated.
namespace header {

enum Keyword { MyCall, MyGrid, MyWWFF, MySOTA, Operator, QSLMsg, Nickname, MyPOTA, KeywordCount };

extern const std::array<QLatin1StringView, KeywordCount> Keywords;

// Finds keywords in a line while passing over the free text a QSO line may hold: a comment
// ("<" to the next ">" or the line end), a QSL message ("[" to the next "]" or the line end) and
// a remark that opens and closes on the line ("{" to "}"). A keyword written in such text does
// not make the line a header line, so a QSO line like "1200 N0CALL <new operator>" is kept.
class KeywordFinder {
public:
    explicit KeywordFinder(QStringView line);

    // Whether any keyword stands anywhere in the line, free text included: a cheap first test
    // that spares most lines of a log the closer look.
    static bool mayContainKeyword(QStringView line);

    // Position of the first occurrence of the keyword at or after `from` outside free text,
    // comparing the line upper-cased; -1 when there is none.
    qsizetype find(Keyword keyword, qsizetype from = 0) const;
    bool containsAny() const;

private:
    bool inFreeText(qsizetype pos) const;

    struct Span {
        qsizetype begin, end; // [begin, end)
    };
    QStringView m_line;
    QVarLengthArray<Span, 8> m_spans;
};

} // namespace header
