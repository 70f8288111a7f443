/*
 * Tests how export lines become file bytes and how they are saved. Every line gets CRLF, and text
 * becomes Windows-1252 with look-alike fallbacks. Saving replaces a file whole or, on failure,
 * throws FileError and leaves the earlier file and no scratch file.
 */
#include "ExportFixture.h"
#include "core/FileError.h"
#include "export/ExportText.h"

#include <QDir>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/resource.h>
#endif

using namespace export_test;

// An empty line still gets its CRLF, while an empty list gives no bytes at all.
TEST(ExportEncoding, EveryLineEndsWithCRLFAndNoByteOrderMark) {
    EXPECT_EQ(encodeExportLines({qs("first"), QString(), qs("last")}),
              QByteArray("first\r\n\r\nlast\r\n"));
    EXPECT_EQ(encodeExportLines({}), QByteArray());
}

// Characters the code page lacks become look-alikes where one exists, otherwise one "?" each.
TEST(ExportEncoding, TextIsWindows1252WithLookAlikes) {
    const std::pair<const char*, QByteArray> cases[] = {
        {"Jörg", "J\xF6rg"},
        {"€ – “x”", "\x80 \x96 \x93x\x94"},
        {"Łukasz Đurić", "Lukasz Duric"},
        {"ﬁ", "fi"},
        {"東京", "??"},
    };
    for (const auto& [text, bytes] : cases)
        EXPECT_EQ(encodeExportLines({qs(text)}), bytes + "\r\n") << text;
}

class ExportFileWriting : public ExportTest {};

TEST_F(ExportFileWriting, ReplacesAnExistingFileWhole) {
    const QString file = path("out.txt");
    writeBytes(file, "a much longer earlier content");

    saveExportLines(file, {qs("new")});

    EXPECT_EQ(readBytes(file), QByteArray("new\r\n"));
}

// The message must hold the path with native separators, and the failed save must create no file.
TEST_F(ExportFileWriting, MissingFolderThrowsFileErrorNamingTheFile) {
    const QString file = path("missing-folder/out.txt");
    try {
        saveExportLines(file, {qs("x")});
        FAIL() << "no FileError";
    } catch (const FileError& e) {
        EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(file))) << e.what();
    }
    EXPECT_FALSE(QFile::exists(file));
}

#ifdef Q_OS_LINUX
// A write that fails half-way (here: the file size limit of the process, which also binds
// root) must leave the earlier file as it was and no scratch file behind.
TEST_F(ExportFileWriting, FailureHalfWayKeepsTheExistingFile) {
    const QString file = path("out.txt");
    writeBytes(file, "earlier export");
    // 2000 lines of 37 characters plus CRLF make 78000 bytes, far past the 4096-byte limit set
    // below.
    const QStringList lines(2000, qs("a line of an export that will not fit"));

    struct rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Ignoring SIGXFSZ makes the over-limit write fail with an error rather than end the test
    // process.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool threw = false;
    try {
        saveExportLines(file, lines);
    } catch (const FileError&) {
        threw = true;
    }
    // The limit and signal handler are restored before any check, so a failing expectation cannot
    // leave the process limited.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_TRUE(threw);
    EXPECT_EQ(readBytes(file), QByteArray("earlier export"));
    // Listing hidden files too shows that no temporary file was left next to the target.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{qs("out.txt")});
}
#endif
