/*
 * Parses typed text through the engine's float parser and wraps the current value for page
 * records.
 */
#include "debugmenu/items/DebugFloat.h"

#include "engine/base/Format.h"

std::optional<float> DebugFloat::ParseInput(const std::string& input) {
    return engine::ParseFloat(input);
}

DebugInputData DebugFloat::GetDebugFloatData() const {
    return DebugInputData{currentValue};
}
