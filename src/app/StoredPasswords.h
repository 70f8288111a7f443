#pragma once

#include "services/PasswordStore.h"

#include <QString>
#include <array>

struct AppSettings;
class Prompts;
class SettingsStore;

// Where the eQSL and GMA passwords are kept between sessions. Where the desktop runs a secret
// store they are kept there and the settings file holds none; a password the file still holds
// (from an earlier version, or from a session without a store) moves into the store at the next
// start that finds one. Without a store they stay in the settings file, which only its owner can
// read, and the user is told so once. No password is ever dropped: one the store cannot take
// stays in the file, and the user is told why.
class StoredPasswords {
public:
    StoredPasswords() = default;

    // At start, after readAppSettings(): takes the passwords from the secret store into
    // `settings`, and moves those the settings file holds into the store, erasing them from the
    // file at once.
    void load(SettingsStore& file, AppSettings& settings, Prompts& prompts);
    // At close, before writeAppSettings(): puts the passwords into the secret store where it
    // ran at start and returns `settings` as the settings file is to keep them, without the
    // passwords the store holds. That the user has been told about the file is noted in
    // `settings`.
    AppSettings save(AppSettings& settings, Prompts& prompts);

private:
    // What the secret store holds under a password's key, as far as this session knows.
    struct InStore {
        PasswordStore::Status status = PasswordStore::Status::NoStore;
        QString password;
    };
    void tellOnce(AppSettings& settings, Prompts& prompts) const;

    PasswordStore m_secrets;
    bool m_storeRuns = false; // the store answered at start
    QString m_fileName;       // the settings file, as the user is told of it
    std::array<InStore, 2> m_inStore;
};
