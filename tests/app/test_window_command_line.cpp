// The window's command line: what it asks for, which file it opens and what it refuses.

#include "app/WindowCommandLine.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using Action = WindowCommandLine::Action;

namespace {

// One named case of parseWindowCommandLine: the arguments given, and the action, file and error
// expected.
struct CommandLineCase {
    const char* name;
    QStringList arguments; // after the program
    Action action;
    QString logFile; // relative names are relative to the current folder
    // The exact message expected; empty when the arguments are accepted.
    QString error;
};

class WindowCommandLineTest : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(WindowCommandLineTest, Parses) {
    const CommandLineCase& c = GetParam();
    // The program name is prepended, as it would be the first argument.
    const WindowCommandLine parsed =
        parseWindowCommandLine(QStringList{u"zelmora"_s} + c.arguments);
    EXPECT_EQ(parsed.action, c.action);
    // An expected file is made absolute against the current folder and cleaned; an empty one stays
    // empty.
    const QString expectedFile =
        c.logFile.isEmpty() ? QString() : QDir::current().absoluteFilePath(c.logFile);
    // Compared as std::string so that googletest prints both texts when they differ.
    EXPECT_EQ(parsed.logFile.toStdString(), QDir::cleanPath(expectedFile).toStdString());
    EXPECT_EQ(parsed.error.toStdString(), c.error.toStdString());
}

// Only the first file is taken, and "--" makes a dashed name a file. A later --version wins over
// an earlier file and drops it. An unknown option gives a UsageError with its quoted name and no
// file.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowCommandLineTest,
    ::testing::Values(
        CommandLineCase{"Nothing", {}, Action::Run, {}, {}},
        CommandLineCase{
            "RelativeFile", {u"logs/field-day.txt"_s}, Action::Run, u"logs/field-day.txt"_s, {}},
        CommandLineCase{
            "AbsoluteFile", {u"/srv/logs/a.txt"_s}, Action::Run, u"/srv/logs/a.txt"_s, {}},
        CommandLineCase{
            "SeveralFilesTheFirst", {u"a.txt"_s, u"b.txt"_s}, Action::Run, u"a.txt"_s, {}},
        CommandLineCase{
            "DashDashThenADashedName", {u"--"_s, u"--help"_s}, Action::Run, u"--help"_s, {}},
        CommandLineCase{"Help", {u"--help"_s}, Action::Help, {}, {}},
        CommandLineCase{"ShortHelp", {u"-h"_s}, Action::Help, {}, {}},
        CommandLineCase{"Version", {u"--version"_s}, Action::Version, {}, {}},
        CommandLineCase{"ShortVersion", {u"-v"_s}, Action::Version, {}, {}},
        CommandLineCase{"VersionAfterAFile", {u"a.txt"_s, u"--version"_s}, Action::Version, {}, {}},
        // Qt's own options are still in the list when help and version are decided.
        CommandLineCase{"VersionBesideQtOptions",
                        {u"-platform"_s, u"offscreen"_s, u"--version"_s},
                        Action::Version,
                        {},
                        {}},
        CommandLineCase{"UnknownOption",
                        {u"--bogus"_s, u"a.txt"_s},
                        Action::UsageError,
                        {},
                        u"unknown option \"--bogus\""_s}),
    [](const ::testing::TestParamInfo<CommandLineCase>& info) {
        // Used as the test name suffix, so each case name must be unique and made only of letters
        // and digits.
        return std::string(info.param.name);
    });

} // namespace
