/*
 * Lets the user pick a colour from a saturation/value square, a hue strip and an alpha strip. A
 * press chooses the part, and Pick turns the pointer position into HSV or alpha, converts that to
 * color_ and raises onColorChanged_ if it differs. Hue, saturation and value are stored beside
 * color_ because grey and black cannot give them back. Paint rebuilds the square or alpha texture
 * only when the colour it was built from has changed.
 */
#include "engine/ui/ColorPicker.h"

#include <algorithm>
#include <cmath>

#include "engine/base/MathUtil.h"

namespace engine {

namespace {

constexpr int kSquareSize = 32;
constexpr int kStripSize = 64;
constexpr float kStripShare = 0.12f;
constexpr float kGapShare = 0.04f;

// Clamps before scaling, so out-of-range channels saturate instead of wrapping; 0.5 gives 127.5,
// which rounds to 128.
unsigned char Byte(float v) {
    return static_cast<unsigned char>(std::lround(Clamp01(v) * 255.0f));
}

void Put(UiTexture& t, int x, int y, const Color& c) {
    // Rows are stored one after another, four bytes per pixel: in a 32-wide texture, x = 3, y = 2
    // starts at byte (2 * 32 + 3) * 4 = 268.
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(t.width) +
                           static_cast<std::size_t>(x)) *
                          4;
    t.rgba[i] = Byte(c.r);
    t.rgba[i + 1] = Byte(c.g);
    t.rgba[i + 2] = Byte(c.b);
    t.rgba[i + 3] = Byte(c.a);
}

void Resize(UiTexture& t, int w, int h) {
    t.width = w;
    t.height = h;
    t.rgba.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
}

float Fraction(float v, float lo, float hi) {
    // An empty range gives 0 instead of dividing by zero, and positions outside the range stick to
    // its nearer end.
    return hi > lo ? Clamp01((v - lo) / (hi - lo)) : 0.0f;
}

void Marker(UiPainter& painter, glm::vec2 at, float half) {
    // The black square is one unit larger on each side and drawn first, so it remains as an
    // outline around the white one.
    painter.FillRect({at - glm::vec2(half + 1.0f), at + glm::vec2(half + 1.0f)}, Color::Black());
    painter.FillRect({at - glm::vec2(half), at + glm::vec2(half)}, Color::White());
}

}  // namespace

ColorPicker::ColorPicker() {
    Resize(hueStrip_, 1, kStripSize);
    for (int y = 0; y < kStripSize; ++y) {
        Put(hueStrip_, 0, y, FromHsv((static_cast<float>(y) + 0.5f) / kStripSize, 1.0f, 1.0f));
    }
    hueStrip_.revision++;
}

Color ColorPicker::FromHsv(float h, float s, float v, float a) {
    // Hue wraps rather than clamps: 1.25 becomes 0.25 and -0.25 becomes 0.75.
    h = h - std::floor(h);
    s = Clamp01(s);
    v = Clamp01(v);
    const float sector = h * 6.0f;
    // A tiny negative hue can round up to exactly 1 when wrapped, giving sector 6; the remainder
    // brings it back to 0, red. For h = 0.25 with s = v = 1, sector is 1.5, so i = 1, f = 0.5 and
    // the result is (0.5, 1, 0).
    const int i = static_cast<int>(sector) % 6;
    const float f = sector - std::floor(sector);
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    switch (i) {
        case 0:
            return {v, t, p, a};
        case 1:
            return {q, v, p, a};
        case 2:
            return {p, v, t, a};
        case 3:
            return {p, q, v, a};
        case 4:
            return {t, p, v, a};
        default:
            return {v, p, q, a};
    }
}

void ColorPicker::ToHsv(const Color& c, float& h, float& s, float& v) {
    const float r = Clamp01(c.r);
    const float g = Clamp01(c.g);
    const float b = Clamp01(c.b);
    const float high = std::max({r, g, b});
    const float low = std::min({r, g, b});
    const float range = high - low;
    v = high;
    s = high > 0.0f ? range / high : 0.0f;
    if (range <= 0.0f) {
        h = 0.0f;
        return;
    }
    float sector = 0.0f;
    // The largest channel sets the base sector and the difference of the other two shifts it by up
    // to one either way. (0.5, 1, 0) gives 2 - 0.5 = 1.5, hence hue 0.25; (1, 0, 0.5) gives -0.5,
    // hence -0.083, which wraps to 0.917.
    if (high == r) {
        sector = (g - b) / range;
    } else if (high == g) {
        sector = 2.0f + (b - r) / range;
    } else {
        sector = 4.0f + (r - g) / range;
    }
    h = sector / 6.0f;
    if (h < 0.0f) {
        h += 1.0f;
    }
}

void ColorPicker::SetColor(const Color& color) {
    color_ = color;
    float h = 0.0f;
    // Hue goes to a local first so that it can be discarded, while saturation and value are always
    // taken over. This path does not raise onColorChanged_.
    ToHsv(color, h, saturation_, value_);
    // A grey or black has no hue of its own; keep the strip where it was.
    if (saturation_ > 0.0f && value_ > 0.0f) {
        hue_ = h;
    }
}

ScreenRect ColorPicker::PartRect(Part part) const {
    const ScreenRect r = PixelRect();
    const float stripW = r.Width() * kStripShare;
    const float stripH = r.Height() * kStripShare;
    const float gapW = r.Width() * kGapShare;
    const float gapH = r.Height() * kGapShare;
    switch (part) {
        case Part::SaturationValue:
            return {{r.min.x, r.min.y + stripH + gapH}, {r.max.x - stripW - gapW, r.max.y}};
        case Part::Hue:
            return {{r.max.x - stripW, r.min.y + stripH + gapH}, r.max};
        case Part::Alpha:
            return {r.min, {r.max.x, r.min.y + stripH}};
        case Part::None:
            break;
    }
    return {};
}

ColorPicker::Part ColorPicker::PartAt(glm::vec2 position) const {
    for (Part part : {Part::SaturationValue, Part::Hue, Part::Alpha}) {
        if (PartRect(part).Contains(position)) {
            return part;
        }
    }
    return Part::None;
}

void ColorPicker::OnPointerDown(const PointerEventData& event) {
    // The part stays fixed until the next press, so a drag that leaves it keeps changing the same
    // part, held at its edge by Fraction. A press in a gap stores None, which makes the following
    // drags do nothing.
    dragPart_ = PartAt(event.position);
    if (dragPart_ != Part::None) {
        Pressed();
    }
    Pick(event.position);
}

void ColorPicker::OnDrag(const PointerEventData& event) {
    Pick(event.position);
}

void ColorPicker::Pick(glm::vec2 position) {
    const ScreenRect area = PartRect(dragPart_);
    Color picked = color_;
    switch (dragPart_) {
        case Part::None:
            return;
        case Part::SaturationValue:
            saturation_ = Fraction(position.x, area.min.x, area.max.x);
            value_ = Fraction(position.y, area.min.y, area.max.y);
            picked = FromHsv(hue_, saturation_, value_, color_.a);
            break;
        case Part::Hue:
            // The top of the strip is a full turn, which reads as red again.
            hue_ = std::min(Fraction(position.y, area.min.y, area.max.y), 0.9999f);
            picked = FromHsv(hue_, saturation_, value_, color_.a);
            break;
        case Part::Alpha:
            picked.a = Fraction(position.x, area.min.x, area.max.x);
            break;
    }
    // Dragging hue on a grey changes hue_ but not the colour, so no callback runs; the new hue
    // still shows in the square and is used once saturation rises.
    if (picked != color_) {
        color_ = picked;
        onColorChanged_.Raise(color_);
    }
}

void ColorPicker::RebuildSquare() const {
    Resize(square_, kSquareSize, kSquareSize);
    for (int y = 0; y < kSquareSize; ++y) {
        for (int x = 0; x < kSquareSize; ++x) {
            // Dividing by size - 1 makes the first and last texels exactly 0 and 1, so pure white,
            // black and the full hue appear at the corners.
            const float s = static_cast<float>(x) / (kSquareSize - 1);
            const float v = static_cast<float>(y) / (kSquareSize - 1);
            Put(square_, x, y, FromHsv(hue_, s, v));
        }
    }
    square_.revision++;
    squareHue_ = hue_;
}

void ColorPicker::RebuildAlpha() const {
    Resize(alphaStrip_, kStripSize, 1);
    for (int x = 0; x < kStripSize; ++x) {
        Color c = color_;
        c.a = static_cast<float>(x) / (kStripSize - 1);
        Put(alphaStrip_, x, 0, c);
    }
    alphaStrip_.revision++;
    alphaColor_ = color_;
}

void ColorPicker::Paint(UiPainter& painter) const {
    if (squareHue_ != hue_) {
        RebuildSquare();
    }
    // Alpha is left out because every texel of the strip sets its own, so an alpha change only
    // moves the marker.
    if (alphaColor_.r != color_.r || alphaColor_.g != color_.g || alphaColor_.b != color_.b) {
        RebuildAlpha();
    }
    const ScreenRect sv = PartRect(Part::SaturationValue);
    const ScreenRect hue = PartRect(Part::Hue);
    const ScreenRect alpha = PartRect(Part::Alpha);
    painter.DrawTexture(sv, square_, Color::White());
    painter.DrawTexture(hue, hueStrip_, Color::White());
    // A grey backing so that transparency shows in the alpha strip.
    painter.FillRect(alpha, Color::Grey());
    painter.DrawTexture(alpha, alphaStrip_, Color::White());

    // Marker half-size is 3% of the square's shorter side but at least 2: a 168 x 84 square gives
    // 2.52.
    const float half = std::max(2.0f, std::min(sv.Width(), sv.Height()) * 0.03f);
    Marker(painter, {sv.min.x + sv.Width() * saturation_, sv.min.y + sv.Height() * value_}, half);
    Marker(painter, {(hue.min.x + hue.max.x) * 0.5f, hue.min.y + hue.Height() * hue_}, half);
    Marker(painter, {alpha.min.x + alpha.Width() * color_.a, (alpha.min.y + alpha.max.y) * 0.5f},
           half);
}

}  // namespace engine
