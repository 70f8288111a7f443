/*
 * Tests for the log text layer: logtext::decode turns raw bytes into a Document of lines plus a
 * Format (encoding and line break), logtext::encode turns lines and a Format back into bytes, and
 * read and write do the same for files on disk, throwing FileError that names the path. Fixture
 * files cover every encoding and line break and must round-trip byte for byte. Table-driven cases
 * pin down how text is split into lines, how an encoding is chosen from the bytes, and what bytes
 * a given Format yields. Whether text ended with a line break is carried as a trailing empty line,
 * not in the Format.
 */
#include "QtPrinting.h"
#include "core/FileError.h"
#include "core/LogTextFile.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/resource.h>
#endif

using namespace Qt::StringLiterals;
using namespace std::string_view_literals;
using logtext::Encoding;
using logtext::Format;
using logtext::LineBreak;

namespace {

// Code units as they stand (QString::fromUtf16 would drop a leading U+FEFF).
QString u16(std::u16string_view s) {
    // char16_t and QChar are both UTF-16 code units, so the data is taken as it stands: U+1F4FB
    // stays two units, and lone surrogates and a leading U+FEFF survive.
    return QString(reinterpret_cast<const QChar*>(s.data()), s.size());
}

// ZELMORA_TEST_DATA_DIR is a string literal that the preprocessor joins with "/logtext/".
QString dataFile(const char* name) {
    return QStringLiteral(ZELMORA_TEST_DATA_DIR "/logtext/") + QString::fromLatin1(name);
}

// Gives an empty array when the file cannot be opened; callers that need content assert it is
// non-empty.
QByteArray rawBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// An ASSERT_* failure here only returns from this helper, so the calling test goes on running with
// the failure recorded.
void putBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The lines every fixture file holds; those in a Unicode encoding hold one more line with
// characters Windows-1252 lacks.
QStringList fixtureLines(Encoding encoding) {
    // The en dash, curly quotes, euro sign and Š all exist in Windows-1252, so every fixture can
    // hold this line; Ł, the CJK characters and U+1F4FB do not. The empty QString stands for the
    // blank line in the files.
    QStringList lines = {
        u16(u"{ Zelmora test log \u2013 \u201cquotes\u201d \u20ac \u0160koda }"),
        QStringLiteral("MYCALL DL1ABC"),
        QStringLiteral("DATE 2024-05-01"),
        QStringLiteral("20m CW"),
        QString(),
        u16(u"1201 OK1XYZ 599 579 @J\u00f6rg <\u00d8resund \u00bd>"),
    };
    if (encoding != Encoding::Windows1252)
        lines.append(u16(u"1202 SP9ABC @\u0141ukasz <\u6771\u4eac \U0001F4FB>"));
    return lines;
}

// A line break in a file's encoding, built with Qt's own converters.
QByteArray breakBytes(Encoding encoding, LineBreak lineBreak) {
    // Every LineBreak other than CRLF, LF and CR falls through to U+2028.
    const QString text = lineBreak == LineBreak::CRLF ? QStringLiteral("\r\n")
                         : lineBreak == LineBreak::LF ? QStringLiteral("\n")
                         : lineBreak == LineBreak::CR ? QStringLiteral("\r")
                                                      : u16(u"\u2028");
    switch (encoding) {
    case Encoding::Utf16LE:
        return QStringEncoder(QStringEncoder::Utf16LE).encode(text);
    case Encoding::Utf16BE:
        return QStringEncoder(QStringEncoder::Utf16BE).encode(text);
    case Encoding::Windows1252:
        // No Windows-1252 fixture uses LineSeparator, so the text is ASCII here and toLatin1 gives
        // the right bytes.
        return text.toLatin1();
    // Covers Utf8 and Utf8Bom, since the mark is only at the start of a file and does not change a
    // line break's bytes.
    default:
        return text.toUtf8();
    }
}

struct FixtureCase {
    const char* file;
    Encoding encoding;
    LineBreak lineBreak;
};

// Lets gtest print the file name in failure messages instead of the struct's raw bytes.
void PrintTo(const FixtureCase& c, std::ostream* os) {
    *os << c.file;
}

// Four encodings times four line breaks, plus Windows-1252 with three, because U+2028 has no
// Windows-1252 byte.
const FixtureCase kFixtures[] = {
    {"utf8-crlf.txt", Encoding::Utf8, LineBreak::CRLF},
    {"utf8-lf.txt", Encoding::Utf8, LineBreak::LF},
    {"utf8-cr.txt", Encoding::Utf8, LineBreak::CR},
    {"utf8-ls.txt", Encoding::Utf8, LineBreak::LineSeparator},
    {"utf8-bom-crlf.txt", Encoding::Utf8Bom, LineBreak::CRLF},
    {"utf8-bom-lf.txt", Encoding::Utf8Bom, LineBreak::LF},
    {"utf8-bom-cr.txt", Encoding::Utf8Bom, LineBreak::CR},
    {"utf8-bom-ls.txt", Encoding::Utf8Bom, LineBreak::LineSeparator},
    {"utf16le-crlf.txt", Encoding::Utf16LE, LineBreak::CRLF},
    {"utf16le-lf.txt", Encoding::Utf16LE, LineBreak::LF},
    {"utf16le-cr.txt", Encoding::Utf16LE, LineBreak::CR},
    {"utf16le-ls.txt", Encoding::Utf16LE, LineBreak::LineSeparator},
    {"utf16be-crlf.txt", Encoding::Utf16BE, LineBreak::CRLF},
    {"utf16be-lf.txt", Encoding::Utf16BE, LineBreak::LF},
    {"utf16be-cr.txt", Encoding::Utf16BE, LineBreak::CR},
    {"utf16be-ls.txt", Encoding::Utf16BE, LineBreak::LineSeparator},
    {"cp1252-crlf.txt", Encoding::Windows1252, LineBreak::CRLF},
    {"cp1252-lf.txt", Encoding::Windows1252, LineBreak::LF},
    {"cp1252-cr.txt", Encoding::Windows1252, LineBreak::CR},
};

class LogTextFixture : public ::testing::TestWithParam<FixtureCase> {};

// The fixture files end without a line break; the same bytes with one added are checked too.
TEST_P(LogTextFixture, ReadsLinesAndFormat) {
    const FixtureCase& c = GetParam();
    const logtext::Document doc = logtext::read(dataFile(c.file));
    EXPECT_EQ(doc.lines, fixtureLines(c.encoding));
    EXPECT_EQ(doc.format.encoding, c.encoding);
    EXPECT_EQ(doc.format.lineBreak, c.lineBreak);
}

TEST_P(LogTextFixture, RoundTripsByteForByte) {
    const FixtureCase& c = GetParam();
    const QByteArray withoutFinalBreak = rawBytes(dataFile(c.file));
    ASSERT_FALSE(withoutFinalBreak.isEmpty());
    // One more break makes decode see an empty last line, which is checked below.
    const QByteArray withFinalBreak = withoutFinalBreak + breakBytes(c.encoding, c.lineBreak);

    for (const QByteArray& bytes : {withoutFinalBreak, withFinalBreak}) {
        const logtext::Document doc = logtext::decode(bytes);
        // Both forms must come back exactly, which only works if the final break is kept as a
        // trailing empty line.
        EXPECT_EQ(logtext::encode(doc.lines, doc.format), bytes);
    }
    const logtext::Document ended = logtext::decode(withFinalBreak);
    EXPECT_EQ(ended.lines, fixtureLines(c.encoding) << QString());
    EXPECT_EQ(ended.format.lineBreak, c.lineBreak);
}

TEST_P(LogTextFixture, WriteGivesTheFileBack) {
    const FixtureCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("log.txt"));
    const logtext::Document doc = logtext::read(dataFile(c.file));
    logtext::write(path, doc.lines, doc.format);
    // The written file, byte order mark included, must equal the fixture.
    EXPECT_EQ(rawBytes(path), rawBytes(dataFile(c.file)));
}

INSTANTIATE_TEST_SUITE_P(Files, LogTextFixture, ::testing::ValuesIn(kFixtures),
                         [](const auto& info) {
                             std::string name = info.param.file;
                             // Cuts the four characters of ".txt" and drops dashes, because gtest
                             // names allow only letters, digits and underscores;
                             // "utf8-bom-crlf.txt" becomes "utf8bomcrlf".
                             name.resize(name.size() - 4); // ".txt"
                             std::erase(name, '-');
                             return name;
                         });

struct SplitCase {
    const char* name;
    std::u16string_view text;
    QStringList lines;
    LineBreak lineBreak;
    std::u16string_view written; // the same as text when empty
};

void PrintTo(const SplitCase& c, std::ostream* os) {
    *os << c.name;
}

// Text with no break reports CRLF. When breaks are mixed, CRLF wins and each break is written as
// CRLF. "a\r\r\nb" is a lone CR and then a CRLF, so three lines. Any U+2028 makes LineSeparator
// the format and still splits at CRLF. U+2029 splits nothing.
const SplitCase kSplitCases[] = {
    {"emptyText", u"", {u""_s}, LineBreak::CRLF, u""},
    {"noBreak", u"MYCALL DL1ABC", {u"MYCALL DL1ABC"_s}, LineBreak::CRLF, u""},
    {"crlf", u"a\r\nb", {u"a"_s, u"b"_s}, LineBreak::CRLF, u""},
    {"onlyABreak", u"\r\n", {u""_s, u""_s}, LineBreak::CRLF, u""},
    {"lfWithFinalBreak", u"a\nb\n", {u"a"_s, u"b"_s, u""_s}, LineBreak::LF, u""},
    {"loneCr", u"a\rb\r", {u"a"_s, u"b"_s, u""_s}, LineBreak::CR, u""},
    {"emptyLinesKept", u"a\n\n\nb", {u"a"_s, u""_s, u""_s, u"b"_s}, LineBreak::LF, u""},
    {"mixedBreaksWrittenAsCrlf",
     u"a\r\nb\nc\rd",
     {u"a"_s, u"b"_s, u"c"_s, u"d"_s},
     LineBreak::CRLF,
     u"a\r\nb\r\nc\r\nd"},
    {"crBeforeCrlf", u"a\r\r\nb", {u"a"_s, u""_s, u"b"_s}, LineBreak::CRLF, u"a\r\n\r\nb"},
    {"lfBeforeCr", u"a\n\rb", {u"a"_s, u""_s, u"b"_s}, LineBreak::CRLF, u"a\r\n\r\nb"},
    {"lineSeparatorWins",
     u"a\u2028b\r\nc",
     {u"a"_s, u"b"_s, u"c"_s},
     LineBreak::LineSeparator,
     u"a\u2028b\u2028c"},
    {"paragraphSeparatorIsNoBreak", u"a\u2029b", {u16(u"a\u2029b")}, LineBreak::CRLF, u""},
};

class LogTextSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(LogTextSplit, SplitsAndJoins) {
    const SplitCase& c = GetParam();
    // Going through UTF-8 bytes runs the split via real decoding; these texts are valid UTF-8, so
    // they decode as Utf8.
    const logtext::Document doc = logtext::decode(u16(c.text).toUtf8());
    EXPECT_EQ(doc.lines, c.lines);
    EXPECT_EQ(doc.format.lineBreak, c.lineBreak);
    const std::u16string_view written = c.written.empty() ? c.text : c.written;
    EXPECT_EQ(logtext::encode(doc.lines, doc.format), u16(written).toUtf8());
}

INSTANTIATE_TEST_SUITE_P(Cases, LogTextSplit, ::testing::ValuesIn(kSplitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LogText, MixedBreaksFileIsWrittenWithCrlf) {
    // The empty last line shows the file ended with a break, so re-encoding ends with CRLF too.
    const logtext::Document doc = logtext::read(dataFile("mixed-breaks.txt"));
    EXPECT_EQ(doc.lines, QStringList({u"MYCALL DL1ABC"_s, u"DATE 2024-05-01"_s, u"20m CW"_s,
                                      u"1201 OK1XYZ"_s, u""_s}));
    EXPECT_EQ(doc.format.encoding, Encoding::Utf8);
    EXPECT_EQ(doc.format.lineBreak, LineBreak::CRLF);
    EXPECT_EQ(logtext::encode(doc.lines, doc.format),
              QByteArray("MYCALL DL1ABC\r\nDATE 2024-05-01\r\n20m CW\r\n1201 OK1XYZ\r\n"));
}

struct DetectCase {
    const char* name;
    QByteArray bytes;
    Encoding encoding;
    std::u16string_view text; // the lines joined with "\n"
};

void PrintTo(const DetectCase& c, std::ostream* os) {
    *os << c.name;
}

// Valid UTF-8 without a mark, empty and NUL included, gives Utf8. Any invalid sequence (truncated,
// overlong, encoded surrogate, half a mark) makes every byte read as Windows-1252, and its
// undefined bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D become the matching C1 code points so that
// encode gives them back. A mark decides the encoding; after a UTF-8 mark, a second mark is text.
// UTF-16 lone surrogates are kept.
const DetectCase kDetectCases[] = {
    {"empty", QByteArray(), Encoding::Utf8, u""},
    {"ascii", "MYCALL DL1ABC", Encoding::Utf8, u"MYCALL DL1ABC"},
    {"nulIsValidUtf8", QByteArray("a\0b", 3), Encoding::Utf8, u"a\0b"sv},
    {"utf8", "J\xC3\xB6rg", Encoding::Utf8, u"J\u00f6rg"},
    {"latin1Letter", "J\xF6rg", Encoding::Windows1252, u"J\u00f6rg"},
    {"highBlock", "\x80 \x96\r\n\x9F", Encoding::Windows1252, u"\u20ac \u2013\n\u0178"},
    {"undefinedBytes", "\x81\x8D\x8F\x90\x9D", Encoding::Windows1252,
     u"\u0081\u008d\u008f\u0090\u009d"},
    {"truncatedSequenceAtEnd", "J\xC3", Encoding::Windows1252, u"J\u00c3"},
    {"overlongSequence", "\xC0\xAF", Encoding::Windows1252, u"\u00c0\u00af"},
    {"encodedSurrogate", "\xED\xA0\x80", Encoding::Windows1252, u"\u00ed\u00a0\u20ac"},
    {"partialMark", "\xEF\xBB", Encoding::Windows1252, u"\u00ef\u00bb"},
    {"utf8MarkOnly", "\xEF\xBB\xBF", Encoding::Utf8Bom, u""},
    {"utf8SecondMarkIsText", "\xEF\xBB\xBF\xEF\xBB\xBFx", Encoding::Utf8Bom, u"\ufeffx"},
    {"utf16LEMarkOnly", "\xFF\xFE", Encoding::Utf16LE, u""},
    {"utf16LELoneSurrogate", QByteArray("\xFF\xFEJ\0\x3D\xD8\n\0", 8), Encoding::Utf16LE,
     u"J\xd83d\n"},
    {"utf16BELoneSurrogate", QByteArray("\xFE\xFF\xDC\xFB\0J", 6), Encoding::Utf16BE, u"\xdcfbJ"},
};

class LogTextDetect : public ::testing::TestWithParam<DetectCase> {};

TEST_P(LogTextDetect, ReadsAndWritesBack) {
    const DetectCase& c = GetParam();
    const logtext::Document doc = logtext::decode(c.bytes);
    EXPECT_EQ(doc.format.encoding, c.encoding);
    // Joining with "\n" compares the decoded text whatever the line breaks were, as in the
    // highBlock case with its CRLF.
    EXPECT_EQ(doc.lines.join(u'\n'), u16(c.text));
    EXPECT_EQ(logtext::encode(doc.lines, doc.format), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(Cases, LogTextDetect, ::testing::ValuesIn(kDetectCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LogText, OddTrailingByteOfUtf16IsDropped) {
    // Five bytes: the little-endian mark, "J" as two bytes, then a lone "K" that is no whole code
    // unit.
    const logtext::Document doc = logtext::decode(QByteArray("\xFF\xFEJ\0K", 5));
    EXPECT_EQ(doc.format.encoding, Encoding::Utf16LE);
    EXPECT_EQ(doc.lines, QStringList({u"J"_s}));
    // The dropped byte is not written back, so this input does not round-trip.
    EXPECT_EQ(logtext::encode(doc.lines, doc.format), QByteArray("\xFF\xFEJ\0", 4));
}

TEST(LogText, InvalidBytesAfterUtf8MarkReadAsReplacement) {
    // After a UTF-8 mark the encoding stays Utf8Bom even when bytes are invalid: 0xF6 reads as
    // U+FFFD instead of switching to Windows-1252.
    const logtext::Document doc = logtext::decode(QByteArray("\xEF\xBB\xBFJ\xF6rg"));
    EXPECT_EQ(doc.format.encoding, Encoding::Utf8Bom);
    EXPECT_EQ(doc.lines, QStringList({u16(u"J\ufffdrg")}));
}

struct EncodeCase {
    const char* name;
    QStringList lines;
    Format format;
    QByteArray bytes;
};

void PrintTo(const EncodeCase& c, std::ostream* os) {
    *os << c.name;
}

// A default Format writes UTF-8 with CRLF between lines and no final break. No lines give no
// bytes, but Utf8Bom still writes its mark. In UTF-16BE, U+2028 is the bytes 0x20 0x28.
// Windows-1252 writes Ł as plain L and the euro sign as 0x80.
const EncodeCase kEncodeCases[] = {
    {"newLogIsUtf8WithCrlf",
     {u"MYCALL DL1ABC"_s, u"@J\u00f6rg"_s},
     Format{},
     "MYCALL DL1ABC\r\n@J\xC3\xB6rg"},
    {"noLines", {}, Format{}, QByteArray()},
    {"noLinesKeepsMark", {}, {Encoding::Utf8Bom, LineBreak::CRLF}, "\xEF\xBB\xBF"},
    {"utf16BE",
     {u"a"_s, u"b"_s},
     {Encoding::Utf16BE, LineBreak::LineSeparator},
     QByteArray("\xFE\xFF\0a\x20\x28\0b", 8)},
    {"windows1252UsesLookAlikes",
     {u"@\u0141ukasz \u20ac"_s, u"x"_s},
     {Encoding::Windows1252, LineBreak::LF},
     "@Lukasz \x80\nx"},
};

class LogTextEncode : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(LogTextEncode, GivesBytes) {
    EXPECT_EQ(logtext::encode(GetParam().lines, GetParam().format), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Cases, LogTextEncode, ::testing::ValuesIn(kEncodeCases),
                         [](const auto& info) { return std::string(info.param.name); });

class LogTextFiles : public ::testing::Test {
protected:
    // Every test here writes into this temporary folder, so a folder that failed to be made stops
    // the test at once.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;
};

TEST_F(LogTextFiles, ReadOfMissingFileNamesIt) {
    const QString missing = path("missing.txt");
    try {
        logtext::read(missing);
        FAIL() << "no FileError";
    } catch (const FileError& e) {
        // The path is compared in native separators, the form the message is expected to use.
        EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(missing))) << e.what();
    }
}

TEST_F(LogTextFiles, WriteIntoMissingFolderFails) {
    putBytes(path("plain-file"), "x");
    // One target's parent folder does not exist; the other's parent is a regular file. Neither may
    // create the target, and the plain file must keep its "x".
    for (const char* name : {"no-such-folder/log.txt", "plain-file/log.txt"}) {
        const QString target = path(name);
        try {
            logtext::write(target, {u"MYCALL DL1ABC"_s}, Format{});
            ADD_FAILURE() << "no FileError for " << name;
        } catch (const FileError& e) {
            EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(target))) << e.what();
        }
        EXPECT_FALSE(QFile::exists(target));
    }
    EXPECT_EQ(rawBytes(path("plain-file")), QByteArray("x"));
}

TEST_F(LogTextFiles, WriteReplacesExistingFile) {
    const QString target = path("log.txt");
    putBytes(target, "old content that is longer than the new one");
    // The trailing empty line gives the final "\n", and the shorter text must leave none of the
    // longer old content behind.
    logtext::write(target, {u"MYCALL DL1ABC"_s, QString()}, {Encoding::Utf8, LineBreak::LF});
    EXPECT_EQ(rawBytes(target), QByteArray("MYCALL DL1ABC\n"));
}

#ifdef Q_OS_LINUX
// A file-size limit makes the write itself fail half-way, for root as well.
TEST_F(LogTextFiles, FailedWriteLeavesExistingFileUnchanged) {
    const QString target = path("log.txt");
    const QByteArray old("MYCALL DL1ABC\r\nDATE 2024-05-01\r\n");
    putBytes(target, old);
    // 2000 lines of about 21 bytes each make roughly 42000 bytes, far above the 4096-byte limit
    // set below.
    const QStringList longLog(2000, QStringLiteral("1201 OK1XYZ 599 579"));

    bool threw = false;
    {
        rlimit saved{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
        rlimit small = saved;
        small.rlim_cur = 4096;
        // Going over RLIMIT_FSIZE raises SIGXFSZ, whose default action ends the process; ignoring
        // it makes the write fail with an error instead.
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        try {
            logtext::write(target, longLog, Format{});
        } catch (const FileError&) {
            threw = true;
        }
        // The limit and the handler are restored before the checks, so a failed check or a later
        // test is not bound by them.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);
    }
    EXPECT_TRUE(threw);
    EXPECT_EQ(rawBytes(target), old);
    // The folder must hold only log.txt, so the failed write leaves no other file behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({u"log.txt"_s}));
}
#endif

} // namespace
