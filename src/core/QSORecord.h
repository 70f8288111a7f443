#pragma once

#include "core/LogDateTime.h"

#include <QList>
#include <QString>
#include <cstdint>

// One finished QSO: a value copied in and out of the list, never referenced.
struct QSORecord {
    std::int32_t Index = 0;      // position in the list when it was stored, from 0
    std::int32_t MemoLineNo = 0; // log line holding the QSO's call, from 1
    LogDateTime DateTime;        // QSO date plus time of day, UTC
    QString Call;
    QString Band;
    std::uint8_t BandNumber = 0; // row in the band table
    QString Frequency;           // MHz, three decimals, empty when not given
    QString Mode;
    QString RSTSent;
    QString STX;
    QString RSTRcvd;
    QString SRX;
    QString Name;
    QString Grid;
    QString Comment;
    QString QSLMessage;
    QString SigInfo;       // partner's POTA park
    QString WWFFSigInfo;   // partner's WWFF reference
    QString SOTAHisSummit; // partner's SOTA summit
    QString StationOperator;
    bool TimeProvided = false;
    bool InvalidCall = false;
    bool InvalidDate = false;
    bool InvalidTime = false;
    bool InvalidQSO = false;

    friend bool operator==(const QSORecord&, const QSORecord&) = default;
};

// Its members are all relocatable, so the list may move records as plain memory.
Q_DECLARE_TYPEINFO(QSORecord, Q_RELOCATABLE_TYPE);

// Which optional columns the QSOs of the current interpretation use.
struct LogColumns {
    bool HasComments = false;
    bool HasFrequencies = false;
    bool HasGridSquares = false;
    bool HasNames = false;
    bool HasOperators = false;
    bool HasQSLMessage = false;

    void clear() { *this = LogColumns(); }
};

// The ordered QSO list of the interpreter. It holds the QSOs only: the writers are given the
// own station's values (StationInfo) beside it.
class QSOList {
public:
    static constexpr int InitialCapacity = 1000;

    QSOList() { m_items.reserve(InitialCapacity); }

    void add(const QSORecord& record) { m_items.append(record); }
    void add(QSORecord&& record) { m_items.append(std::move(record)); }
    const QSORecord& operator[](qsizetype index) const { return m_items.at(index); }
    QSORecord& operator[](qsizetype index) { return m_items[index]; }
    qsizetype count() const { return m_items.size(); }
    bool isEmpty() const { return m_items.isEmpty(); }
    void clear() { m_items.clear(); }

    // The records as one implicitly shared list: a copy costs nothing until the list changes.
    const QList<QSORecord>& items() const { return m_items; }
    auto begin() const { return m_items.cbegin(); }
    auto end() const { return m_items.cend(); }

private:
    QList<QSORecord> m_items;
};
