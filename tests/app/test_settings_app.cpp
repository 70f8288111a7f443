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

class AppSettingsTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path() const { return dir.filePath(u"settings.conf"_s); }
    std::unique_ptr<QSettings> file() const {
        return std::make_unique<QSettings>(path(), QSettings::IniFormat);
    }
    void preset(std::initializer_list<std::pair<const char*, const char*>> values) const {
        auto settings = file();
        for (const auto& [key, value] : values)
            settings->setValue(QString::fromUtf8(key), QString::fromUtf8(value));
    }
    AppSettings read() const { return ReadAppSettings(SettingsStore(file())); }
    void write(const AppSettings& settings) const {
        SettingsStore store(file());
        WriteAppSettings(store, settings);
        ASSERT_TRUE(store.sync()) << store.errorString().toStdString();
    }
    QVariant raw(const QString& key) const { return file()->value(key); }
    bool has(const QString& key) const { return file()->contains(key); }
};

QString mainKey(const char* name) {
    return u"ZEL 64bit/"_s + QString::fromUtf8(name);
}

// Every value away from its first-start value.
AppSettings everythingChanged() {
    AppSettings s;
    s.FirstUse = false;
    s.EditorPanelWidth = 512;
    s.GridPanelVisible = false;
    s.LastFileName = u"/home/op/logs/field day.txt"_s;
    s.LastLogFolder = u"/home/op/logs"_s;
    s.LastADIFFolder = u"/home/op/adif"_s;
    s.LastCabrilloFolder = u"/home/op/cabrillo"_s;
    s.LastSOTAFolder = u"/home/op/sota"_s;
    s.AutoSave = true;
    s.loggingType = LoggingType::POTA;
    s.ImmediateLogUpdate = false;
    s.ConsecutiveSTX = true;
    s.Interpolate = true;
    s.DateFolding = true;
    s.ShowModifications = true;
    s.FontName = u"DejaVu Sans Mono"_s;
    s.FontSize = 14;
    s.eQSLPassword = u"eqsl pass"_s;
    s.eQSLSavePassword = true;
    s.GMAPassword = u"gma pass"_s;
    s.GMAUser = u"DL1ABC"_s;
    LogHighlighter highlighter;
    highlighter.callAttribute().foreground = QColor(0x12, 0x34, 0x56);
    highlighter.callAttribute().style = {false, true, true};
    highlighter.gridAttribute().style = {};
    collectHighlightSettings(highlighter, s);
    s.Cabrillo.Contest = u"CQ-WW-CW"_s;
    s.Cabrillo.Callsign = u"1X0ZZ"_s;
    s.Cabrillo.CategoryOperator = u"SINGLE-OP"_s;
    s.Cabrillo.CategoryTransmitter = u"ONE"_s;
    s.Cabrillo.CategoryAssisted = u"NON-ASSISTED"_s;
    s.Cabrillo.CategoryBand = u"20M"_s;
    s.Cabrillo.CategoryPower = u"LOW"_s;
    s.Cabrillo.CategoryMode = u"CW"_s;
    s.Cabrillo.CategoryStation = u"FIXED"_s;
    s.Cabrillo.Club = u"Radio Club"_s;
    s.Cabrillo.Filepath = u"/home/op/contest"_s;
    s.Cabrillo.Name = u"Jörg Müller"_s;
    s.Cabrillo.Address = {u"Hauptstraße 1"_s, u"12345 Stadt"_s};
    return s;
}

void expectSame(const AppSettings& a, const AppSettings& b) {
    EXPECT_EQ(a.FirstUse, b.FirstUse);
    EXPECT_EQ(a.EditorPanelWidth, b.EditorPanelWidth);
    EXPECT_EQ(a.GridPanelVisible, b.GridPanelVisible);
    EXPECT_EQ(a.LastFileName, b.LastFileName);
    EXPECT_EQ(a.LastLogFolder, b.LastLogFolder);
    EXPECT_EQ(a.LastADIFFolder, b.LastADIFFolder);
    EXPECT_EQ(a.LastCabrilloFolder, b.LastCabrilloFolder);
    EXPECT_EQ(a.LastSOTAFolder, b.LastSOTAFolder);
    EXPECT_EQ(a.AutoSave, b.AutoSave);
    EXPECT_EQ(a.loggingType, b.loggingType);
    EXPECT_EQ(a.RealtimeLogging, b.RealtimeLogging);
    EXPECT_EQ(a.ImmediateLogUpdate, b.ImmediateLogUpdate);
    EXPECT_EQ(a.ConsecutiveSTX, b.ConsecutiveSTX);
    EXPECT_EQ(a.Interpolate, b.Interpolate);
    EXPECT_EQ(a.DateFolding, b.DateFolding);
    EXPECT_EQ(a.ShowModifications, b.ShowModifications);
    EXPECT_EQ(a.FontName, b.FontName);
    EXPECT_EQ(a.FontSize, b.FontSize);
    EXPECT_EQ(a.eQSLPassword, b.eQSLPassword);
    EXPECT_EQ(a.eQSLSavePassword, b.eQSLSavePassword);
    EXPECT_EQ(a.GMAPassword, b.GMAPassword);
    EXPECT_EQ(a.GMAUser, b.GMAUser);
    for (const HighlightElement& element : highlightElements())
        EXPECT_TRUE(a.Highlight.value(element.name) == b.Highlight.value(element.name))
            << element.name.toStdString();
    EXPECT_EQ(a.Cabrillo.Contest, b.Cabrillo.Contest);
    EXPECT_EQ(a.Cabrillo.Callsign, b.Cabrillo.Callsign);
    EXPECT_EQ(a.Cabrillo.CategoryOperator, b.Cabrillo.CategoryOperator);
    EXPECT_EQ(a.Cabrillo.CategoryTransmitter, b.Cabrillo.CategoryTransmitter);
    EXPECT_EQ(a.Cabrillo.CategoryAssisted, b.Cabrillo.CategoryAssisted);
    EXPECT_EQ(a.Cabrillo.CategoryBand, b.Cabrillo.CategoryBand);
    EXPECT_EQ(a.Cabrillo.CategoryPower, b.Cabrillo.CategoryPower);
    EXPECT_EQ(a.Cabrillo.CategoryMode, b.Cabrillo.CategoryMode);
    EXPECT_EQ(a.Cabrillo.CategoryStation, b.Cabrillo.CategoryStation);
    EXPECT_EQ(a.Cabrillo.Club, b.Cabrillo.Club);
    EXPECT_EQ(a.Cabrillo.Filepath, b.Cabrillo.Filepath);
    EXPECT_EQ(a.Cabrillo.Name, b.Cabrillo.Name);
    EXPECT_EQ(a.Cabrillo.Address, b.Cabrillo.Address);
}

// --- first start and round trip ------------------------------------------------------------------

TEST_F(AppSettingsTest, AFirstStartReadsTheDefaults) {
    const AppSettings s = read();
    EXPECT_TRUE(s.FirstUse);
    EXPECT_EQ(s.EditorPanelWidth, 385);
    EXPECT_TRUE(s.GridPanelVisible);
    EXPECT_TRUE(s.LastFileName.isEmpty());
    EXPECT_FALSE(s.AutoSave);
    EXPECT_EQ(s.ContestLogging, std::nullopt);
    EXPECT_EQ(s.loggingType, LoggingType::Regular);
    EXPECT_FALSE(s.RealtimeLogging);
    EXPECT_TRUE(s.ImmediateLogUpdate);
    EXPECT_FALSE(s.ConsecutiveSTX);
    EXPECT_FALSE(s.Interpolate);
    EXPECT_FALSE(s.DateFolding);
    EXPECT_FALSE(s.ShowModifications);
    EXPECT_EQ(s.FontName, u"Courier New"_s);
    EXPECT_EQ(s.FontSize, 10);
    EXPECT_TRUE(s.eQSLPassword.isEmpty());
    EXPECT_FALSE(s.eQSLSavePassword);
    EXPECT_EQ(s.Highlight.size(), 14);
    for (const HighlightElementSetting& element : s.Highlight)
        EXPECT_FALSE(element.present);
    EXPECT_TRUE(s.Cabrillo.Contest.isEmpty());
    EXPECT_TRUE(s.Cabrillo.Address.isEmpty());
    expectSame(s, AppSettings());
}

TEST_F(AppSettingsTest, EveryValueComesBackAsWritten) {
    const AppSettings written = everythingChanged();
    write(written);
    expectSame(read(), written);
}

TEST_F(AppSettingsTest, RealTimeModeComesBackWithoutInterpolation) {
    AppSettings written = everythingChanged();
    written.RealtimeLogging = true;
    written.Interpolate = false;
    write(written);
    expectSame(read(), written);
}

TEST_F(AppSettingsTest, WritesTheStoredFormsAndNames) {
    AppSettings s;
    collectHighlightSettings(LogHighlighter(), s);
    write(s);
    EXPECT_EQ(raw(mainKey("FirstUse")), QVariant(u"1"_s));
    EXPECT_EQ(raw(mainKey("GridPanelVisible")), QVariant(u"1"_s));
    EXPECT_EQ(raw(mainKey("AutoSave")), QVariant(u"0"_s));
    EXPECT_EQ(raw(mainKey("EditorPanelWidth")), QVariant(u"385"_s));
    EXPECT_EQ(raw(mainKey("LoggingType")), QVariant(u"0"_s));
    EXPECT_EQ(raw(mainKey("Memo/FontName")), QVariant(u"Courier New"_s));
    EXPECT_EQ(raw(mainKey("Memo/FontSize")), QVariant(u"10"_s));
    // Colours with red in the lowest byte: Band is red, Date blue.
    EXPECT_EQ(raw(mainKey("Syntax Highlight/Band/Foreground")), QVariant(u"255"_s));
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
    for (const char* name : {"Contest", "Callsign", "CategoryOperator", "CategoryTransmitter",
                             "CategoryAssisted", "CategoryBand", "CategoryPower", "CategoryMode",
                             "CategoryStation", "Club", "Filepath", "Name"})
        EXPECT_TRUE(has(mainKey("Cabrillo/") + QString::fromUtf8(name))) << name;
}

// --- values of earlier versions ------------------------------------------------------------------

struct LoggingTypeCase {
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
    settings.reset();
    EXPECT_EQ(read().loggingType, c.expected);
}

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
    preset({{"ZEL 64bit/ContestLogging", "1"},
            {"ZEL 64bit/Callsign", "1X0ZZ"},
            {"ZEL 64bit/Operator", "OP"},
            {"ZEL 64bit/MySigInfo", "DLFF-0001"},
            {"ZEL 64bit/SOTAMySummit", "DL/AM-001"}});
    const AppSettings s = read();
    EXPECT_EQ(s.ContestLogging, std::optional<bool>(true));
    EXPECT_EQ(s.loggingType, LoggingType::Contest);

    write(s);
    for (const char* old : {"ContestLogging", "Callsign", "Operator", "MySigInfo", "SOTAMySummit"})
        EXPECT_FALSE(has(mainKey(old))) << old;
    EXPECT_EQ(raw(mainKey("LoggingType")), QVariant(u"1"_s));
    EXPECT_EQ(read().ContestLogging, std::nullopt);
}

TEST_F(AppSettingsTest, RealTimeModeIgnoresAStoredInterpolation) {
    preset({{"ZEL 64bit/RealtimeLogging", "1"}, {"ZEL 64bit/Interpolate", "1"}});
    const AppSettings s = read();
    EXPECT_TRUE(s.RealtimeLogging);
    EXPECT_FALSE(s.Interpolate);
    write(s);
    EXPECT_EQ(raw(mainKey("Interpolate")), QVariant(u"0"_s));
}

TEST_F(AppSettingsTest, OffLineModeReadsTheStoredInterpolation) {
    preset({{"ZEL 64bit/RealtimeLogging", "0"}, {"ZEL 64bit/Interpolate", "1"}});
    EXPECT_TRUE(read().Interpolate);
}

TEST_F(AppSettingsTest, AnEQSLPasswordNotToBeKeptIsWrittenEmpty) {
    AppSettings s;
    s.eQSLPassword = u"secret"_s;
    s.eQSLSavePassword = false;
    write(s);
    EXPECT_EQ(raw(mainKey("eQSL/Pwd")), QVariant(QString()));
    EXPECT_EQ(raw(mainKey("eQSL/SavePwd")), QVariant(u"0"_s));
}

TEST_F(AppSettingsTest, NumbersStoredAsTextAreRead) {
    preset({{"ZEL 64bit/EditorPanelWidth", "420"},
            {"ZEL 64bit/Memo/FontSize", "twelve"},
            {"ZEL 64bit/AutoSave", "yes"},
            {"ZEL 64bit/DateFolding", "2"}});
    const AppSettings s = read();
    EXPECT_EQ(s.EditorPanelWidth, 420);
    EXPECT_EQ(s.FontSize, 10);
    EXPECT_FALSE(s.AutoSave);
    EXPECT_TRUE(s.DateFolding);
}

// --- highlight elements
// ----------------------------------------------------------------------------

TEST_F(AppSettingsTest, StoredElementsColourTheHighlighterAndTheirInvalidCounterparts) {
    preset({{"ZEL 64bit/Syntax Highlight/Call/Foreground", "16711680"}, // blue
            {"ZEL 64bit/Syntax Highlight/Call/fsItalic", "1"},
            // no colour stored, or none readable: the colour stays, the style is replaced
            {"ZEL 64bit/Syntax Highlight/Date/fsUnderline", "1"},
            {"ZEL 64bit/Syntax Highlight/Time/Foreground", "blue"},
            {"ZEL 64bit/Syntax Highlight/Header/Foreground", "32768"}}); // green
    LogHighlighter highlighter;
    const LogHighlighter builtIn;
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
    EXPECT_EQ(raw(mainKey("Syntax Highlight/Grid/Foreground")), QVariant(u"197121"_s));
    EXPECT_EQ(raw(mainKey("Syntax Highlight/Remarks/Foreground")), QVariant(u"394500"_s));
    EXPECT_EQ(raw(mainKey("Syntax Highlight/QSLMessage/Foreground")), QVariant(u"591879"_s));
    EXPECT_EQ(raw(mainKey("Syntax Highlight/Identifier/Foreground")), QVariant(u"789258"_s));

    HighlighterAttributes grid = LogHighlighter().gridAttribute();
    readHighlightAttribute(SettingsStore(file()), u"Grid"_s, grid);
    EXPECT_EQ(grid.foreground, QColor(1, 2, 3));
}

struct ColorCase {
    int stored;
    QColor color;
};

class StoredColorTest : public ::testing::TestWithParam<ColorCase> {};

TEST_P(StoredColorTest, ConvertsBothWays) {
    const ColorCase& c = GetParam();
    EXPECT_EQ(colorFromStoredInteger(c.stored), c.color);
    if (c.color.isValid()) {
        EXPECT_EQ(colorToStoredInteger(c.color), c.stored);
    }
}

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
    EXPECT_EQ(colorToStoredInteger(QColor()), 0x20000000);
}

// --- Cabrillo
// ---------------------------------------------------------------------------------------

TEST_F(AppSettingsTest, ReadsTheFirstFourAddressLinesThatAreNotEmpty) {
    preset({{"ZEL 64bit/Cabrillo/Address/Address0", "Line A"},
            {"ZEL 64bit/Cabrillo/Address/Address1", ""},
            {"ZEL 64bit/Cabrillo/Address/Address2", "Line C"},
            {"ZEL 64bit/Cabrillo/Address/Address3", "Line D"},
            {"ZEL 64bit/Cabrillo/Address/Address4", "Line E"}});
    EXPECT_EQ(read().Cabrillo.Address, (QStringList{u"Line A"_s, u"Line C"_s, u"Line D"_s}));
}

TEST_F(AppSettingsTest, AShorterAddressRemovesTheLinesBeyondIt) {
    preset({{"ZEL 64bit/Cabrillo/Address/Address0", "Old 0"},
            {"ZEL 64bit/Cabrillo/Address/Address1", "Old 1"},
            {"ZEL 64bit/Cabrillo/Address/Address2", "Old 2"},
            {"ZEL 64bit/Cabrillo/Address/Address3", "Old 3"}});
    AppSettings s;
    s.Cabrillo.Address = {u"New 0"_s};
    write(s);
    EXPECT_EQ(raw(mainKey("Cabrillo/Address/Address0")), QVariant(u"New 0"_s));
    for (const char* gone : {"Address1", "Address2", "Address3"})
        EXPECT_FALSE(has(mainKey("Cabrillo/Address/") + QString::fromUtf8(gone))) << gone;
    EXPECT_EQ(read().Cabrillo.Address, QStringList{u"New 0"_s});
}

TEST_F(AppSettingsTest, ALongAddressIsWrittenWholeAndReadToItsFourthLine) {
    AppSettings s;
    s.Cabrillo.Address = {u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s};
    write(s);
    EXPECT_EQ(raw(mainKey("Cabrillo/Address/Address4")), QVariant(u"5"_s));
    EXPECT_EQ(read().Cabrillo.Address, (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s}));
}

TEST_F(AppSettingsTest, AnEmptyCabrilloFolderBecomesTheLastCabrilloFolder) {
    preset({{"ZEL 64bit/LastCabrilloFolder", "/home/op/cab"}});
    EXPECT_EQ(read().Cabrillo.Filepath, u"/home/op/cab"_s);
    preset({{"ZEL 64bit/Cabrillo/Filepath", "/home/op/contests"}});
    EXPECT_EQ(read().Cabrillo.Filepath, u"/home/op/contests"_s);
}

} // namespace
