/*
 * Builds the header text the editor writes for a log: the template of a new log, a plan of the
 * own-station keyword lines a header lacks, and the status-bar hint for a line. MissingLines::of
 * reads what a validated LogHeader reports. planHeaderCompletion turns that, the logging type and
 * the current lines into a HeaderCompletion. applyHeaderCompletion first prepends "mycall " and
 * then inserts the block, so blockIndex counts lines in the text after that line went in. Every
 * function here works only on its arguments.
 */
#include "editor/HeaderTemplate.h"

#include "core/HeaderKeywords.h"
#include "core/LogHeader.h"
#include "core/TextUtil.h"

#include <array>

using namespace Qt::StringLiterals;

namespace headertemplate {

namespace {

bool needsWWFF(LoggingType t) {
    return t == LoggingType::WWFF || t == LoggingType::WWFFSOTA;
}

// GMA logs take a "mysota " line too, as do SOTA and WWFFSOTA.
bool needsSOTA(LoggingType t) {
    return t == LoggingType::SOTA || t == LoggingType::WWFFSOTA || t == LoggingType::GMA;
}

bool needsPOTA(LoggingType t) {
    return t == LoggingType::POTA;
}

// The index below the first line that lies outside a remark opened on the first line.
qsizetype indexBelowFirstLine(const QStringList& lines) {
    // With no remark left open by the first line, the block goes right below it; an empty text
    // gets index 1 as well, which applyHeaderCompletion clamps to 0.
    if (lines.isEmpty() || !header::remarkOpenAfter(lines.first(), false))
        return 1;
    bool open = true;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        open = header::remarkOpenAfter(lines[i], open);
        if (!open)
            return i + 1;
    }
    // Index 0 puts the block above the remark, at the very top.
    return 0; // the remark runs to the end of the text
}

} // namespace

QString dateWords(QDate date) {
    return u"date "_s + date.toString(u"yyyy-MM-dd"_s);
}

QStringList newLogLines(LoggingType type, QDate utcToday) {
    QStringList lines{u"# Header "_s, u"mycall "_s, u"mygrid "_s, u"operator "_s};
    if (needsWWFF(type))
        lines << u"mywwff "_s;
    if (needsSOTA(type))
        lines << u"mysota "_s;
    if (needsPOTA(type))
        lines << u"mypota "_s;
    lines << QString() << u"# Log "_s << dateWords(utcToday) << QString();
    return lines;
}

MissingLines MissingLines::of(const LogHeader& header) {
    MissingLines m;
    m.myCall = header.headerMyCallMissing();
    m.myOperator = header.headerMyOperatorMissing();
    m.myWWFF = header.headerMyWWFFMissing();
    m.mySOTA = header.headerMySOTAMissing();
    m.myPOTA = header.headerMyPOTAMissing();
    return m;
}

HeaderCompletion planHeaderCompletion(LoggingType type, const MissingLines& missing,
                                      const QStringList& lines) {
    HeaderCompletion plan;
    plan.addMyCall = missing.myCall;
    if (missing.myOperator)
        plan.block << u"operator "_s;
    if (needsWWFF(type) && missing.myWWFF)
        plan.block << u"mywwff "_s;
    if (needsPOTA(type) && missing.myPOTA)
        plan.block << u"mypota "_s;
    if (needsSOTA(type) && missing.mySOTA)
        plan.block << u"mysota "_s;
    // Below the new "mycall " line nothing of the old text can hold the block in a remark.
    plan.blockIndex = plan.addMyCall ? 1 : indexBelowFirstLine(lines);
    return plan;
}

QStringList applyHeaderCompletion(QStringList lines, const HeaderCompletion& completion) {
    if (completion.addMyCall)
        lines.prepend(u"mycall "_s);
    // Clamping turns a too-large index into an append: blockIndex 5 on three lines inserts at 3.
    const qsizetype at = qBound<qsizetype>(0, completion.blockIndex, lines.size());
    // Inserting at successive positions keeps the block in its planned top-to-bottom order.
    for (qsizetype i = 0; i < completion.block.size(); ++i)
        lines.insert(at + i, completion.block[i]);
    return lines;
}

QString headerLineHint(QStringView line) {
    const QStringView t = text::trimmed(line);
    if (t.isEmpty() || t.front() == u'#')
        return {};
    struct Hint {
        QLatin1StringView keyword;
        QLatin1StringView text;
    };
    static constexpr std::array<Hint, 5> hints{{
        {"MYCALL"_L1, " Your station call sign is required"_L1},
        {"MYSOTA"_L1,
         " SOTA reference: AA/NN-CCC: Association/Name-3-digit numeric Code (e.g. G/CE-001)"_L1},
        {"MYWWFF"_L1, " WWFF reference: AAFF-CCCC: AA = national prefix, CCCC = 4-digit numeric "
                      "code (e.g. ONFF-0001)"_L1},
        {"MYPOTA"_L1, " POTA reference: A-CCCCC: A = national prefix, CCCCC = 4 or 5 digit "
                      "numeric code (e.g. K-0001)"_L1},
        {"OPERATOR"_L1, " The station operator call sign is optional"_L1},
    }};
    // The first keyword in array order wins, so a line naming both MYCALL and OPERATOR gets the
    // MYCALL hint.
    for (const Hint& h : hints) {
        if (text::indexOfUpper(line, h.keyword) >= 0)
            return QString(h.text);
    }
    return {};
}

} // namespace headertemplate
