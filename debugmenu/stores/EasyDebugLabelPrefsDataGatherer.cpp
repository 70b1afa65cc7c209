/*
 * Keeps text under the caller's key as it is, without wrapping it in record JSON.
 */
#include "debugmenu/stores/EasyDebugLabelPrefsDataGatherer.h"

#include "engine/prefs/PreferenceStore.h"

void EasyDebugLabelPrefsDataGatherer::SaveData(const std::string& data,
                                               const std::string& dataKey) {
    engine::PreferenceStore::Current().SetString(dataKey, data);
}

std::string EasyDebugLabelPrefsDataGatherer::LoadData(const std::string& dataKey) {
    return engine::PreferenceStore::Current().GetString(dataKey, "");
}

bool EasyDebugLabelPrefsDataGatherer::HasData(const std::string& dataKey) {
    // Checks the key and not the text, so no stored text is rejected here, unlike in the record
    // JSON store.
    return engine::PreferenceStore::Current().HasKey(dataKey);
}
