/*
 * Tests, on systems other than Windows, how TQSLInterface finds the tqsl program and which
 * station_data file it reads. It also covers how that file is parsed into "call=name" strings and
 * how setMyCall selects a call's locations. Separately, TQSLEnvironment::fromProcess is checked
 * for filling itself from PATH, HOME and TQSLDIR, with variables changed through ScopedVariable so
 * each is put back. Each interface test lays out files in a ScratchFolder and points a
 * TQSLEnvironment into it. Only then does it construct TQSLInterface and query it.
 */
#include "QtPrinting.h"
#include "services/TQSLInterface.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

// The registry lookup of the Windows build needs a Windows machine; these tests cover the search
// path, the fixed installation places and the station data file of the other systems.
#ifndef Q_OS_WIN

using namespace Qt::StringLiterals;

namespace {

// Cases of the tables below print as their names.
template <class Case>
requires requires(const Case& c) {
    // The PrintTo template takes part only for types with a member called name, so every case
    // struct below prints as that name.
    c.name;
}
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

enum class Kind { Executable, PlainFile, Folder };

struct Entry {
    const char* path; // relative to the test's temporary folder
    Kind kind;
};

// A scratch folder in which tests lay out fake TQSL installations and data folders.
class ScratchFolder {
public:
    // gtest's ASSERT macros cannot be used in a constructor, so a folder that could not be made is
    // reported as a failure and the test goes on.
    ScratchFolder() { EXPECT_TRUE(m_dir.isValid()); }

    QString root() const { return m_dir.path(); }
    // Joins a relative path onto the temporary root; the tables give relative paths, and this
    // makes them absolute.
    QString path(const char* relative) const { return m_dir.filePath(QString::fromUtf8(relative)); }
    QStringList paths(const std::vector<const char*>& relatives) const {
        QStringList result;
        for (const char* relative : relatives)
            result.append(path(relative));
        return result;
    }

    // Folders are made with their parents. Files of both other kinds get the same short script, so
    // an executable and a plain file differ only in the execute bits set below.
    void make(const Entry& entry) const {
        const QString target = path(entry.path);
        if (entry.kind == Kind::Folder) {
            ASSERT_TRUE(QDir().mkpath(target));
            return;
        }
        write(entry.path, "#!/bin/sh\nexit 0\n");
        if (entry.kind == Kind::Executable) {
            ASSERT_TRUE(QFile::setPermissions(target, QFile::permissions(target) | QFile::ExeOwner |
                                                          QFile::ExeUser));
        }
    }

    // Parent folders are made first, so a path such as home/.tqsl/station_data can be written into
    // an empty scratch folder. An ASSERT failing here ends only this helper, not the calling test.
    void write(const char* relative, const QByteArray& bytes) const {
        const QString target = path(relative);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(target).absolutePath()));
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Comparing the count written with the size makes a short write fail the test instead of
        // leaving a cut file.
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // An environment with no search path, no fixed places, home in "home" and no TQSLDIR.
    TQSLEnvironment environment() const {
        TQSLEnvironment environment;
        environment.homeDir = path("home");
        return environment;
    }

    // An environment in which TQSL is installed as bin/tqsl.
    TQSLEnvironment installed() const {
        // Station data is read only when the program is found (see StationDataWithoutTQSL), so the
        // data file tests start from this environment. Its search path holds just bin.
        make({"bin/tqsl", Kind::Executable});
        TQSLEnvironment environment = this->environment();
        environment.searchPath = {path("bin")};
        return environment;
    }

private:
    // QTemporaryDir removes its folder with everything in it when destroyed, so each
    // ScratchFolder's files last for one test.
    QTemporaryDir m_dir;
};

// --- Finding the executable ------------------------------------------------------------------

struct LocateCase {
    const char* name;
    std::vector<Entry> layout;
    // searchPath lists folders and fixedPaths lists full file paths. Both are relative to the
    // scratch folder and made absolute by paths().
    std::vector<const char*> searchPath;
    std::vector<const char*> fixedPaths;
    const char* expected; // relative path of the executable found, nullptr when none
};

class LocateTQSL : public testing::TestWithParam<LocateCase> {};

TEST_P(LocateTQSL, FindsTheExpectedExecutable) {
    const LocateCase& c = GetParam();
    ScratchFolder scratch;
    for (const Entry& entry : c.layout)
        scratch.make(entry);
    TQSLEnvironment environment = scratch.environment();
    environment.searchPath = scratch.paths(c.searchPath);
    environment.fixedPaths = scratch.paths(c.fixedPaths);

    const TQSLInterface tqsl(environment);

    if (c.expected) {
        EXPECT_TRUE(tqsl.tqslInstalled());
        // Both sides are made canonical so a temporary folder reached through a symbolic link
        // still compares equal.
        EXPECT_EQ(QFileInfo(tqsl.tqslPath()).canonicalFilePath(),
                  QFileInfo(scratch.path(c.expected)).canonicalFilePath());
    } else {
        EXPECT_FALSE(tqsl.tqslInstalled());
        // With no program found, the path is an empty string.
        EXPECT_EQ(tqsl.tqslPath(), QString());
    }
}

// The rows fix the order: folders of the search path in turn, then the fixed places in turn, and
// the first hit wins. Only a file named exactly tqsl with the execute bit counts; a plain file or
// a folder of that name is passed over and the search goes on. A folder on the path that does not
// exist, like missing, is no error.
const LocateCase locateCases[] = {
    {"OnTheSearchPath", {{"b/tqsl", Kind::Executable}}, {"a", "b"}, {}, "b/tqsl"},
    {"FirstFolderOfTheSearchPathWins",
     {{"a/tqsl", Kind::Executable}, {"b/tqsl", Kind::Executable}},
     {"a", "b"},
     {},
     "a/tqsl"},
    {"FileWithoutExecuteBitIsPassedOver",
     {{"a/tqsl", Kind::PlainFile}, {"b/tqsl", Kind::Executable}},
     {"a", "b"},
     {},
     "b/tqsl"},
    {"FolderNamedTqslIsPassedOver",
     {{"a/tqsl", Kind::Folder}, {"usr/bin/tqsl", Kind::Executable}},
     {"a"},
     {"usr/bin/tqsl"},
     "usr/bin/tqsl"},
    {"SearchPathComesBeforeTheFixedPlaces",
     {{"a/tqsl", Kind::Executable}, {"usr/bin/tqsl", Kind::Executable}},
     {"a"},
     {"usr/bin/tqsl"},
     "a/tqsl"},
    {"FirstExistingFixedPlace",
     {{"usr/local/bin/tqsl", Kind::Executable}},
     {"a"},
     {"usr/bin/tqsl", "usr/local/bin/tqsl"},
     "usr/local/bin/tqsl"},
    {"FixedPlaceWithoutExecuteBitIsNotTQSL",
     {{"usr/bin/tqsl", Kind::PlainFile}},
     {},
     {"usr/bin/tqsl"},
     nullptr},
    {"OtherNamesAreNotTQSL",
     {{"a/tqsl.exe", Kind::Executable}, {"a/TQSL", Kind::Executable}},
     {"a"},
     {},
     nullptr},
    {"NotInstalled", {{"a/other", Kind::Executable}}, {"a", "missing"}, {"usr/bin/tqsl"}, nullptr},
    // An empty search path must not make the lookup fall back to the process's own PATH (which
    // on this machine may well hold the real TQSL).
    {"EmptySearchPathSearchesNothing", {}, {}, {}, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Cases, LocateTQSL, testing::ValuesIn(locateCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A relative folder on the search path (such as ".") would find a "tqsl" in whatever folder the
// program was started from; only absolute folders are searched.
TEST(LocateTQSLRelative, RelativeSearchPathFoldersAreIgnored) {
    ScratchFolder scratch;
    scratch.make({"bin/tqsl", Kind::Executable});
    const QString previous = QDir::currentPath();
    // With the scratch root current, both relative entries would lead to bin/tqsl if they were
    // used, so the relative fixed place is expected to be ignored too.
    ASSERT_TRUE(QDir::setCurrent(scratch.root()));
    TQSLEnvironment environment = scratch.environment();
    environment.searchPath = {u"bin"_s, u"."_s};
    environment.fixedPaths = {u"bin/tqsl"_s};

    const TQSLInterface tqsl(environment);
    // Put back at once, before the scratch folder is removed at the end of the test.
    QDir::setCurrent(previous);

    EXPECT_FALSE(tqsl.tqslInstalled());
    EXPECT_EQ(tqsl.tqslPath(), QString());
}

// The real TQSL of the Debian package "trustedqsl".
TEST(LocateTQSLOnThisMachine, FindsDebiansTqslOnTheSearchPath) {
    // Depends on this machine: where that file is absent the test is skipped, not failed.
    if (!QFileInfo::exists(u"/usr/bin/tqsl"_s))
        GTEST_SKIP() << "TQSL (package trustedqsl) is not installed";
    TQSLEnvironment environment = TQSLEnvironment::fromProcess();
    environment.fixedPaths.clear(); // the search path alone must find it

    const TQSLInterface tqsl(environment);

    EXPECT_TRUE(tqsl.tqslInstalled());
    EXPECT_EQ(QFileInfo(tqsl.tqslPath()).canonicalFilePath(),
              QFileInfo(u"/usr/bin/tqsl"_s).canonicalFilePath());
}

// --- The process environment -----------------------------------------------------------------

// Sets an environment variable for one test and puts the old value back afterwards.
class ScopedVariable {
public:
    // Reads whether the variable was set, and its old value, before changing it; a nullopt value
    // unsets it.
    ScopedVariable(const char* name, std::optional<QByteArray> value)
        : m_name(name), m_wasSet(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name)) {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    // A variable that was unset before is unset again rather than left set to an empty value.
    ~ScopedVariable() {
        if (m_wasSet)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }
    // Copying is removed so the old value is put back once only.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; string literals are passed
    // here.
    const char* m_name;
    bool m_wasSet;
    QByteArray m_old;
};

struct TqslDirCase {
    const char* name;
    std::optional<QByteArray> value;
    const char* expected;
};

class EnvironmentTQSLDIR : public testing::TestWithParam<TqslDirCase> {};

TEST_P(EnvironmentTQSLDIR, IsTakenFromTheProcess) {
    const ScopedVariable variable("TQSLDIR", GetParam().value);
    EXPECT_EQ(TQSLEnvironment::fromProcess().tqslDir, QString::fromUtf8(GetParam().expected));
}

// Empty and Unset both read back as an empty tqslDir, so the two cannot be told apart afterwards.
// A space inside the value is kept as it stands.
const TqslDirCase tqslDirCases[] = {
    {"Set", QByteArray("/srv/tqsl data"), "/srv/tqsl data"},
    {"Empty", QByteArray(""), ""},
    {"Unset", std::nullopt, ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, EnvironmentTQSLDIR, testing::ValuesIn(tqslDirCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EnvironmentFromProcess, SearchPathHomeAndFixedPlaces) {
    // The empty entry between the two colons is expected to vanish from searchPath rather than
    // become an empty folder name.
    const ScopedVariable path("PATH", QByteArray("/opt/a::/opt/b"));
    const ScopedVariable home("HOME", QByteArray("/home/op"));

    const TQSLEnvironment environment = TQSLEnvironment::fromProcess();

    EXPECT_EQ(environment.searchPath, QStringList({u"/opt/a"_s, u"/opt/b"_s}));
    EXPECT_EQ(environment.homeDir, u"/home/op"_s);
    // Guards the two indexed checks below; further fixed places may follow these two.
    ASSERT_GE(environment.fixedPaths.size(), 2);
    EXPECT_EQ(environment.fixedPaths[0], u"/usr/bin/tqsl"_s);
    EXPECT_EQ(environment.fixedPaths[1], u"/usr/local/bin/tqsl"_s);
}

// --- Which station data file is read ---------------------------------------------------------

QByteArray oneLocation(const char* call, const char* name) {
    // The smallest station_data content with one location, used where only which file was read
    // matters.
    return "<StationDataFile><StationData name=\"" + QByteArray(name) + "\"><CALL>" +
           QByteArray(call) + "</CALL></StationData></StationDataFile>";
}

struct DataFolderCase {
    const char* name;
    const char* tqslDir; // relative to the scratch folder; nullptr for an empty TQSLDIR
    bool homeFile;       // whether home/.tqsl/station_data exists
    bool tqslDirFile;    // whether station_data exists in the TQSLDIR folder
    QStringList expected;
};

class StationDataFolder : public testing::TestWithParam<DataFolderCase> {};

TEST_P(StationDataFolder, ReadsTheFileTQSLUses) {
    const DataFolderCase& c = GetParam();
    ScratchFolder scratch;
    TQSLEnvironment environment = scratch.installed();
    if (c.homeFile)
        scratch.write("home/.tqsl/station_data", oneLocation("W1AW", "Home"));
    // The TQSLDIR file is written under custom only, the folder every row with a tqslDir names.
    if (c.tqslDir) {
        environment.tqslDir = scratch.path(c.tqslDir);
        if (c.tqslDirFile)
            scratch.write("custom/station_data", oneLocation("K1ABC", "Custom"));
    }

    const TQSLInterface tqsl(environment);

    EXPECT_EQ(tqsl.allStationLocations(), c.expected);
}

// With TQSLDIR set, station_data is read from that folder alone, even when the file is missing
// there and home/.tqsl holds one. Only an empty TQSLDIR leads to home/.tqsl.
const DataFolderCase dataFolderCases[] = {
    {"TqslDirSet", "custom", true, true, {u"K1ABC=Custom"_s}},
    // A TQSLDIR without data means TQSL itself sees no locations; ~/.tqsl is not consulted.
    {"TqslDirSetWithoutFile", "custom", true, false, {}},
    {"TqslDirEmptyUsesHome", nullptr, true, false, {u"W1AW=Home"_s}},
    {"NoFileAnywhere", nullptr, false, false, {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, StationDataFolder, testing::ValuesIn(dataFolderCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Reading the station data file -----------------------------------------------------------

struct StationDataCase {
    const char* name;
    const char* content; // nullptr: no file at all
    QStringList expected;
};

class StationDataFile : public testing::TestWithParam<StationDataCase> {};

TEST_P(StationDataFile, ListsCallAndName) {
    ScratchFolder scratch;
    const TQSLEnvironment environment = scratch.installed();
    if (GetParam().content)
        scratch.write("home/.tqsl/station_data", QByteArray(GetParam().content));

    const TQSLInterface tqsl(environment);

    EXPECT_EQ(tqsl.allStationLocations(), GetParam().expected);
}

// Reading is all or nothing. In Malformed the first location is complete, yet an XML error gives
// an empty list, as do a cut end, content after the root or another root element. Only StationData
// elements directly under the root count. Each needs a non-empty name attribute and a direct CALL
// child whose trimmed text is not empty. Entities are decoded, and rows keep file order.
const StationDataCase stationDataCases[] = {
    {"AsTQSLWritesIt",
     "<StationDataFile>\n"
     "  <StationData name=\"Home\">\n"
     "    <CALL>W1AW</CALL>\n"
     "    <GRIDSQUARE>FN31</GRIDSQUARE>\n"
     "  </StationData>\n"
     "  <StationData name=\"Field Day\">\n"
     "    <CALL>W1AW/1</CALL>\n"
     "    <DXCC>291</DXCC>\n"
     "    <GRIDSQUARE>FN32</GRIDSQUARE>\n"
     "  </StationData>\n"
     "</StationDataFile>\n",
     {u"W1AW=Home"_s, u"W1AW/1=Field Day"_s}},
    {"DeclarationAndNonAsciiName",
     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
     "<StationDataFile><StationData name=\"Z\xc3\xbcrich &amp; Co\"><CALL>HB9XYZ</CALL>"
     "</StationData></StationDataFile>",
     {u"HB9XYZ=Z\u00fcrich & Co"_s}},
    // "W1AW=X=Home" would be a location "X=Home" of W1AW: a call with "=" is left out, a name
    // may hold one.
    {"EqualsSignInCallOrName",
     "<StationDataFile><StationData name=\"Home\"><CALL>W1AW=X</CALL></StationData>"
     "<StationData name=\"A=B\"><CALL>K1ABC</CALL></StationData></StationDataFile>",
     {u"K1ABC=A=B"_s}},
    {"NoFile", nullptr, {}},
    {"EmptyFile", "", {}},
    {"Malformed",
     "<StationDataFile><StationData name=\"Home\"><CALL>W1AW</CALL></StationData>"
     "<StationData name=\"Broken\"><CALL>K1ABC</StationData></StationDataFile>",
     {}},
    {"Truncated",
     "<StationDataFile><StationData name=\"Home\"><CALL>W1AW</CALL></StationData>",
     {}},
    {"GarbageAfterTheDocument",
     "<StationDataFile><StationData name=\"Home\"><CALL>W1AW</CALL></StationData>"
     "</StationDataFile><StationDataFile/>",
     {}},
    {"OtherRootElement",
     "<Stations><StationData name=\"Home\"><CALL>W1AW</CALL></StationData></Stations>",
     {}},
    {"IncompleteLocationsAreSkipped",
     "<StationDataFile>"
     "<StationData><CALL>N0NAME</CALL></StationData>"
     "<StationData name=\"\"><CALL>N0NAME</CALL></StationData>"
     "<StationData name=\"No call\"><GRIDSQUARE>FN31</GRIDSQUARE></StationData>"
     "<StationData name=\"Empty call\"><CALL> </CALL></StationData>"
     "<StationData name=\"Home\"><CALL>W1AW</CALL></StationData>"
     "</StationDataFile>",
     {u"W1AW=Home"_s}},
    {"OtherElementsAreSkipped",
     "<!-- saved by TQSL -->"
     "<StationDataFile>"
     "<Version>2</Version>"
     "<Group><StationData name=\"Nested\"><CALL>K1ABC</CALL></StationData></Group>"
     "<StationData id=\"7\" name=\"Home\"><Note><CALL>N0NOTE</CALL></Note><CALL>W1AW</CALL>"
     "</StationData>"
     "<?tqsl hint?>"
     "</StationDataFile>",
     {u"W1AW=Home"_s}},
    // The call is listed as stored, without upper-casing; whitespace around it is layout.
    {"CallKeptAsStored",
     "<StationDataFile><StationData name=\"Lower\"><CALL>\n  w1aw\n</CALL></StationData>"
     "</StationDataFile>",
     {u"w1aw=Lower"_s}},
    {"NameWithEqualsSign",
     "<StationDataFile><StationData name=\"Rig=2\"><CALL>W1AW</CALL></StationData>"
     "</StationDataFile>",
     {u"W1AW=Rig=2"_s}},
};

INSTANTIATE_TEST_SUITE_P(Cases, StationDataFile, testing::ValuesIn(stationDataCases),
                         [](const auto& info) { return std::string(info.param.name); });

// With TQSL not found, the data file is not read and setMyCall finds no location, so myCall reads
// back empty.
TEST(StationDataWithoutTQSL, IsNotRead) {
    ScratchFolder scratch;
    scratch.write("home/.tqsl/station_data", oneLocation("W1AW", "Home"));

    TQSLInterface tqsl(scratch.environment());
    tqsl.setMyCall(u"W1AW"_s);

    EXPECT_FALSE(tqsl.tqslInstalled());
    EXPECT_EQ(tqsl.allStationLocations(), QStringList());
    EXPECT_EQ(tqsl.myCall(), QString());
    EXPECT_EQ(tqsl.myStationLocations(), QStringList());
}

// --- Selecting the locations of a call -------------------------------------------------------

const char* const selectionData = "<StationDataFile>"
                                  "<StationData name=\"Home\"><CALL>W1AW</CALL></StationData>"
                                  "<StationData name=\"Lower\"><CALL>w1aw</CALL></StationData>"
                                  "<StationData name=\"Rig=2\"><CALL>K1ABC</CALL></StationData>"
                                  "<StationData name=\"Field\"><CALL>W1AW</CALL></StationData>"
                                  "<StationData name=\"Portable\"><CALL>W1AW/P</CALL></StationData>"
                                  "</StationDataFile>";

// The selection data is written before the interface is constructed, hence the optional and
// emplace. The size check makes a reading fault fail here rather than in every selection row.
class SelectionFixture : public testing::Test {
protected:
    void SetUp() override {
        const TQSLEnvironment environment = m_scratch.installed();
        m_scratch.write("home/.tqsl/station_data", selectionData);
        m_tqsl.emplace(environment);
        ASSERT_EQ(m_tqsl->allStationLocations().size(), 5);
    }

    ScratchFolder m_scratch;
    std::optional<TQSLInterface> m_tqsl;
};

struct SelectCase {
    const char* name;
    QString value;
    QString myCall;
    QStringList locations;
};

class SetMyCall : public SelectionFixture, public testing::WithParamInterface<SelectCase> {};

TEST_P(SetMyCall, SelectsTheLocationsOfTheCall) {
    m_tqsl->setMyCall(GetParam().value);

    EXPECT_EQ(m_tqsl->myCall(), GetParam().myCall);
    EXPECT_EQ(m_tqsl->myStationLocations(), GetParam().locations);
}

// setMyCall upper-cases the value, then needs an exact match with a stored call: w1aw/p becomes
// W1AW/P and selects Portable, while the stored lower-case entry never matches. A prefix or a
// value with a leading space matches nothing, and then myCall reads back empty. The stored entry
// K1ABC=Rig=2 yields the name Rig=2, split at the first equals sign.
const SelectCase selectCases[] = {
    {"TwoLocationsInFileOrder", u"W1AW"_s, u"W1AW"_s, {u"Home"_s, u"Field"_s}},
    // Lower case is upper-cased first; a location stored in lower case is never selected.
    {"LowerCaseValue", u"w1aw"_s, u"W1AW"_s, {u"Home"_s, u"Field"_s}},
    {"NameAfterTheFirstEqualsSign", u"K1ABC"_s, u"K1ABC"_s, {u"Rig=2"_s}},
    {"Portable", u"w1aw/p"_s, u"W1AW/P"_s, {u"Portable"_s}},
    {"UnknownCallReadsBackEmpty", u"N0CALL"_s, QString(), {}},
    {"PrefixIsNoMatch", u"W1A"_s, QString(), {}},
    {"SpacesAreNotTrimmed", u" W1AW"_s, QString(), {}},
    {"Empty", QString(), QString(), {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, SetMyCall, testing::ValuesIn(selectCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Each setMyCall replaces the selection: an unknown call clears it. Setting the same call twice
// gives its two locations once, not four times.
TEST_F(SelectionFixture, ANewCallReplacesThePreviousSelection) {
    m_tqsl->setMyCall(u"W1AW"_s);
    m_tqsl->setMyCall(u"K1ABC"_s);
    EXPECT_EQ(m_tqsl->myStationLocations(), QStringList({u"Rig=2"_s}));

    m_tqsl->setMyCall(u"N0CALL"_s);
    EXPECT_EQ(m_tqsl->myCall(), QString());
    EXPECT_EQ(m_tqsl->myStationLocations(), QStringList());

    m_tqsl->setMyCall(u"W1AW"_s);
    m_tqsl->setMyCall(u"W1AW"_s);
    EXPECT_EQ(m_tqsl->myStationLocations(), QStringList({u"Home"_s, u"Field"_s}));
}

} // namespace

#endif
