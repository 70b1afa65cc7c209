/*
 * Turns pointer positions and code calls into one value within a range, and paints that value as a
 * track, a fill and a handle. A press or drag becomes a fraction along the rectangle, then a
 * value, and ends in Set, where every later change to the stored value is made and listeners are
 * told. Changes to the range or the whole-numbers flag send the current value through Set again.
 * Paint goes the other way, from value back to fraction.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {

void Slider::SetMinValue(float min) {
    if (std::isnan(min)) {
        Log::Warning("Slider: NaN minimum ignored");
        return;
    }
    min_ = min;
    Set(value_, true);
}

void Slider::SetMaxValue(float max) {
    if (std::isnan(max)) {
        Log::Warning("Slider: NaN maximum ignored");
        return;
    }
    max_ = max;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    Set(value_, true);
}

float Slider::NormalizedValue() const {
    // Equal ends would divide by zero, hence the 0. In a range of 10 to 30, a value of 15 gives
    // 0.25.
    return max_ == min_ ? 0.0f : std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) {
    if (std::isnan(t)) {
        return;
    }
    Set(min_ + (max_ - min_) * std::clamp(t, 0.0f, 1.0f), true);
}

void Slider::SetColors(const Color& track, const Color& fill, const Color& handle) {
    trackColor_ = track;
    fillColor_ = fill;
    handleColor_ = handle;
}

float Slider::Clamped(float value) const {
    if (value < min_) {
        value = min_;
    } else if (value > max_) {
        value = max_;
    }
    return wholeNumbers_ ? std::round(value) : value;
}

void Slider::Set(float value, bool notify) {
    if (std::isnan(value)) {
        Log::Warning("Slider: NaN value ignored");
        return;
    }
    const float clamped = Clamped(value);
    // Compared after clamping and rounding: with whole numbers in 0..10, dragging from 0.42 to
    // 0.44 gives 4 both times and raises nothing.
    if (clamped == value_) {
        return;
    }
    // Stored before raising, so a listener that reads Value() sees the new one.
    value_ = clamped;
    if (notify) {
        onValueChanged_.Raise(value_);
    }
}

void Slider::SetFromPointer(glm::vec2 position) {
    if (!interactable_) {
        return;
    }
    const ScreenRect rect = PixelRect();
    const int axis = vertical_ ? 1 : 0;
    const float length = rect.max[axis] - rect.min[axis];
    if (length <= 0.0f) {
        return;
    }
    // A pointer at 150 on a rect from 100 to 300 gives 0.25; one dragged past an end is clamped by
    // SetNormalizedValue.
    SetNormalizedValue((position[axis] - rect.min[axis]) / length);
}

void Slider::OnPointerDown(const PointerEventData& event) {
    if (interactable_) {
        Pressed();
    }
    SetFromPointer(event.position);
}

void Slider::OnDrag(const PointerEventData& event) {
    SetFromPointer(event.position);
}

void Slider::Paint(UiPainter& painter) const {
    const ScreenRect rect = PixelRect();
    const int axis = vertical_ ? 1 : 0;
    const int across = 1 - axis;
    // A track a third as thick as the control, the handle as thick as the control.
    ScreenRect track = rect;
    const float thickness = rect.max[across] - rect.min[across];
    track.min[across] += thickness / 3.0f;
    track.max[across] -= thickness / 3.0f;
    painter.FillRect(track, trackColor_);
    const float at = track.min[axis] + (track.max[axis] - track.min[axis]) * NormalizedValue();
    ScreenRect fill = track;
    fill.max[axis] = at;
    painter.FillRect(fill, fillColor_);
    ScreenRect handle = rect;
    // Centred on the value, so at either end half the handle extends past the rect.
    handle.min[axis] = at - thickness * 0.5f;
    handle.max[axis] = at + thickness * 0.5f;
    painter.FillRect(handle, handleColor_);
}

}  // namespace engine
