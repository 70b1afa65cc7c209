#pragma once

#include <map>
#include <string>

#include "debugmenu/stores/IEasyDebugGenericDataGatherer.h"

// Values kept only while the program runs; nothing reaches the preference store.
template <typename T>
class EasyDebugGenericMemoryDataGatherer : public IEasyDebugGenericDataGatherer<T> {
public:
    std::map<std::string, T> DataMap;

    void SaveData(const T& data, const std::string& dataKey) override { DataMap[dataKey] = data; }

    // An absent key reads as T's default (items ask HasData first).
    T LoadData(const std::string& dataKey) override {
        const auto found = DataMap.find(dataKey);
        return found == DataMap.end() ? T{} : found->second;
    }

    bool HasData(const std::string& dataKey) override { return DataMap.contains(dataKey); }
};
