// The window's settings in the store: a first start, every value written and read back, the
// values of earlier versions, the highlight colours and the Cabrillo address.

#include "QtPrinting.h"
#include "app/AppSettings.h"
#include "app/SettingsStore.h"

#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Each test gets its own temporary folder and INI file. Every helper opens a new QSettings on that
// path, and a handle writes its changes back when destroyed, so what one helper writes is seen by
// the next.
class AppSettingsTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path() const { return dir.filePath(u"settings.conf"_s); }
    std::unique_ptr<QSettings> file() const {
        return std::make_unique<QSettings>(path(), QSettings::IniFormat);
    }
    // Keys are written as given, with the full "ZEL 64bit/" prefix and as text, to stand for a
    // file left by an earlier version.
    void preset(std::initializer_list<std::pair<const char*, const char*>> values) const {
        auto settings = file();
        for (const auto& [key, value] : values)
            settings->setValue(QString::fromUtf8(key), QString::fromUtf8(value));
    }
    // The QSettings handle is handed to the store, which owns it for the length of this call.
    AppSettings read() const { return readAppSettings(SettingsStore(file())); }
    void write(const AppSettings& settings) const {
        SettingsStore store(file());
        writeAppSettings(store, settings);
        // An ASSERT in a helper ends only the helper, not the calling test.
        ASSERT_TRUE(store.sync()) << store.errorString().toStdString();
    }
    // Both open yet another handle, so they see exactly what write flushed to disk.
    QVariant raw(const QString& key) const { return file()->value(key); }
    bool has(const QString& key) const { return file()->contains(key); }
};

// For example, mainKey("FirstUse") gives "ZEL 64bit/FirstUse".
QString mainKey(const char* name) {
    return u"ZEL 64bit/"_s + QString::fromUtf8(name);
}

// Every value away from its first-start value.
AppSettings everythingChanged() {
    // realtimeLogging and contestLogging keep their defaults, because interpolate is set true
    // below; the real-time case is tested separately.
    AppSettings s;
    s.firstUse = false;
    s.editorPanelWidth = 512;
    s.gridPanelVisible = false;
    s.lastFileName = u"/home/op/logs/field day.txt"_s;
    s.lastLogFolder = u"/home/op/logs"_s;
    s.lastADIFFolder = u"/home/op/adif"_s;
    s.lastCabrilloFolder = u"/home/op/cabrillo"_s;
    s.lastSOTAFolder = u"/home/op/sota"_s;
    s.autoSave = true;
    s.loggingType = LoggingType::POTA;
    s.immediateLogUpdate = false;
    s.consecutiveSTX = true;
    s.interpolate = true;
    s.dateFolding = true;
    s.showModifications = true;
    s.fontName = u"DejaVu Sans Mono"_s;
    s.fontSize = 14;
    s.eQSLPassword = u"eqsl pass"_s;
    s.eQSLSavePassword = true;
    s.gmaPassword = u"gma pass"_s;
    s.gmaUser = u"DL1ABC"_s;
    // The call colour and style are changed and the grid style is cleared, so the highlight
    // entries differ from the built-in look.
    LogHighlighter highlighter;
    highlighter.callAttribute().foreground = QColor(0x12, 0x34, 0x56);
    highlighter.callAttribute().style = {false, true, true};
    highlighter.gridAttribute().style = {};
    collectHighlightSettings(highlighter, s);
    s.cabrillo.Contest = u"CQ-WW-CW"_s;
    s.cabrillo.Callsign = u"1X0ZZ"_s;
    s.cabrillo.CategoryOperator = u"SINGLE-OP"_s;
    s.cabrillo.CategoryTransmitter = u"ONE"_s;
    s.cabrillo.CategoryAssisted = u"NON-ASSISTED"_s;
    s.cabrillo.CategoryBand = u"20M"_s;
    s.cabrillo.CategoryPower = u"LOW"_s;
    s.cabrillo.CategoryMode = u"CW"_s;
    s.cabrillo.CategoryStation = u"FIXED"_s;
    s.cabrillo.Club = u"Radio Club"_s;
    s.cabrillo.Filepath = u"/home/op/contest"_s;
    s.cabrillo.Name = u"Jörg Müller"_s;
    s.cabrillo.Address = {u"Hauptstraße 1"_s, u"12345 Stadt"_s};
    return s;
}

void expectSame(const AppSettings& a, const AppSettings& b) {
    EXPECT_EQ(a.firstUse, b.firstUse);
    EXPECT_EQ(a.editorPanelWidth, b.editorPanelWidth);
    EXPECT_EQ(a.gridPanelVisible, b.gridPanelVisible);
    EXPECT_EQ(a.lastFileName, b.lastFileName);
    EXPECT_EQ(a.lastLogFolder, b.lastLogFolder);
    EXPECT_EQ(a.lastADIFFolder, b.lastADIFFolder);
    EXPECT_EQ(a.lastCabrilloFolder, b.lastCabrilloFolder);
    EXPECT_EQ(a.lastSOTAFolder, b.lastSOTAFolder);
    EXPECT_EQ(a.autoSave, b.autoSave);
    EXPECT_EQ(a.loggingType, b.loggingType);
    EXPECT_EQ(a.realtimeLogging, b.realtimeLogging);
    EXPECT_EQ(a.immediateLogUpdate, b.immediateLogUpdate);
    EXPECT_EQ(a.consecutiveSTX, b.consecutiveSTX);
    EXPECT_EQ(a.interpolate, b.interpolate);
    EXPECT_EQ(a.dateFolding, b.dateFolding);
    EXPECT_EQ(a.showModifications, b.showModifications);
    EXPECT_EQ(a.fontName, b.fontName);
    EXPECT_EQ(a.fontSize, b.fontSize);
    EXPECT_EQ(a.eQSLPassword, b.eQSLPassword);
    EXPECT_EQ(a.eQSLSavePassword, b.eQSLSavePassword);
    EXPECT_EQ(a.gmaPassword, b.gmaPassword);
    EXPECT_EQ(a.gmaUser, b.gmaUser);
    // Highlight entries are matched by element name from highlightElements, so the two maps are
    // compared in the same order.
    for (const HighlightElement& element : highlightElements())
        EXPECT_TRUE(a.highlight.value(element.name) == b.highlight.value(element.name))
            << element.name.toStdString();
    EXPECT_EQ(a.cabrillo.Contest, b.cabrillo.Contest);
    EXPECT_EQ(a.cabrillo.Callsign, b.cabrillo.Callsign);
    EXPECT_EQ(a.cabrillo.CategoryOperator, b.cabrillo.CategoryOperator);
    EXPECT_EQ(a.cabrillo.CategoryTransmitter, b.cabrillo.CategoryTransmitter);
    EXPECT_EQ(a.cabrillo.CategoryAssisted, b.cabrillo.CategoryAssisted);
    EXPECT_EQ(a.cabrillo.CategoryBand, b.cabrillo.CategoryBand);
    EXPECT_EQ(a.cabrillo.CategoryPower, b.cabrillo.CategoryPower);
    EXPECT_EQ(a.cabrillo.CategoryMode, b.cabrillo.CategoryMode);
    EXPECT_EQ(a.cabrillo.CategoryStation, b.cabrillo.CategoryStation);
    EXPECT_EQ(a.cabrillo.Club, b.cabrillo.Club);
    EXPECT_EQ(a.cabrillo.Filepath, b.cabrillo.Filepath);
    EXPECT_EQ(a.cabrillo.Name, b.cabrillo.Name);
    EXPECT_EQ(a.cabrillo.Address, b.cabrillo.Address);
}

// --- first start and round trip ------------------------------------------------------------------

TEST_F(AppSettingsTest, AFirstStartReadsTheDefaults) {
    // Reading an empty file must give the struct's own defaults; expectSame at the end ties the
    // two together.
    const AppSettings s = read();
    EXPECT_TRUE(s.firstUse);
    EXPECT_EQ(s.editorPanelWidth, 385);
    EXPECT_TRUE(s.gridPanelVisible);
    EXPECT_TRUE(s.lastFileName.isEmpty());
    EXPECT_FALSE(s.autoSave);
    EXPECT_EQ(s.contestLogging, std::nullopt);
    EXPECT_EQ(s.loggingType, LoggingType::Regular);
    EXPECT_FALSE(s.realtimeLogging);
    EXPECT_TRUE(s.immediateLogUpdate);
    EXPECT_FALSE(s.consecutiveSTX);
    EXPECT_FALSE(s.interpolate);
    EXPECT_FALSE(s.dateFolding);
    EXPECT_FALSE(s.showModifications);
    EXPECT_EQ(s.fontName, u"Courier New"_s);
    EXPECT_EQ(s.fontSize, 10);
    EXPECT_TRUE(s.eQSLPassword.isEmpty());
    EXPECT_FALSE(s.eQSLSavePassword);
    // The 14 entries match the 14 section names checked in WritesTheStoredFormsAndNames, and none
    // is marked present before anything is stored.
    EXPECT_EQ(s.highlight.size(), 14);
    for (const HighlightElementSetting& element : s.highlight)
        EXPECT_FALSE(element.present);
    EXPECT_TRUE(s.cabrillo.Contest.isEmpty());
    EXPECT_TRUE(s.cabrillo.Address.isEmpty());
    expectSame(s, AppSettings());
}

TEST_F(AppSettingsTest, EveryValueComesBackAsWritten) {
    const AppSettings written = everythingChanged();
    write(written);
    expectSame(read(), written);
}

TEST_F(AppSettingsTest, RealTimeModeComesBackWithoutInterpolation) {
    AppSettings written = everythingChanged();
    // With interpolate false the pair survives the round trip; with it true, reading would clear
    // it (see RealTimeModeIgnoresAStoredInterpolation).
    written.realtimeLogging = true;
    written.interpolate = false;
    write(written);
    expectSame(read(), written);
}

TEST_F(AppSettingsTest, WritesTheStoredFormsAndNames) {
    AppSettings s;
    // Filling the highlight from a default highlighter makes every element's section get written.
    collectHighlightSettings(LogHighlighter(), s);
    write(s);
    // An INI file holds text, so booleans come back as "1" or "0" and numbers as decimal strings.
    EXPECT_EQ(raw(mainKey("FirstUse")), QVariant(u"1"_s));
    EXPECT_EQ(raw(mainKey("GridPanelVisible")), QVariant(u"1"_s));
    EXPECT_EQ(raw(mainKey("AutoSave")), QVariant(u"0"_s));
    EXPECT_EQ(raw(mainKey("EditorPanelWidth")), QVariant(u"385"_s));
    EXPECT_EQ(raw(mainKey("LoggingType")), QVariant(u"0"_s));
    EXPECT_EQ(raw(mainKey("Memo/FontName")), QVariant(u"Courier New"_s));
    EXPECT_EQ(raw(mainKey("Memo/FontSize")), QVariant(u"10"_s));
    // Colours with red in the lowest byte: Band is red, Date blue.
    EXPECT_EQ(raw(mainKey("Syntax Highlight/Band/Foreground")), QVariant(u"255"_s));
    // With red in the lowest byte, blue (0,0,255) is 255 shifted 16 bits: 255 × 65536 = 16711680.
    EXPECT_EQ(raw(mainKey("Syntax Highlight/Date/Foreground")), QVariant(u"16711680"_s));
    EXPECT_EQ(raw(mainKey("Syntax Highlight/Band/fsBold")), QVariant(u"1"_s));
    EXPECT_EQ(raw(mainKey("Syntax Highlight/Band/fsItalic")), QVariant(u"0"_s));
    EXPECT_EQ(raw(mainKey("Syntax Highlight/QSLMessage/fsItalic")), QVariant(u"1"_s));
    // Every element has its section once the settings are written.
    for (const char* name :
         {"Header", "Remarks", "Date", "Time", "Call", "Band", "Frequency", "Mode", "Comment",
          "Name", "Grid", "QSLMessage", "Identifier", "Reference"})
        EXPECT_TRUE(has(mainKey("Syntax Highlight/") + QString::fromUtf8(name) + u"/fsUnderline"_s))
            << name;
    // Cabrillo keys are written even when their values are empty, as in a default AppSettings.
    for (const char* name : {"Contest", "Callsign", "CategoryOperator", "CategoryTransmitter",
                             "CategoryAssisted", "CategoryBand", "CategoryPower", "CategoryMode",
                             "CategoryStation", "Club", "Filepath", "Name"})
        EXPECT_TRUE(has(mainKey("Cabrillo/") + QString::fromUtf8(name))) << name;
}

// --- values of earlier versions ------------------------------------------------------------------

struct LoggingTypeCase {
    // nullptr means the key is absent, which differs from storing an empty string.
    const char* contestLogging; // nullptr: not stored
    const char* loggingType;    // nullptr: not stored
    LoggingType expected;
};

class StoredLoggingTypeTest : public AppSettingsTest,
                              public ::testing::WithParamInterface<LoggingTypeCase> {};

TEST_P(StoredLoggingTypeTest, ReadsTheLoggingType) {
    const LoggingTypeCase& c = GetParam();
    auto settings = file();
    if (c.contestLogging)
        settings->setValue(mainKey("ContestLogging"), QString::fromUtf8(c.contestLogging));
    if (c.loggingType)
        settings->setValue(mainKey("LoggingType"), QString::fromUtf8(c.loggingType));
    // Resetting the handle flushes the file before read opens its own.
    settings.reset();
    EXPECT_EQ(read().loggingType, c.expected);
}

// A ContestLogging of "1" wins over any LoggingType, "0" defers to it, and values out of range or
// not a number give Regular.
INSTANTIATE_TEST_SUITE_P(Stores, StoredLoggingTypeTest,
                         ::testing::Values(LoggingTypeCase{nullptr, nullptr, LoggingType::Regular},
                                           LoggingTypeCase{nullptr, "3", LoggingType::SOTA},
                                           LoggingTypeCase{nullptr, "6", LoggingType::POTA},
                                           LoggingTypeCase{"1", nullptr, LoggingType::Contest},
                                           LoggingTypeCase{"1", "3", LoggingType::Contest},
                                           LoggingTypeCase{"0", "3", LoggingType::SOTA},
                                           // no such type: regular logging
                                           LoggingTypeCase{nullptr, "7", LoggingType::Regular},
                                           LoggingTypeCase{nullptr, "-1", LoggingType::Regular},
                                           LoggingTypeCase{nullptr, "SOTA", LoggingType::Regular}));

TEST_F(AppSettingsTest, AnEarlierVersionsContestSwitchIsReplacedByTheLoggingType) {
    // Besides ContestLogging, four keys not read into AppSettings are preset to show that a write
    // drops them too.
    preset({{"ZEL 64bit/ContestLogging", "1"},
            {"ZEL 64bit/Callsign", "1X0ZZ"},
            {"ZEL 64bit/Operator", "OP"},
            {"ZEL 64bit/MySigInfo", "DLFF-0001"},
            {"ZEL 64bit/SOTAMySummit", "DL/AM-001"}});
    const AppSettings s = read();
    EXPECT_EQ(s.contestLogging, std::optional<bool>(true));
    EXPECT_EQ(s.loggingType, LoggingType::Contest);

    // Writing stores LoggingType "1" for Contest and removes every old key. A later read then
    // reports no contest switch, so the migration happens once.
    write(s);
    for (const char* old : {"ContestLogging", "Callsign", "Operator", "MySigInfo", "SOTAMySummit"})
        EXPECT_FALSE(has(mainKey(old))) << old;
    EXPECT_EQ(raw(mainKey("LoggingType")), QVariant(u"1"_s));
    EXPECT_EQ(read().contestLogging, std::nullopt);
}

TEST_F(AppSettingsTest, RealTimeModeIgnoresAStoredInterpolation) {
    // In real-time mode reading forces interpolate off, and the following write stores that "0"
    // over the stored "1".
    preset({{"ZEL 64bit/RealtimeLogging", "1"}, {"ZEL 64bit/Interpolate", "1"}});
    const AppSettings s = read();
    EXPECT_TRUE(s.realtimeLogging);
    EXPECT_FALSE(s.interpolate);
    write(s);
    EXPECT_EQ(raw(mainKey("Interpolate")), QVariant(u"0"_s));
}

TEST_F(AppSettingsTest, OffLineModeReadsTheStoredInterpolation) {
    preset({{"ZEL 64bit/RealtimeLogging", "0"}, {"ZEL 64bit/Interpolate", "1"}});
    EXPECT_TRUE(read().interpolate);
}

// When the password is not to be kept, its key holds an empty string rather than the password.
TEST_F(AppSettingsTest, AnEQSLPasswordNotToBeKeptIsWrittenEmpty) {
    AppSettings s;
    s.eQSLPassword = u"secret"_s;
    s.eQSLSavePassword = false;
    write(s);
    EXPECT_EQ(raw(mainKey("eQSL/Pwd")), QVariant(QString()));
    EXPECT_EQ(raw(mainKey("eQSL/SavePwd")), QVariant(u"0"_s));
}

TEST_F(AppSettingsTest, NumbersStoredAsTextAreRead) {
    // An unreadable number falls back to its default: "twelve" gives font size 10. Booleans are
    // read as numbers, so "yes" is false and "2" true.
    preset({{"ZEL 64bit/EditorPanelWidth", "420"},
            {"ZEL 64bit/Memo/FontSize", "twelve"},
            {"ZEL 64bit/AutoSave", "yes"},
            {"ZEL 64bit/DateFolding", "2"}});
    const AppSettings s = read();
    EXPECT_EQ(s.editorPanelWidth, 420);
    EXPECT_EQ(s.fontSize, 10);
    EXPECT_FALSE(s.autoSave);
    EXPECT_TRUE(s.dateFolding);
}

// --- highlight elements
// ----------------------------------------------------------------------------

TEST_F(AppSettingsTest, StoredElementsColourTheHighlighterAndTheirInvalidCounterparts) {
    // Call has a section with only fsItalic, so its style becomes {false, true, false}: the flags
    // read bold, italic, underline, and absent ones are off. 32768 is 128 × 256, green in the
    // middle byte.
    preset({{"ZEL 64bit/Syntax Highlight/Call/Foreground", "16711680"}, // blue
            {"ZEL 64bit/Syntax Highlight/Call/fsItalic", "1"},
            // no colour stored, or none readable: the colour stays, the style is replaced
            {"ZEL 64bit/Syntax Highlight/Date/fsUnderline", "1"},
            {"ZEL 64bit/Syntax Highlight/Time/Foreground", "blue"},
            {"ZEL 64bit/Syntax Highlight/Header/Foreground", "32768"}}); // green
    LogHighlighter highlighter;
    const LogHighlighter builtIn;
    // The stored entries replace parts of a fresh highlighter, which is then compared with an
    // untouched built-in one.
    applyHighlightSettings(read(), highlighter);

    EXPECT_EQ(highlighter.callAttribute().foreground, QColor(0, 0, 255));
    EXPECT_EQ(highlighter.callAttribute().style, (FontStyles{false, true, false}));
    EXPECT_EQ(highlighter.dateAttribute().foreground,
              builtIn.attribute(LogHighlighter::AttributeIndex::Date).foreground);
    EXPECT_EQ(highlighter.dateAttribute().style, (FontStyles{false, false, true}));
    EXPECT_EQ(highlighter.timeAttribute().foreground,
              builtIn.attribute(LogHighlighter::AttributeIndex::Time).foreground);
    EXPECT_EQ(highlighter.headerAttribute().foreground, QColor(0, 128, 0));
    EXPECT_EQ(highlighter.headerAttribute().style, FontStyles{});

    // Elements without a section keep their built-in look.
    for (LogHighlighter::AttributeIndex i :
         {LogHighlighter::AttributeIndex::Band, LogHighlighter::AttributeIndex::Grid,
          LogHighlighter::AttributeIndex::Remarks, LogHighlighter::AttributeIndex::QSLMessage}) {
        // These four elements have no keys at all, so colour and style match the built-in
        // highlighter.
        EXPECT_EQ(highlighter.attribute(i).foreground, builtIn.attribute(i).foreground)
            << toUnderlying(i);
        EXPECT_EQ(highlighter.attribute(i).style, builtIn.attribute(i).style) << toUnderlying(i);
    }

    // The invalid attributes follow Call, Date, Header and Time and keep their background.
    const std::pair<LogHighlighter::AttributeIndex, LogHighlighter::AttributeIndex> invalidOf[] = {
        {LogHighlighter::AttributeIndex::InvalidCall, LogHighlighter::AttributeIndex::Call},
        {LogHighlighter::AttributeIndex::InvalidDate, LogHighlighter::AttributeIndex::Date},
        {LogHighlighter::AttributeIndex::InvalidHeader, LogHighlighter::AttributeIndex::Header},
        {LogHighlighter::AttributeIndex::InvalidTime, LogHighlighter::AttributeIndex::Time}};
    // After applying, each invalid attribute copies its valid partner's foreground and style but
    // keeps its own built-in background.
    for (const auto& [invalid, valid] : invalidOf) {
        EXPECT_EQ(highlighter.attribute(invalid).foreground,
                  highlighter.attribute(valid).foreground);
        EXPECT_EQ(highlighter.attribute(invalid).style, highlighter.attribute(valid).style);
        EXPECT_EQ(highlighter.attribute(invalid).background, builtIn.attribute(invalid).background);
    }
}

TEST_F(AppSettingsTest, ElementsAreStoredUnderTheirOwnSectionNames) {
    LogHighlighter highlighter;
    highlighter.gridAttribute().foreground = QColor(1, 2, 3);
    highlighter.remarksAttribute().foreground = QColor(4, 5, 6);
    highlighter.qslMessageAttribute().foreground = QColor(7, 8, 9);
    highlighter.identifierAttribute().foreground = QColor(10, 11, 12);
    {
        SettingsStore store(file());
        for (const HighlightElement& element : highlightElements())
            writeHighlightAttribute(store, element.name, highlighter.attribute(element.attribute));
        ASSERT_TRUE(store.sync());
    }
    // Red in the lowest byte: QColor(1,2,3) gives 1 + 2×256 + 3×65536 = 197121, and QColor(4,5,6)
    // gives 4 + 1280 + 393216 = 394500.
    EXPECT_EQ(raw(mainKey("Syntax Highlight/Grid/Foreground")), QVariant(u"197121"_s));
    EXPECT_EQ(raw(mainKey("Syntax Highlight/Remarks/Foreground")), QVariant(u"394500"_s));
    EXPECT_EQ(raw(mainKey("Syntax Highlight/QSLMessage/Foreground")), QVariant(u"591879"_s));
    EXPECT_EQ(raw(mainKey("Syntax Highlight/Identifier/Foreground")), QVariant(u"789258"_s));

    // Reading starts from the built-in grid attribute and takes the foreground from the store.
    HighlighterAttributes grid = LogHighlighter().gridAttribute();
    readHighlightAttribute(SettingsStore(file()), u"Grid"_s, grid);
    EXPECT_EQ(grid.foreground, QColor(1, 2, 3));
}

struct ColorCase {
    int stored;
    QColor color;
};

// A plain parameterized test with no fixture, because the conversions touch no file.
class StoredColorTest : public ::testing::TestWithParam<ColorCase> {};

TEST_P(StoredColorTest, ConvertsBothWays) {
    const ColorCase& c = GetParam();
    EXPECT_EQ(colorFromStoredInteger(c.stored), c.color);
    // Invalid colours are only checked one way, because the two different stored values for them
    // cannot both map back.
    if (c.color.isValid()) {
        EXPECT_EQ(colorToStoredInteger(c.color), c.stored);
    }
}

// For example, 0x0066FF reads as red FF, green 66, blue 00, that is QColor(255, 102, 0). The last
// two cases both read as an invalid QColor.
INSTANTIATE_TEST_SUITE_P(Colors, StoredColorTest,
                         ::testing::Values(ColorCase{0x0000FF, QColor(255, 0, 0)},
                                           ColorCase{0x00FF00, QColor(0, 255, 0)},
                                           ColorCase{0xFF0000, QColor(0, 0, 255)},
                                           ColorCase{0x0066FF, QColor(255, 102, 0)},
                                           ColorCase{0, QColor(0, 0, 0)},
                                           // the platform's own colours: the editor's
                                           ColorCase{int(0xFF000008), QColor()},
                                           ColorCase{0x20000000, QColor()}));

TEST(StoredColor, TheEditorsOwnColourIsWrittenAsTheDefaultColour) {
    // Of the two stored values that read as invalid, an invalid colour is written as 0x20000000.
    EXPECT_EQ(colorToStoredInteger(QColor()), 0x20000000);
}

// --- Cabrillo
// ---------------------------------------------------------------------------------------

TEST_F(AppSettingsTest, ReadsTheFirstFourAddressLinesThatAreNotEmpty) {
    // Only keys Address0 to Address3 are read and empty ones are dropped. Address1 is skipped and
    // Address4 is never looked at, so three lines come back.
    preset({{"ZEL 64bit/Cabrillo/Address/Address0", "Line A"},
            {"ZEL 64bit/Cabrillo/Address/Address1", ""},
            {"ZEL 64bit/Cabrillo/Address/Address2", "Line C"},
            {"ZEL 64bit/Cabrillo/Address/Address3", "Line D"},
            {"ZEL 64bit/Cabrillo/Address/Address4", "Line E"}});
    EXPECT_EQ(read().cabrillo.Address, (QStringList{u"Line A"_s, u"Line C"_s, u"Line D"_s}));
}

TEST_F(AppSettingsTest, AShorterAddressRemovesTheLinesBeyondIt) {
    // The four old lines must not survive a write of one line.
    preset({{"ZEL 64bit/Cabrillo/Address/Address0", "Old 0"},
            {"ZEL 64bit/Cabrillo/Address/Address1", "Old 1"},
            {"ZEL 64bit/Cabrillo/Address/Address2", "Old 2"},
            {"ZEL 64bit/Cabrillo/Address/Address3", "Old 3"}});
    AppSettings s;
    s.cabrillo.Address = {u"New 0"_s};
    write(s);
    EXPECT_EQ(raw(mainKey("Cabrillo/Address/Address0")), QVariant(u"New 0"_s));
    for (const char* gone : {"Address1", "Address2", "Address3"})
        EXPECT_FALSE(has(mainKey("Cabrillo/Address/") + QString::fromUtf8(gone))) << gone;
    EXPECT_EQ(read().cabrillo.Address, QStringList{u"New 0"_s});
}

TEST_F(AppSettingsTest, ALongAddressIsWrittenWholeAndReadToItsFourthLine) {
    AppSettings s;
    s.cabrillo.Address = {u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s};
    write(s);
    // Writing keeps all five lines, Address0 to Address4. Reading stops at Address3, as in the
    // earlier address test.
    EXPECT_EQ(raw(mainKey("Cabrillo/Address/Address4")), QVariant(u"5"_s));
    EXPECT_EQ(read().cabrillo.Address, (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s}));
}

TEST_F(AppSettingsTest, AnEmptyCabrilloFolderBecomesTheLastCabrilloFolder) {
    // With no Cabrillo/Filepath stored, the Cabrillo path falls back to LastCabrilloFolder.
    preset({{"ZEL 64bit/LastCabrilloFolder", "/home/op/cab"}});
    EXPECT_EQ(read().cabrillo.Filepath, u"/home/op/cab"_s);
    // The second preset adds to the same file, so LastCabrilloFolder is still present and a stored
    // Filepath wins over it.
    preset({{"ZEL 64bit/Cabrillo/Filepath", "/home/op/contests"}});
    EXPECT_EQ(read().cabrillo.Filepath, u"/home/op/contests"_s);
}

} // namespace
