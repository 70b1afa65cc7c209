/*
 * Turns typed text and slider positions into ints, and wraps the current value for page records.
 */
#include "debugmenu/items/DebugInt.h"

#include <climits>
#include <cmath>

#include "engine/base/Format.h"

std::optional<int> DebugInt::ParseInput(const std::string& input) {
    return engine::ParseInt(input);
}

int DebugInt::FromSlider(float value) {
    // NaN would fail both range tests below and reach the cast, so it is handled first.
    if (std::isnan(value)) {
        return 0;
    }
    // Past these the cast would be undefined.
    if (value >= 2147483520.0f) {
        return INT_MAX;
    }
    if (value <= -2147483648.0f) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

DebugInputIntData DebugInt::GetDebugIntData() const {
    return DebugInputIntData{currentValue};
}
