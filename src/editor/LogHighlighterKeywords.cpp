/*
 * Keeps the highlighter's keyword table in BucketCount buckets. Each Keyword entry is stored in
 * upper case, and each bucket is ordered by word length. hashOf ignores letter case, so
 * findKeyword can hash a run as typed and then compare it with the stored upper-case word.
 * resetKeywords empties every bucket and loads the header words, then the date and reference
 * words; setBands and setModes add more words from lists on top of that.
 */
#include "core/TextUtil.h"
#include "editor/AsciiLetter.h"
#include "editor/LogHighlighter.h"

#include <stdexcept>

using namespace Qt::StringLiterals;

// The highlighter's keyword table: the header, date and reference words, and the bands and
// modes it knows, hashed for the scan.

bool LogHighlighter::isIdentChar(QChar c) {
    const char16_t u = c.unicode();
    // A dot counts as part of a word, so "14.074" is one run. Other punctuation ends a run.
    return u == u'.' || text::isDigit(u) || isAsciiLetter(u);
}

// Letters map to 2..27 regardless of case, '_' maps to 1, and everything else maps to 0. Digits
// therefore do not change the hash: "20M" and "40M" land in the same bucket. For example, "ab"
// gives h = 2, then 7*2+3 = 17, and the bucket is 17 % BucketCount. Unsigned overflow wraps
// around.
unsigned LogHighlighter::hashOf(QStringView run) {
    unsigned h = 0;
    for (QChar c : run) {
        const char16_t u = c.unicode();
        unsigned v = 0;
        if (u >= u'A' && u <= u'Z')
            v = 2 + (u - u'A');
        else if (u >= u'a' && u <= u'z')
            v = 2 + (u - u'a');
        else if (u == u'_')
            v = 1;
        h = 7 * h + v;
    }
    return h % BucketCount;
}

const LogHighlighter::Keyword* LogHighlighter::findKeyword(QStringView run) const {
    for (const Keyword& k : m_buckets[hashOf(run)]) {
        // The bucket is sorted by ascending length, so once a stored word is longer than the run,
        // no later entry can match.
        if (k.word.size() > run.size())
            break;
        if (k.word.size() == run.size() && text::equalsUpper(run, k.word))
            return &k;
    }
    return nullptr;
}

void LogHighlighter::addKeyword(QStringView word, TokenKind kind, header::Keyword headerWord) {
    // Any duplicate throws std::invalid_argument, including a band or mode that repeats a header
    // word or an earlier entry, e.g. "20m,20M".
    if (findKeyword(word))
        throw std::invalid_argument("keyword already in the highlighter's table: " +
                                    word.toString().toStdString());
    std::vector<Keyword>& bucket = m_buckets[hashOf(word)];
    auto at = bucket.begin();
    // Moves past every word of the same or shorter length, which keeps the bucket in ascending
    // length and keeps words of equal length in insertion order.
    while (at != bucket.end() && at->word.size() <= word.size())
        ++at;
    bucket.insert(at, Keyword{text::upper(word), kind, headerWord});
}

void LogHighlighter::resetKeywords() {
    for (std::vector<Keyword>& bucket : m_buckets)
        bucket.clear();
    for (int k = 0; k < header::KeywordCount; ++k)
        addKeyword(QString(header::Keywords[std::size_t(k)]), TokenKind::Header,
                   header::Keyword(k));
    addKeyword(u"date", TokenKind::Date);
    addKeyword(u"day", TokenKind::Date);
    addKeyword(u"wwff", TokenKind::WWFF);
    addKeyword(u"pota", TokenKind::POTA);
    addKeyword(u"sota", TokenKind::SOTA);
}

// Joins the non-empty entries in lower case with commas: ["20M", "", "40m"] gives "20m,40m".
QString LogHighlighter::keywordList(const QStringList& list) {
    QString result;
    for (const QString& entry : list) {
        if (entry.isEmpty())
            continue;
        if (!result.isEmpty())
            result += u',';
        result += text::lower(entry);
    }
    return result;
}

void LogHighlighter::addWordsOf(const QStringList& list, TokenKind kind) {
    const QString words = keywordList(list);
    qsizetype start = 0;
    // i runs up to words.size() so the last word is also added. Tracing "20m,40m": at i=3 the
    // comma adds "20m" and start becomes 4; at i=7 the end of the string adds "40m". Two
    // separators in a row leave i == start, so nothing is added for them.
    for (qsizetype i = 0; i <= words.size(); ++i) {
        if (i < words.size() && isIdentChar(words[i]))
            continue;
        if (i > start)
            addKeyword(QStringView(words).sliced(start, i - start), kind);
        start = i + 1;
    }
}

void LogHighlighter::setBands(const QStringList& bands) {
    addWordsOf(bands, TokenKind::Band);
}

void LogHighlighter::setModes(const QStringList& modes) {
    addWordsOf(modes, TokenKind::Mode);
}
