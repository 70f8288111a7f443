#pragma once

#include "core/LoggingType.h"
#include "editor/LogHighlighter.h"
#include "export/CabrilloHeader.h"

#include <QColor>
#include <QMap>
#include <QString>
#include <array>
#include <optional>

class SettingsStore;

// Sections of the store that the window's settings live in.
namespace settings_section {
inline const QString Main = QStringLiteral("ZEL 64bit");
inline const QString Previous = QStringLiteral("ZEL"); // the previous installation's settings
inline const QString Memo = QStringLiteral("ZEL 64bit/Memo");
inline const QString EQSL = QStringLiteral("ZEL 64bit/eQSL");
inline const QString GMA = QStringLiteral("ZEL 64bit/GMA");
inline const QString SyntaxHighlight = QStringLiteral("ZEL 64bit/Syntax Highlight");
inline const QString Cabrillo = QStringLiteral("ZEL 64bit/Cabrillo");
inline const QString CabrilloAddress = QStringLiteral("ZEL 64bit/Cabrillo/Address");
} // namespace settings_section

// One highlight element as the store keeps it.
struct HighlightElementSetting {
    // The text colour; none when the store has no colour (the attribute keeps its own). An
    // invalid colour stands for a stored system colour: the editor's own text colour.
    std::optional<QColor> foreground;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    // The element's section exists. Without it the attribute keeps its built-in look.
    bool present = false;
    friend bool operator==(const HighlightElementSetting&,
                           const HighlightElementSetting&) = default;
};

// The fourteen highlight elements: their section names, in the order they are read and
// written, and the highlighter attribute each one stands for.
struct HighlightElement {
    QString name;
    LogHighlighter::AttributeIndex attribute;
};
const std::array<HighlightElement, 14>& highlightElements();

// Every setting of the main window, with the values of a first start.
struct AppSettings {
    bool firstUse = true;
    int editorPanelWidth = 385;
    bool gridPanelVisible = true;
    QString lastFileName;
    QString lastLogFolder;
    QString lastADIFFolder;
    QString lastCabrilloFolder;
    QString lastSOTAFolder;
    bool autoSave = false;
    // The switch of an earlier version, when the store still has it (it is never written);
    // LoggingType already reflects it.
    std::optional<bool> contestLogging;
    LoggingType loggingType = LoggingType::Regular;
    bool realtimeLogging = false;
    bool immediateLogUpdate = true;
    bool consecutiveSTX = false;
    bool interpolate = false;
    bool dateFolding = false;
    bool showModifications = false;
    QString fontName = QStringLiteral("Courier New");
    int fontSize = 10;
    QString eQSLPassword;
    bool eQSLSavePassword = false;
    QString gmaPassword;
    QString gmaUser;
    // The user has been told that the passwords are kept in the settings file because no
    // secret store runs (StoredPasswords).
    bool noSecretStoreNoticeShown = false;
    // Keyed by the element names of highlightElements(); every name has an entry.
    QMap<QString, HighlightElementSetting> highlight;
    CabrilloHeader cabrillo;

    AppSettings();
};

// Reads all settings of the window (not the placement or the recent files) in the order the
// window applies them. An earlier version's ContestLogging of true gives contest logging; in
// real-time mode Interpolate is not read and is false; an empty Cabrillo folder becomes the last
// Cabrillo folder; of the address lines only Address0 to Address3 are read, empty ones skipped.
AppSettings readAppSettings(const SettingsStore& store);

// Writes all settings of the window and deletes the values earlier versions left behind. The
// eQSL password is written only when it is to be kept. Highlight elements not Present are left
// alone (collectHighlightSettings() marks all of them present). The address section is emptied
// before the lines are written, so a removed line does not come back. Call store.sync() after.
void writeAppSettings(SettingsStore& store, const AppSettings& settings);

// One highlight element to and from the store and to and from a highlighter attribute.
void readHighlightAttribute(const SettingsStore& store, const QString& section,
                            HighlighterAttributes& attribute);
void writeHighlightAttribute(SettingsStore& store, const QString& section,
                             const HighlighterAttributes& attribute);

// Applies the stored elements to the highlighter (a missing element keeps its built-in look),
// then gives the four invalid attributes the colour and style of Call, Date, Header and Time.
void applyHighlightSettings(const AppSettings& settings, LogHighlighter& highlighter);
// Takes all fourteen elements from the highlighter, each marked Present.
void collectHighlightSettings(const LogHighlighter& highlighter, AppSettings& settings);

// A colour as the store keeps it: red in the lowest byte, then green, then blue.
int colorToStoredInteger(const QColor& color);
QColor colorFromStoredInteger(int value);
