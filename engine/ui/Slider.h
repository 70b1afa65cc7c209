#pragma once

#include "engine/base/CallbackList.h"
#include "engine/base/Color.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiElement.h"

namespace engine {

// A value in [min, max] picked along the rectangle (left to right, or bottom to top
// when vertical). The value is always clamped into the range (min tested first) and,
// with whole numbers on, rounded. OnValueChanged is raised by presses and drags and
// by code, but only when the value really changes; changing the range or the whole-
// numbers flag may move the value and then raises it too. Draws its own track, fill
// and handle.
class Slider : public UiElement, public IPointerDownHandler, public IDragHandler {
public:
    float MinValue() const { return min_; }
    float MaxValue() const { return max_; }
    float Value() const { return value_; }
    void SetMinValue(float min);
    void SetMaxValue(float max);
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    bool WholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool whole);
    // 0..1 along the range (0 when the range is empty).
    float NormalizedValue() const;
    void SetNormalizedValue(float t);
    CallbackList<float>& OnValueChanged() { return onValueChanged_; }

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    bool Vertical() const { return vertical_; }
    void SetVertical(bool vertical) { vertical_ = vertical; }
    void SetColors(const Color& track, const Color& fill, const Color& handle);

    void OnPointerDown(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    bool IsHitTarget() const override { return true; }
    void Paint(UiPainter& painter) const override;

private:
    float Clamped(float value) const;
    void Set(float value, bool notify);
    void SetFromPointer(glm::vec2 position);

    float min_ = 0.0f;
    float max_ = 1.0f;
    float value_ = 0.0f;
    bool wholeNumbers_ = false;
    bool interactable_ = true;
    bool vertical_ = false;
    Color trackColor_{0.25f, 0.25f, 0.25f, 1.0f};
    Color fillColor_{0.35f, 0.6f, 1.0f, 1.0f};
    Color handleColor_ = Color::White();
    CallbackList<float> onValueChanged_;
};

}  // namespace engine
