#pragma once

#include "engine/base/CallbackList.h"
#include "engine/base/Color.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiElement.h"

namespace engine {

// Picks a colour with a saturation/value square, a hue strip (right) and an alpha
// strip (bottom). SetColor from code never reports; every press or drag of the user
// that changes the colour raises OnColorChanged with it. A drag keeps to the part
// where its press began.
class ColorPicker : public UiElement, public IPointerDownHandler, public IDragHandler {
public:
    enum class Part { None, SaturationValue, Hue, Alpha };

    ColorPicker();

    const Color& GetColor() const { return color_; }
    // Reads back exactly as given; the markers move to it.
    void SetColor(const Color& color);
    CallbackList<Color>& OnColorChanged() { return onColorChanged_; }

    float Hue() const { return hue_; }  // 0..1
    float Saturation() const { return saturation_; }
    float Value() const { return value_; }

    // Screen-pixel areas of the three parts (for hit tests and drawing).
    ScreenRect PartRect(Part part) const;
    Part PartAt(glm::vec2 position) const;

    void OnPointerDown(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    bool IsHitTarget() const override { return true; }
    void Paint(UiPainter& painter) const override;

    static Color FromHsv(float h, float s, float v, float a = 1.0f);
    // h, s, v in 0..1; h is 0 for greys.
    static void ToHsv(const Color& c, float& h, float& s, float& v);

private:
    void Pick(glm::vec2 position);
    void RebuildSquare() const;
    void RebuildAlpha() const;

    Color color_ = Color::White();
    float hue_ = 0.0f;
    float saturation_ = 0.0f;
    float value_ = 1.0f;
    Part dragPart_ = Part::None;
    CallbackList<Color> onColorChanged_;

    mutable UiTexture square_;
    mutable float squareHue_ = -1.0f;
    mutable UiTexture alphaStrip_;
    mutable Color alphaColor_{-1.0f, -1.0f, -1.0f, -1.0f};
    UiTexture hueStrip_;
};

}  // namespace engine
