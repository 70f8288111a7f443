/*
 * Tests two helpers of SecureRequest. tlsConfiguration is given one extra self-signed authority;
 * the result must trust it and every system authority, verify the peer and ask for TLS 1.2 or
 * later. decodeText is checked through a table of content types and bodies for how the body's
 * character set is chosen.
 */
#include "QtPrinting.h"
#include "services/SecureRequest.h"

#include <QSslSocket>
#include <gtest/gtest.h>
#include <string>

namespace {

// --- TLS settings -----------------------------------------------------------------------------

// Naming extra authorities must not drop the system's: Qt loads those on demand only while no
// list is set, so adding to the default configuration would trust the extra ones alone and no
// real server would verify any more.
TEST(TlsConfiguration, TrustsTheSystemAuthoritiesAndTheExtraOnes) {
    const QList<QSslCertificate> system = QSslConfiguration::systemCaCertificates();
    // Without system authorities the count below would be zero whatever the code did, so the test
    // would prove nothing and is skipped.
    if (system.isEmpty())
        GTEST_SKIP() << "this machine has no system certificate authorities";
    // A self-signed authority of our own, not among the system's.
    const QList<QSslCertificate> extra = QSslCertificate::fromData(
        QByteArrayLiteral("-----BEGIN CERTIFICATE-----\n"
                          "MIIBmTCCAT+gAwIBAgIUEfXP7rxS1JXfooUKFTyYT3dNRBYwCgYIKoZIzj0EAwIw\n"
                          "ITEfMB0GA1UEAwwWWmVsbW9yYSB0ZXN0IGF1dGhvcml0eTAgFw0yNjEyMTIxOTU5\n"
                          "MjZaGA8yMTI2MTExODE5NTkyNlowITEfMB0GA1UEAwwWWmVsbW9yYSB0ZXN0IGF1\n"
                          "dGhvcml0eTBZMBMGByqGSM49AgEGCCqGSM49AwEHA0IABHBW53vHQJC9W+jqZ8fT\n"
                          "j8WhhpLpgXx0tMG3DfNQuITpwW4yno4j0U6XeqoBU6cIttI8NsxnMk389mvbysYr\n"
                          "8iyjUzBRMB0GA1UdDgQWBBTjvXvAKjO5WfLvOlCY6QwqxAZA4TAfBgNVHSMEGDAW\n"
                          "gBTjvXvAKjO5WfLvOlCY6QwqxAZA4TAPBgNVHRMBAf8EBTADAQH/MAoGCCqGSM49\n"
                          "BAMCA0gAMEUCIDpK1/Kx7LysZ9kK0OZmiGLJsdEy+8L0Ehf0I7bOGIesAiEAnqmz\n"
                          "tdSta+NqFw1A27qbHjqXYXY7YPS4dEez+NcR+9I=\n"
                          "-----END CERTIFICATE-----\n"));
    // The bytes must parse to exactly one certificate, and it must not already be a system one.
    // Otherwise the checks below could not tell whether the extra authority was added.
    ASSERT_EQ(extra.size(), 1);
    ASSERT_FALSE(system.contains(extra.first()));
    const QSslConfiguration configuration = SecureRequest::tlsConfiguration(extra);
    const QList<QSslCertificate> trusted = configuration.caCertificates();
    // Counts every system authority absent from the trusted list, so a failure reports how many
    // were dropped.
    qsizetype missing = 0;
    for (const QSslCertificate& certificate : system)
        missing += trusted.contains(certificate) ? 0 : 1;
    EXPECT_EQ(missing, 0) << "system authorities left out";
    EXPECT_TRUE(trusted.contains(extra.first()));
    EXPECT_EQ(configuration.peerVerifyMode(), QSslSocket::VerifyPeer);
    EXPECT_EQ(configuration.protocol(), QSsl::TlsV1_2OrLater);
}

// --- Reply text -------------------------------------------------------------------------------

struct DecodeCase {
    const char* name;
    QByteArray contentType;
    QByteArray body;
    QString text;
};

void PrintTo(const DecodeCase& c, std::ostream* os) {
    *os << c.name;
}

class DecodeText : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeText, ReadsTheBodyInItsCharacterSet) {
    const DecodeCase& c = GetParam();
    EXPECT_EQ(SecureRequest::decodeText(c.body, c.contentType), c.text);
}

// A known charset parameter, quoted or not, decides the decoding. With no name or an unknown one,
// the body is read as UTF-8 when valid and otherwise by an 8-bit code page. NamedUtf8ButEightBit
// expects the same fallback when bytes named as UTF-8 are not valid UTF-8.
const DecodeCase decodeCases[] = {
    {"NamedLatin1", "text/plain; charset=ISO-8859-1", "J\xF6rg", QStringLiteral("Jörg")},
    {"NamedUtf8Quoted", "text/html; charset=\"utf-8\"", "J\xC3\xB6rg", QStringLiteral("Jörg")},
    {"NoneValidUtf8", "text/plain", "J\xC3\xB6rg", QStringLiteral("Jörg")},
    {"NoneEightBit", "text/plain", "\x80 J\xF6rg", QStringLiteral("€ Jörg")},
    {"NoContentType", "", "J\xF6rg", QStringLiteral("Jörg")},
    {"UnknownSet", "text/plain; charset=x-nonsense", "J\xC3\xB6rg", QStringLiteral("Jörg")},
    {"NamedUtf8ButEightBit", "text/plain; charset=utf-8", "J\xF6rg", QStringLiteral("Jörg")},
};

INSTANTIATE_TEST_SUITE_P(Cases, DecodeText, testing::ValuesIn(decodeCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
