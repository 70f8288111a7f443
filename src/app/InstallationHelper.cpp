#include "app/InstallationHelper.h"

#include "app/AppSettings.h"
#include "app/SettingsStore.h"

bool checkInstallation(SettingsStore& store) {
    if (store.sectionExists(settings_section::Main) ||
        !store.sectionExists(settings_section::Previous))
        return false;
    store.copySection(settings_section::Previous, settings_section::Main);
    // Written at once, so that the recent-files list, which opens the store on its own, finds
    // the copied entries. Should this fail, the copy is written with the settings at close.
    store.sync();
    return true;
}
