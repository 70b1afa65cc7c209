/*
 * Reads and writes ints unchanged in the preference store that is current at each call.
 */
#include "debugmenu/stores/EasyDebugIntPrefsDataGatherer.h"

#include "engine/prefs/PreferenceStore.h"

void EasyDebugIntPrefsDataGatherer::SaveData(const int& data, const std::string& dataKey) {
    engine::PreferenceStore::Current().SetInt(dataKey, data);
}

int EasyDebugIntPrefsDataGatherer::LoadData(const std::string& dataKey) {
    // The fallback 0 is also a valid saved value, so call HasData first.
    return engine::PreferenceStore::Current().GetInt(dataKey, 0);
}

bool EasyDebugIntPrefsDataGatherer::HasData(const std::string& dataKey) {
    return engine::PreferenceStore::Current().HasKey(dataKey);
}
