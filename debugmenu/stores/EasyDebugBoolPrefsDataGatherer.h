#pragma once

#include <string>

#include "debugmenu/stores/IEasyDebugGenericDataGatherer.h"

// Switch states in the preference store, as the int 1 or 0; only a stored 1 reads as on.
class EasyDebugBoolPrefsDataGatherer : public IEasyDebugGenericDataGatherer<bool> {
public:
    void SaveData(const bool& data, const std::string& dataKey) override;
    bool LoadData(const std::string& dataKey) override;
    bool HasData(const std::string& dataKey) override;
};
