#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QSettings;

// The program's vendor key; every setting lives below it.
inline const QString kSettingsVendor = QStringLiteral("1X0ZZ");

// Opens the current user's settings store rooted at the vendor key `vendor`: on Windows the
// registry key HKEY_CURRENT_USER\Software\<vendor>, elsewhere the one per-user file
// <config dir>/<vendor>.conf. Below that root the sections are paths such as "ZEL 64bit/Memo".
std::unique_ptr<QSettings> openUserSettings(const QString& vendor = kSettingsVendor);

// Typed access to sections and values of one settings store. A section is a key path below the
// store's root; "\" and "/" both separate its names. Integers are written as numbers (as text
// where a text value already stands), Booleans as the texts "0" and "1". Reading an integer or a
// Boolean accepts a number or a decimal text; anything else, and a missing value, reads as the
// default.
class SettingsStore {
public:
    // The current user's store of the program (openUserSettings()).
    SettingsStore();
    // A store of the caller's choice (tests use a file of their own).
    explicit SettingsStore(std::unique_ptr<QSettings> settings);
    // Works on the caller's object, which must outlive this one.
    explicit SettingsStore(QSettings& settings);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    QString readString(const QString& section, const QString& name,
                       const QString& defaultValue = QString()) const;
    int readInteger(const QString& section, const QString& name, int defaultValue) const;
    // The stored integer; none when the value is missing or not a number.
    std::optional<int> readOptionalInteger(const QString& section, const QString& name) const;
    bool readBool(const QString& section, const QString& name, bool defaultValue) const;

    void writeString(const QString& section, const QString& name, const QString& value);
    void writeInteger(const QString& section, const QString& name, int value);
    void writeBool(const QString& section, const QString& name, bool value);

    bool sectionExists(const QString& section) const;
    bool valueExists(const QString& section, const QString& name) const;
    // The names of the values directly in a section.
    QStringList valueNames(const QString& section) const;
    // Deletes one value; a missing value is no error. (Where a sub-section of the same name
    // exists beside the value, the store deletes it too.)
    void deleteValue(const QString& section, const QString& name);
    // Deletes a section with its values and all its sub-sections.
    void eraseSection(const QString& section);
    // Copies every value of `from` and of its sub-sections, keeping their kinds, to the same
    // names below `to`. Values already in `to` that `from` lacks stay.
    void copySection(const QString& from, const QString& to);

    // Writes pending changes to the store, whole or not at all. Where the store is a file it is
    // then made readable and writable by its owner only, since it holds passwords. False (with
    // errorString()) when the store could not be written or protected; the store on disk then
    // holds the settings of the last successful write.
    bool sync();
    QString errorString() const { return m_error; }

    QSettings& settings() { return *m_settings; }

private:
    static QString keyOf(const QString& section, const QString& name);
    void prepareOwnerOnlyFile() const;

    std::unique_ptr<QSettings> m_owned;
    QSettings* m_settings;
    QString m_error;
};

// "ZEL 64bit\\Memo" -> "ZEL 64bit/Memo": the store's own separator, no leading or trailing one.
QString normalizeSettingsPath(const QString& path);
