#pragma once

#include <string>

#include "debugmenu/stores/IEasyDebugGenericDataGatherer.h"
#include "engine/base/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/RecordJson.h"

// Any record (a colour, say) as its record JSON text in the preference store.
//
// A stored text that is not a record of T counts as no data: it is logged, the item falls
// back to its default, and its next save replaces the text.
template <typename T>
class EasyDebugGenericPrefsDataGatherer : public IEasyDebugGenericDataGatherer<T> {
public:
    void SaveData(const T& data, const std::string& dataKey) override {
        engine::PreferenceStore::Current().SetString(dataKey, engine::ToRecordJson(data));
    }

    T LoadData(const std::string& dataKey) override {
        return engine::FromRecordJson<T>(engine::PreferenceStore::Current().GetString(dataKey))
            .value;
    }

    bool HasData(const std::string& dataKey) override {
        engine::PreferenceStore& store = engine::PreferenceStore::Current();
        if (!store.HasKey(dataKey)) {
            return false;
        }
        const std::string text = store.GetString(dataKey);
        if (engine::FromRecordJson<T>(text).ok) {
            return true;
        }
        engine::Log::Error("Debug menu: the value stored under \"" + dataKey + "\" ('" + text +
                           "') is not a valid record; using the item's default");
        return false;
    }
};
