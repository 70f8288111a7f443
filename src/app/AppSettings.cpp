/*
 * Maps AppSettings to and from a SettingsStore as named values in sections, and carries the
 * highlight colours and font styles between the store, the settings object and the
 * LogHighlighter's attributes. readAppSettings and writeAppSettings walk the same keys, and the
 * two tables highlightElements and cabrilloValues drive loops so that each element or header value
 * is read and written under one name. Colours are kept as integers with red in the lowest byte.
 * The highlight path runs readAppSettings, then applyHighlightSettings into the highlighter;
 * collectHighlightSettings, then writeAppSettings, goes back.
 */
#include "app/AppSettings.h"

#include "app/SettingsStore.h"

using namespace Qt::StringLiterals;

namespace {

namespace section = settings_section;

// The platform's "default colour"; what a colour of the editor's own is written as.
constexpr int kDefaultColor = 0x20000000;

// The address lines read back; later ones stay in the store but are not read.
constexpr int kReadAddressLines = 4;

// Each element gets its own subsection: the syntax-highlight section, a slash, then the element
// name.
QString elementSection(const QString& element) {
    return section::SyntaxHighlight + u'/' + element;
}

// When the subsection is absent, the result has present false and no colour, and applyElement and
// writeAppSettings then leave that attribute alone. A style flag that is missing reads as false.
HighlightElementSetting readElement(const SettingsStore& store, const QString& element) {
    const QString path = elementSection(element);
    HighlightElementSetting setting;
    setting.present = store.sectionExists(path);
    if (!setting.present)
        return setting;
    // A missing colour, or a text that is not a number, keeps the attribute's colour.
    if (const std::optional<int> stored = store.readOptionalInteger(path, u"Foreground"_s))
        setting.foreground = colorFromStoredInteger(*stored);
    setting.bold = store.readBool(path, u"fsBold"_s, false);
    setting.italic = store.readBool(path, u"fsItalic"_s, false);
    setting.underline = store.readBool(path, u"fsUnderline"_s, false);
    return setting;
}

// The colour is written only when set, so a colour already in the store stays when the setting has
// none; the three style flags are always written.
void writeElement(SettingsStore& store, const QString& element,
                  const HighlightElementSetting& setting) {
    const QString path = elementSection(element);
    if (setting.foreground)
        store.writeInteger(path, u"Foreground"_s, colorToStoredInteger(*setting.foreground));
    store.writeBool(path, u"fsBold"_s, setting.bold);
    store.writeBool(path, u"fsItalic"_s, setting.italic);
    store.writeBool(path, u"fsUnderline"_s, setting.underline);
}

// The style is replaced as a whole, but the foreground changes only when the setting carries one.
void applyElement(const HighlightElementSetting& setting, HighlighterAttributes& attribute) {
    if (!setting.present)
        return;
    if (setting.foreground)
        attribute.foreground = *setting.foreground;
    attribute.style = FontStyles{setting.bold, setting.italic, setting.underline};
}

// Marks the setting present so that writeAppSettings writes it back.
HighlightElementSetting elementOf(const HighlighterAttributes& attribute) {
    return {attribute.foreground, attribute.style.bold, attribute.style.italic,
            attribute.style.underline, true};
}

// Any stored ordinal below Regular's value or above POTA's, such as -1, falls back to Regular.
LoggingType loggingTypeOf(int ordinal) {
    if (ordinal < int(LoggingType::Regular) || ordinal > int(LoggingType::POTA))
        return LoggingType::Regular;
    return LoggingType(ordinal);
}

// The Cabrillo header values in the order they are read and written.
struct CabrilloValue {
    QString key;
    QString CabrilloHeader::*field;
};
// The Cabrillo address is not in this table: it is a list with one value per line in its own
// section.
const std::array<CabrilloValue, 12>& cabrilloValues() {
    static const std::array<CabrilloValue, 12> values{{
        {u"Contest"_s, &CabrilloHeader::Contest},
        {u"Callsign"_s, &CabrilloHeader::Callsign},
        {u"CategoryOperator"_s, &CabrilloHeader::CategoryOperator},
        {u"CategoryTransmitter"_s, &CabrilloHeader::CategoryTransmitter},
        {u"CategoryAssisted"_s, &CabrilloHeader::CategoryAssisted},
        {u"CategoryBand"_s, &CabrilloHeader::CategoryBand},
        {u"CategoryPower"_s, &CabrilloHeader::CategoryPower},
        {u"CategoryMode"_s, &CabrilloHeader::CategoryMode},
        {u"CategoryStation"_s, &CabrilloHeader::CategoryStation},
        {u"Club"_s, &CabrilloHeader::Club},
        {u"Filepath"_s, &CabrilloHeader::Filepath},
        {u"Name"_s, &CabrilloHeader::Name},
    }};
    return values;
}

// Gives the value names Address0, Address1 and so on, counted from zero.
QString addressName(qsizetype index) {
    return u"Address"_s + QString::number(index);
}

} // namespace

// The names double as keys into AppSettings::highlight and as the subsection names in the store.
const std::array<HighlightElement, 14>& highlightElements() {
    using S = LogHighlighter;
    static const std::array<HighlightElement, 14> elements{{
        {u"Header"_s, S::AttributeIndex::Header},
        {u"Remarks"_s, S::AttributeIndex::Remarks},
        {u"Date"_s, S::AttributeIndex::Date},
        {u"Time"_s, S::AttributeIndex::Time},
        {u"Call"_s, S::AttributeIndex::Call},
        {u"Band"_s, S::AttributeIndex::Band},
        {u"Frequency"_s, S::AttributeIndex::Frequency},
        {u"Mode"_s, S::AttributeIndex::Mode},
        {u"Comment"_s, S::AttributeIndex::Comment},
        {u"Name"_s, S::AttributeIndex::Name},
        {u"Grid"_s, S::AttributeIndex::Grid},
        {u"QSLMessage"_s, S::AttributeIndex::QSLMessage},
        {u"Identifier"_s, S::AttributeIndex::Identifier},
        {u"Reference"_s, S::AttributeIndex::Reference},
    }};
    return elements;
}

// Every element starts with a default entry (present false), so a lookup by name finds one even
// before anything is read.
AppSettings::AppSettings() {
    for (const HighlightElement& element : highlightElements())
        highlight.insert(element.name, HighlightElementSetting{});
}

// An invalid colour is stored as kDefaultColor, and alpha is dropped. For example, red 0x12, green
// 0x34, blue 0x56 is stored as 0x563412.
int colorToStoredInteger(const QColor& color) {
    if (!color.isValid())
        return kDefaultColor;
    const QRgb rgb = color.rgb();
    return qRed(rgb) | (qGreen(rgb) << 8) | (qBlue(rgb) << 16);
}

// The inverse of colorToStoredInteger: 0x563412 gives red 0x12, green 0x34, blue 0x56.
// kDefaultColor lies above 0xFFFFFF, so it reads back as an invalid QColor.
QColor colorFromStoredInteger(int value) {
    // Anything beyond the three colour bytes names one of the platform's own colours.
    if (value < 0 || value > 0xFFFFFF)
        return QColor();
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

// Each value missing from the store keeps the default of a freshly constructed AppSettings.
AppSettings readAppSettings(const SettingsStore& store) {
    AppSettings s;
    const QString& main = section::Main;
    s.firstUse = store.readBool(main, u"FirstUse"_s, s.firstUse);
    s.editorPanelWidth = store.readInteger(main, u"EditorPanelWidth"_s, s.editorPanelWidth);
    s.gridPanelVisible = store.readBool(main, u"GridPanelVisible"_s, s.gridPanelVisible);
    s.lastFileName = store.readString(main, u"LastFileName"_s);
    s.lastLogFolder = store.readString(main, u"LastLogFolder"_s);
    s.lastADIFFolder = store.readString(main, u"LastADIFFolder"_s);
    s.lastCabrilloFolder = store.readString(main, u"LastCabrilloFolder"_s);
    s.lastSOTAFolder = store.readString(main, u"LastSOTAFolder"_s);
    s.autoSave = store.readBool(main, u"AutoSave"_s, s.autoSave);

    // When the ContestLogging value is present and true, it wins over LoggingType and forces
    // Contest. writeAppSettings deletes that value, so later reads go by LoggingType alone. When
    // it is absent, contestLogging stays unset and value_or(false) treats it as off.
    if (store.valueExists(main, u"ContestLogging"_s))
        s.contestLogging = store.readBool(main, u"ContestLogging"_s, false);
    s.loggingType = s.contestLogging.value_or(false)
                        ? LoggingType::Contest
                        : loggingTypeOf(store.readInteger(main, u"LoggingType"_s, 0));

    s.realtimeLogging = store.readBool(main, u"RealtimeLogging"_s, s.realtimeLogging);
    s.immediateLogUpdate = store.readBool(main, u"ImmediateLogUpdate"_s, s.immediateLogUpdate);
    s.consecutiveSTX = store.readBool(main, u"ConsecutiveSTX"_s, s.consecutiveSTX);
    // Real-time logs never interpolate, whatever an off-line session left behind.
    s.interpolate =
        s.realtimeLogging ? false : store.readBool(main, u"Interpolate"_s, s.interpolate);

    s.fontName = store.readString(section::Memo, u"FontName"_s, s.fontName);
    s.fontSize = store.readInteger(section::Memo, u"FontSize"_s, s.fontSize);

    s.dateFolding = store.readBool(main, u"DateFolding"_s, s.dateFolding);
    s.showModifications = store.readBool(main, u"ShowModifications"_s, s.showModifications);

    s.eQSLPassword = store.readString(section::EQSL, u"Pwd"_s);
    s.eQSLSavePassword = store.readBool(section::EQSL, u"SavePwd"_s, s.eQSLSavePassword);
    s.gmaPassword = store.readString(section::GMA, u"Pwd"_s);
    s.gmaUser = store.readString(section::GMA, u"User"_s);
    s.noSecretStoreNoticeShown =
        store.readBool(main, u"NoSecretStoreNoticeShown"_s, s.noSecretStoreNoticeShown);

    for (const HighlightElement& element : highlightElements())
        s.highlight[element.name] = readElement(store, element.name);

    // Assigns each header field through its member pointer, using the key that names it.
    for (const CabrilloValue& value : cabrilloValues())
        s.cabrillo.*value.field = store.readString(section::Cabrillo, value.key);
    // An empty Cabrillo file path falls back to the last Cabrillo folder.
    if (s.cabrillo.Filepath.isEmpty())
        s.cabrillo.Filepath = s.lastCabrilloFolder;
    // Empty lines are skipped, so gaps close up: Address0 "A", Address1 "" and Address2 "B" read
    // as the list ["A", "B"].
    for (int i = 0; i < kReadAddressLines; ++i) {
        const QString line = store.readString(section::CabrilloAddress, addressName(i));
        if (!line.isEmpty())
            s.cabrillo.Address.append(line);
    }
    return s;
}

void writeAppSettings(SettingsStore& store, const AppSettings& s) {
    const QString& main = section::Main;
    store.writeBool(main, u"FirstUse"_s, s.firstUse);
    store.writeInteger(main, u"EditorPanelWidth"_s, s.editorPanelWidth);
    store.writeBool(main, u"GridPanelVisible"_s, s.gridPanelVisible);
    store.writeString(main, u"LastFileName"_s, s.lastFileName);
    store.writeString(main, u"LastLogFolder"_s, s.lastLogFolder);
    store.writeString(main, u"LastADIFFolder"_s, s.lastADIFFolder);
    store.writeString(main, u"LastCabrilloFolder"_s, s.lastCabrilloFolder);
    store.writeString(main, u"LastSOTAFolder"_s, s.lastSOTAFolder);
    store.writeBool(main, u"AutoSave"_s, s.autoSave);

    // These names are removed from the main section on every write; the logging type is carried by
    // LoggingType alone.
    for (const QString& old :
         {u"ContestLogging"_s, u"Callsign"_s, u"Operator"_s, u"MySigInfo"_s, u"SOTAMySummit"_s})
        store.deleteValue(main, old);

    store.writeInteger(main, u"LoggingType"_s, int(s.loggingType));
    store.writeBool(main, u"RealtimeLogging"_s, s.realtimeLogging);
    store.writeBool(main, u"ImmediateLogUpdate"_s, s.immediateLogUpdate);
    store.writeBool(main, u"ConsecutiveSTX"_s, s.consecutiveSTX);
    store.writeBool(main, u"Interpolate"_s, s.interpolate);

    store.writeString(section::Memo, u"FontName"_s, s.fontName);
    store.writeInteger(section::Memo, u"FontSize"_s, s.fontSize);

    store.writeBool(main, u"DateFolding"_s, s.dateFolding);
    store.writeBool(main, u"ShowModifications"_s, s.showModifications);

    // A password the user did not want kept never reaches the store.
    store.writeString(section::EQSL, u"Pwd"_s, s.eQSLSavePassword ? s.eQSLPassword : QString());
    store.writeBool(section::EQSL, u"SavePwd"_s, s.eQSLSavePassword);
    store.writeString(section::GMA, u"Pwd"_s, s.gmaPassword);
    store.writeString(section::GMA, u"User"_s, s.gmaUser);
    store.writeBool(main, u"NoSecretStoreNoticeShown"_s, s.noSecretStoreNoticeShown);

    // Elements that are not present are skipped, which leaves their subsections in the store
    // untouched.
    for (const HighlightElement& element : highlightElements()) {
        const auto found = s.highlight.constFind(element.name);
        if (found != s.highlight.cend() && found->present)
            writeElement(store, element.name, *found);
    }

    for (const CabrilloValue& value : cabrilloValues())
        store.writeString(section::Cabrillo, value.key, s.cabrillo.*value.field);
    // The section is erased first so that a shorter list leaves nothing stale. Without it, writing
    // three lines over five would leave Address3 and Address4 in the store.
    store.eraseSection(section::CabrilloAddress);
    for (qsizetype i = 0; i < s.cabrillo.Address.size(); ++i)
        store.writeString(section::CabrilloAddress, addressName(i), s.cabrillo.Address[i]);
}

// The section argument is the element name; readElement looks for it beneath the syntax-highlight
// section.
void readHighlightAttribute(const SettingsStore& store, const QString& section,
                            HighlighterAttributes& attribute) {
    applyElement(readElement(store, section), attribute);
}

void writeHighlightAttribute(SettingsStore& store, const QString& section,
                             const HighlighterAttributes& attribute) {
    writeElement(store, section, elementOf(attribute));
}

// A name missing from the map yields a default setting with present false, which leaves that
// attribute as it was.
void applyHighlightSettings(const AppSettings& settings, LogHighlighter& highlighter) {
    for (const HighlightElement& element : highlightElements())
        applyElement(settings.highlight.value(element.name),
                     highlighter.attribute(element.attribute));
    using S = LogHighlighter;
    constexpr std::array<std::pair<S::AttributeIndex, S::AttributeIndex>, 4> invalidOf{{
        {S::AttributeIndex::InvalidCall, S::AttributeIndex::Call},
        {S::AttributeIndex::InvalidDate, S::AttributeIndex::Date},
        {S::AttributeIndex::InvalidHeader, S::AttributeIndex::Header},
        {S::AttributeIndex::InvalidTime, S::AttributeIndex::Time},
    }};
    // This must run after the loop above, so that each invalid variant copies the foreground and
    // style just applied to its valid counterpart.
    for (const auto& [invalid, valid] : invalidOf) {
        // The invalid attribute keeps its own background.
        highlighter.attribute(invalid).foreground = highlighter.attribute(valid).foreground;
        highlighter.attribute(invalid).style = highlighter.attribute(valid).style;
    }
}

// Overwrites every element's entry and marks it present, so the next write stores all of them.
void collectHighlightSettings(const LogHighlighter& highlighter, AppSettings& settings) {
    for (const HighlightElement& element : highlightElements())
        settings.highlight[element.name] = elementOf(highlighter.attribute(element.attribute));
}
