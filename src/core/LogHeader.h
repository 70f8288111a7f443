#pragma once

#include "core/HeaderKeywords.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

class LogInterpreter;

// The own station's header: call sign, operator, own references and the defaults for QSL
// message and eQSL nickname, with their validity. validateHeader reads all header lines of a
// log at once.
class LogHeader {
public:
    explicit LogHeader(LogInterpreter& owner);

    void validateHeader(const QStringList& lines);

    bool headerMyCallMissing() const { return m_myCallMissing; }
    bool headerMyOperatorMissing() const { return m_myOperatorMissing; }
    bool headerMyPOTAMissing() const { return m_myPOTAMissing; }
    bool headerMySOTAMissing() const { return m_mySOTAMissing; }
    bool headerMyWWFFMissing() const { return m_myWWFFMissing; }

    const QString& myCall() const { return m_myCall; }
    void setMyCall(const QString& value);
    bool myCallValid() const { return m_myCallValid; }
    QString myEQSLNickname;
    const QString& myOperator() const { return m_myOperator; }
    void setMyOperator(const QString& value);
    bool myOperatorValid() const { return m_myOperatorValid; }
    QString myQSLMessage;
    const QString& myPOTA() const { return m_myPOTA; }
    void setMyPOTA(const QString& value);
    bool myPOTAValid() const { return m_myPOTAValid; }
    const QString& mySOTA() const { return m_mySOTA; }
    void setMySOTA(const QString& value);
    bool mySOTAValid() const { return m_mySOTAValid; }
    const QString& myWWFF() const { return m_myWWFF; }
    void setMyWWFF(const QString& value);
    bool myWWFFValid() const { return m_myWWFFValid; }

    // The line (from 1) whose value the header holds for the keyword, 0 when none was read.
    std::int32_t lineOf(header::Keyword keyword) const { return m_lines[keyword]; }

private:
    void reset();
    void applyKeyword(int keyword, const QString& value);

    LogInterpreter& m_owner;
    bool m_myCallMissing = true;
    bool m_myOperatorMissing = true;
    bool m_myPOTAMissing = true;
    bool m_mySOTAMissing = true;
    bool m_myWWFFMissing = true;
    QString m_myCall;
    bool m_myCallValid = false;
    QString m_myOperator;
    bool m_myOperatorValid = true;
    QString m_myPOTA;
    bool m_myPOTAValid = true;
    QString m_mySOTA;
    bool m_mySOTAValid = true;
    QString m_myWWFF;
    bool m_myWWFFValid = true;
    std::array<std::int32_t, header::KeywordCount> m_lines{};
};
