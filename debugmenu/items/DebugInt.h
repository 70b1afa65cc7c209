#pragma once

#include <optional>
#include <string>

#include "debugmenu/items/EasyDebugNumeric.h"
#include "debugmenu/stores/DebugData.h"

// An int in a range (see EasyDebugNumeric), stored under "DebugInt" + the item key.
class DebugInt : public EasyDebugNumeric<int, DebugInt> {
public:
    static constexpr const char* DEBUG_PREF_KEY = "DebugInt";

    // Typed text as a decimal integer; a fraction or junk is none.
    static std::optional<int> ParseInput(const std::string& input);
    // Truncated toward zero (2.9 gives 2, -2.9 gives -2); beyond the int range, its ends.
    static int FromSlider(float value);

    DebugInputIntData GetDebugIntData() const;

protected:
    std::string DebugPrefKey() const override { return DEBUG_PREF_KEY; }
};
