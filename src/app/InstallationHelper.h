#pragma once

class SettingsStore;

// Takes over the settings of the previous installation: when the store has no "ZEL 64bit"
// section but an old "ZEL" one, copies the old section with all its values and sub-sections to
// "ZEL 64bit" (the old one stays) and writes the store. True when it copied; from then on the
// new section exists, so the take-over happens once.
bool checkInstallation(SettingsStore& store);
