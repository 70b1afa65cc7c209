/*
 * Keeps a switch state as an int under the caller's key in the current preference store.
 */
#include "debugmenu/stores/EasyDebugBoolPrefsDataGatherer.h"

#include "engine/prefs/PreferenceStore.h"

void EasyDebugBoolPrefsDataGatherer::SaveData(const bool& data, const std::string& dataKey) {
    engine::PreferenceStore::Current().SetInt(dataKey, data ? 1 : 0);
}

bool EasyDebugBoolPrefsDataGatherer::LoadData(const std::string& dataKey) {
    // A missing key reads as 0 and so as off; a stored 2 is off too.
    return engine::PreferenceStore::Current().GetInt(dataKey, 0) == 1;
}

bool EasyDebugBoolPrefsDataGatherer::HasData(const std::string& dataKey) {
    return engine::PreferenceStore::Current().HasKey(dataKey);
}
