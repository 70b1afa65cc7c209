#pragma once

#include <string>

// Where a debug item keeps its value: the item never touches the preference store itself.
// Items call LoadData only after HasData said yes.
template <typename T>
class IEasyDebugGenericDataGatherer {
public:
    virtual ~IEasyDebugGenericDataGatherer() = default;

    virtual void SaveData(const T& data, const std::string& dataKey) = 0;
    virtual T LoadData(const std::string& dataKey) = 0;
    virtual bool HasData(const std::string& dataKey) = 0;
};
