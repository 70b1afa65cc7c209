#pragma once

#include <string>

#include "debugmenu/stores/IEasyDebugGenericDataGatherer.h"

// Texts in the preference store; a stored empty text is a present key.
class EasyDebugLabelPrefsDataGatherer : public IEasyDebugGenericDataGatherer<std::string> {
public:
    void SaveData(const std::string& data, const std::string& dataKey) override;
    std::string LoadData(const std::string& dataKey) override;
    bool HasData(const std::string& dataKey) override;
};
