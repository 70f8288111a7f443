#pragma once

#include "core/HeaderKeywords.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

class LogInterpreter;

// The own station's header: call sign, operator, own references and the defaults for QSL
// message and eQSL nickname, with their validity. ValidateHeader reads all header lines of a
// log at once.
class LogHeader {
public:
    explicit LogHeader(LogInterpreter& owner);

    void ValidateHeader(const QStringList& lines);

    bool HeaderMyCallMissing() const { return m_myCallMissing; }
    bool HeaderMyOperatorMissing() const { return m_myOperatorMissing; }
    bool HeaderMyPOTAMissing() const { return m_myPOTAMissing; }
    bool HeaderMySOTAMissing() const { return m_mySOTAMissing; }
    bool HeaderMyWWFFMissing() const { return m_myWWFFMissing; }

    const QString& MyCall() const { return m_myCall; }
    void SetMyCall(const QString& value);
    bool MyCallValid() const { return m_myCallValid; }
    QString MyeQSLNickname;
    const QString& MyOperator() const { return m_myOperator; }
    void SetMyOperator(const QString& value);
    bool MyOperatorValid() const { return m_myOperatorValid; }
    QString MyQSLMessage;
    const QString& MyPOTA() const { return m_myPOTA; }
    void SetMyPOTA(const QString& value);
    bool MyPOTAValid() const { return m_myPOTAValid; }
    const QString& MySOTA() const { return m_mySOTA; }
    void SetMySOTA(const QString& value);
    bool MySOTAValid() const { return m_mySOTAValid; }
    const QString& MyWWFF() const { return m_myWWFF; }
    void SetMyWWFF(const QString& value);
    bool MyWWFFValid() const { return m_myWWFFValid; }

    // The line (from 1) whose value the header holds for the keyword, 0 when none was read.
    std::int32_t LineOf(header::Keyword keyword) const { return m_lines[keyword]; }

private:
    void Reset();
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
