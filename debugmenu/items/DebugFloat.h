#pragma once

#include <optional>
#include <string>

#include "debugmenu/items/EasyDebugNumeric.h"
#include "debugmenu/stores/DebugData.h"

// A float in a range (see EasyDebugNumeric), stored under "DebugFloat" + the item key.
class DebugFloat : public EasyDebugNumeric<float, DebugFloat> {
public:
    static constexpr const char* DEBUG_PREF_KEY = "DebugFloat";

    // Typed text as a decimal number ("150", "4.5"); anything else is none.
    static std::optional<float> ParseInput(const std::string& input);
    static float FromSlider(float value) { return value; }

    DebugInputData GetDebugFloatData() const;

protected:
    std::string DebugPrefKey() const override { return DEBUG_PREF_KEY; }
};
