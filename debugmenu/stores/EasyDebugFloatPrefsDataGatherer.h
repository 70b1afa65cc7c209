#pragma once

#include <string>

#include "debugmenu/stores/IEasyDebugGenericDataGatherer.h"

// Floats in the preference store; none of the preference strategies flushes it.
class EasyDebugFloatPrefsDataGatherer : public IEasyDebugGenericDataGatherer<float> {
public:
    void SaveData(const float& data, const std::string& dataKey) override;
    float LoadData(const std::string& dataKey) override;
    bool HasData(const std::string& dataKey) override;
};
