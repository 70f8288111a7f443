#pragma once

#include <QStringList>
#include <cstdint>

// Large, realistic logs in the notation for measuring the interpreter and the writers.
namespace bench {

inline constexpr std::uint64_t kDefaultSeed = 20250311;

// A log of exactly `qsoCount` QSOs, one string per line, the same for the same seed on every
// platform: a remark block and the header (MYCALL, MYGRID, OPERATOR, QSLMSG), a date change
// every few hundred QSOs (DATE lines, bare dates, DAY words and plus signs), band, mode and
// frequency changes, full, partial and missing times, reports, and extras on some lines (names,
// grid squares, comments, QSL messages, WWFF and SOTA references, exchanges, remarks).
// Interpreted as a regular log it yields `qsoCount` QSOs and no error, with or without time
// interpolation. Dates lie between 2005 and 2025.
QStringList generateLog(int qsoCount, std::uint64_t seed = kDefaultSeed);

} // namespace bench
