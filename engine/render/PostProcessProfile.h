#pragma once

#include <optional>

#include "engine/scene/Behaviour.h"

namespace engine {

// Saturation and contrast of the final 3D image, each -100..100 (0 leaves it as is;
// -100 saturation is grey, -100 contrast is flat mid-grey).
class ColorAdjustment {
public:
    float Saturation() const { return saturation_; }
    void SetSaturation(float value);
    float Contrast() const { return contrast_; }
    void SetContrast(float value);
    // Both zero: the renderer skips the pass.
    bool IsNeutral() const { return saturation_ == 0.0f && contrast_ == 0.0f; }

private:
    float saturation_ = 0.0f;
    float contrast_ = 0.0f;
};

// The post-processing settings of the scene. The renderer applies the first active
// profile's effects to the camera image before the screen UI is drawn over it.
class PostProcessProfile : public Behaviour {
public:
    PostProcessProfile() = default;

    bool HasColorAdjustment() const { return colorAdjustment_.has_value(); }
    // Adds the effect (or returns the one there is).
    ColorAdjustment& AddColorAdjustment();
    void RemoveColorAdjustment() { colorAdjustment_.reset(); }
    // Null when the profile has no such effect.
    ColorAdjustment* GetColorAdjustment() {
        return colorAdjustment_ ? &*colorAdjustment_ : nullptr;
    }
    const ColorAdjustment* GetColorAdjustment() const {
        return colorAdjustment_ ? &*colorAdjustment_ : nullptr;
    }

    // Joins the world's list of these while active and enabled; the renderer draws that list.
    void OnEnable() final;
    void OnDisable() final;

private:
    std::optional<ColorAdjustment> colorAdjustment_;
};

}  // namespace engine
