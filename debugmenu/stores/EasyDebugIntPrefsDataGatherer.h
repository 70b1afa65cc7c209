/*
 * Puts int preferences behind the common save, load and presence interface, so an item needn't
 * know where its value lives.
 */
#pragma once

#include <string>

#include "debugmenu/stores/IEasyDebugGenericDataGatherer.h"

// Ints in the preference store.
class EasyDebugIntPrefsDataGatherer : public IEasyDebugGenericDataGatherer<int> {
public:
    void SaveData(const int& data, const std::string& dataKey) override;
    int LoadData(const std::string& dataKey) override;
    bool HasData(const std::string& dataKey) override;
};
