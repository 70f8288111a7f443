#include "app/StoredPasswords.h"

#include "app/AppSettings.h"
#include "app/SettingsStore.h"
#include "core/Prompts.h"

#include <QDir>
#include <QSettings>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

using Status = PasswordStore::Status;

// One kept password: its key in the secret store, its section in the settings file, its name
// in messages, where the settings hold it and, for eQSL, the choice to keep it at all.
struct KeptPassword {
    QString key;
    QString section;
    QString name;
    QString AppSettings::*password;
    bool AppSettings::*keep;
};

const std::array<KeptPassword, 2>& keptPasswords() {
    static const std::array<KeptPassword, 2> passwords{{
        {u"eQSL"_s, settings_section::EQSL, u"eQSL"_s, &AppSettings::eQSLPassword,
         &AppSettings::eQSLSavePassword},
        {u"GMA"_s, settings_section::GMA, u"GMA"_s, &AppSettings::gmaPassword, nullptr},
    }};
    return passwords;
}

// The password that is to be kept: the eQSL one only while "Save Password" is ticked.
QString keptValue(const AppSettings& settings, const KeptPassword& kept) {
    if (kept.keep && !(settings.*kept.keep))
        return QString();
    return settings.*kept.password;
}

QString notStoredText(const KeptPassword& kept, const QString& why, const QString& fileName) {
    return u"The %1 password could not be put into the secret store (%2). It is kept in the "
           u"settings file \"%3\", which only you can read."_s.arg(kept.name, why, fileName);
}

QString notRemovedText(const KeptPassword& kept, const QString& why) {
    return u"The %1 password could not be removed from the secret store (%2)."_s.arg(kept.name,
                                                                                     why);
}

} // namespace

void StoredPasswords::load(SettingsStore& file, AppSettings& settings, Prompts& prompts) {
    m_fileName = QDir::toNativeSeparators(file.settings().fileName());
    m_storeRuns = true;
    bool erased = false;
    QStringList failures;
    for (std::size_t i = 0; i < keptPasswords().size(); ++i) {
        const KeptPassword& kept = keptPasswords()[i];
        InStore& inStore = m_inStore[i];
        // One store that is not there is enough to know; a second question would only wait.
        const PasswordStore::Result found =
            m_storeRuns ? m_secrets.read(kept.key) : PasswordStore::Result{};
        inStore = {found.status, found.password};
        if (found.status == Status::NoStore) {
            m_storeRuns = false;
            continue;
        }
        const QString inFile = keptValue(settings, kept);
        if (inFile.isEmpty()) {
            settings.*kept.password = found.password;
            continue;
        }
        // The file's password is the newer one: a session without the store wrote it.
        const PasswordStore::Result moved = m_secrets.write(kept.key, inFile);
        if (moved.status != Status::Stored) {
            failures << notStoredText(kept, moved.error, m_fileName);
            continue;
        }
        inStore = {Status::Stored, inFile};
        file.writeString(kept.section, u"Pwd"_s, QString());
        erased = true;
    }
    if (!failures.isEmpty())
        prompts.warning(failures.join(u'\n'));
    if (erased && !file.sync())
        prompts.error(file.errorString());
    if (!m_storeRuns) {
        for (const KeptPassword& kept : keptPasswords()) {
            if (!keptValue(settings, kept).isEmpty()) {
                tellOnce(settings, prompts);
                break;
            }
        }
    }
}

AppSettings StoredPasswords::save(AppSettings& settings, Prompts& prompts) {
    AppSettings forFile = settings;
    bool inFile = false;
    QStringList failures;
    for (std::size_t i = 0; i < keptPasswords().size(); ++i) {
        const KeptPassword& kept = keptPasswords()[i];
        InStore& inStore = m_inStore[i];
        const QString password = keptValue(settings, kept);
        forFile.*kept.password = password;
        if (!m_storeRuns) {
            // The store may still hold an older password: it is replaced once the store runs
            // again and the file's password moves there.
            inFile = inFile || !password.isEmpty();
            continue;
        }
        if (password.isEmpty()) {
            if (inStore.status == Status::NoEntry)
                continue;
            const PasswordStore::Result removed = m_secrets.remove(kept.key);
            if (removed.status == Status::NoStore)
                failures << notRemovedText(kept, removed.error);
            else
                inStore = {Status::NoEntry, {}};
            continue;
        }
        if (inStore.status != Status::Stored || inStore.password != password) {
            const PasswordStore::Result stored = m_secrets.write(kept.key, password);
            if (stored.status != Status::Stored) {
                failures << notStoredText(kept, stored.error, m_fileName);
                continue;
            }
            inStore = {Status::Stored, password};
        }
        forFile.*kept.password = QString();
    }
    if (!failures.isEmpty())
        prompts.warning(failures.join(u'\n'));
    if (inFile) {
        tellOnce(settings, prompts);
        forFile.noSecretStoreNoticeShown = settings.noSecretStoreNoticeShown;
    }
    return forFile;
}

void StoredPasswords::tellOnce(AppSettings& settings, Prompts& prompts) const {
    if (settings.noSecretStoreNoticeShown)
        return;
    settings.noSecretStoreNoticeShown = true;
    prompts.information(
        u"No secret store (such as GNOME Keyring or KWallet) was found, so your eQSL and GMA "
        u"passwords are kept in the settings file \"%1\", which only you can read.\n\n"
        u"When a secret store runs, Zelmora moves them there."_s.arg(m_fileName));
}
