/*
 * Passes floats unchanged to whichever preference store is current at the call, so no store is
 * held here.
 */
#include "debugmenu/stores/EasyDebugFloatPrefsDataGatherer.h"

#include "engine/prefs/PreferenceStore.h"

void EasyDebugFloatPrefsDataGatherer::SaveData(const float& data, const std::string& dataKey) {
    engine::PreferenceStore::Current().SetFloat(dataKey, data);
}

float EasyDebugFloatPrefsDataGatherer::LoadData(const std::string& dataKey) {
    // A missing key gives 0, just like a saved 0; only HasData tells them apart.
    return engine::PreferenceStore::Current().GetFloat(dataKey, 0.0f);
}

bool EasyDebugFloatPrefsDataGatherer::HasData(const std::string& dataKey) {
    return engine::PreferenceStore::Current().HasKey(dataKey);
}
