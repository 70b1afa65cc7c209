#pragma once

#include <string>

#include "debugmenu/items/EasyDebugBase.h"
#include "debugmenu/stores/IEasyDebugGenericDataGatherer.h"

// The base of every debug item that holds a value of type T. Self is the concrete item, so
// that the chained setters hand back the item as its own type. The value lives wherever the
// save strategy keeps it, under the data key: the type prefix followed by the item key.
template <typename T, typename Self>
class EasyDebugBaseSaveable : public EasyDebugBase {
public:
    using Strategy = IEasyDebugGenericDataGatherer<T>;

    Self& SetBackgroundColor(const engine::Color& newColor) {
        EasyDebugBase::SetBackgroundColor(newColor);
        return AsSelf();
    }
    Self& SetItemDescription(const std::string& description) {
        EasyDebugBase::SetItemDescription(description);
        return AsSelf();
    }
    Self& SetCustomItemPref(const std::string& customPrefKey) {
        EasyDebugBase::SetCustomItemPref(customPrefKey);
        return AsSelf();
    }
    Self& SetDefaultValue(const T& value) {
        defaultValue = value;
        return AsSelf();
    }
    // The caller keeps ownership of its strategy; it must outlive the item.
    Self& SetSaveDataStrategy(Strategy* strategy) {
        saveStrategy = strategy;
        return AsSelf();
    }

    const T& CurrentValue() const { return currentValue; }
    const T& DefaultValue() const { return defaultValue; }
    Strategy* SaveStrategy() const { return saveStrategy; }
    // Computed afresh at every load and save, so a new description or key moves later saves.
    std::string DataKey() const { return DebugPrefKey() + PrefKey(); }

protected:
    // The item type's prefix of its data key.
    virtual std::string DebugPrefKey() const = 0;

    // The stored value, or the default when the strategy holds nothing under the data key.
    T StoredOrDefault() const {
        const std::string key = DataKey();
        if (saveStrategy != nullptr && saveStrategy->HasData(key)) {
            return saveStrategy->LoadData(key);
        }
        return defaultValue;
    }
    void Save() {
        if (saveStrategy != nullptr) {
            saveStrategy->SaveData(currentValue, DataKey());
        }
    }

    T currentValue{};
    T defaultValue{};
    Strategy* saveStrategy = nullptr;

private:
    Self& AsSelf() { return static_cast<Self&>(*this); }
};
