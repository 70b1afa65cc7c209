#pragma once

#include "engine/scene/Template.h"

class DebugMenuFactory;

namespace content {

// The debug menu's page and item templates: a header with the page arrows, title, number,
// reset and close, over a scrolling list of rows; rows for numbers, texts, switches, option
// groups, colours, buttons, dividers and camera offsets. Sizes are reference units, laid out to
// read and take a finger at 720 x 1280 and in a 1280 x 720 window alike (the menu's canvas
// turns its reference area with the screen).
class DebugMenuTemplates {
public:
    static constexpr float kHeaderHeight = 104.0f;
    static constexpr float kNumberRowHeight = 150.0f;
    static constexpr float kLabelRowHeight = 130.0f;
    static constexpr float kSwitchRowHeight = 84.0f;
    static constexpr float kToggleGroupRowHeight = 140.0f;
    static constexpr float kColorRowHeight = 320.0f;
    static constexpr float kButtonRowHeight = 84.0f;
    static constexpr float kDividerRowHeight = 64.0f;
    static constexpr float kCameraRowHeight = 440.0f;

    static engine::Template Page();
    static engine::Template FloatRow();
    static engine::Template IntRow();
    static engine::Template LabelRow();
    static engine::Template SwitchRow();
    static engine::Template ToggleGroupRow();
    static engine::Template OptionToken();
    static engine::Template ColorRow();
    static engine::Template ButtonRow();
    static engine::Template DividerRow();
    static engine::Template CameraRow();

    // Gives the factory every template.
    static void Fill(DebugMenuFactory& factory);
};

}  // namespace content
