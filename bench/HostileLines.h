#pragma once

#include <QString>
#include <array>
#include <string>

// Single lines made to be slow to read: the same few characters repeated until the line is
// long, each a shape that once made a scan search the rest of the line again from every
// position. Every scan of a line must stay linear in its length on them.
namespace bench {

struct HostileUnit {
    const char* name;
    const char16_t* unit;
};

inline constexpr std::array<HostileUnit, 10> kHostileUnits{{
    {"open braces", u"{"},
    {"date keywords", u"DATE "},
    {"day keywords", u"DAY "},
    {"date keywords with =", u"DATE="},
    {"keywords in comments", u"<MYCALL> "},
    {"keywords in open remarks", u"{MYCALL "},
    {"open comments", u"<"},
    {"open QSL messages", u"["},
    {"header keywords", u"MYCALL "},
    {"markers without words", u"@ # , . "},
}};

// The unit repeated to a line of at least `length` characters.
inline QString hostileLine(const HostileUnit& u, qsizetype length) {
    const QString unit = QString::fromUtf16(u.unit);
    QString line;
    line.reserve(length + unit.size());
    while (line.size() < length)
        line += unit;
    return line;
}

// The unit's name as an identifier, for naming test cases: "date keywords with =" gives
// "date_keywords_with_equals".
inline std::string identifierOf(const HostileUnit& u) {
    std::string name;
    for (const char* c = u.name; *c; ++c)
        name += *c == ' '   ? std::string("_")
                : *c == '=' ? std::string("equals")
                            : std::string(1, *c);
    return name;
}

} // namespace bench
