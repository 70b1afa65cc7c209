/*
 * Draws a rectangle in one colour or with a texture, whole or cut to a fraction. Paint picks the
 * path: a plain quad, a shortened quad for horizontal and vertical fills, or PaintRadial for the
 * angular one. PaintRadial keeps a masked copy of the texture between calls and rebuilds it when
 * the amount, direction or source differs from what the copy was made with.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/base/MathUtil.h"

namespace engine {

namespace {

constexpr int kMaskSize = 64;
constexpr float kTwoPi = 6.28318530718f;

}  // namespace

// A stored NaN would differ from maskAmount_ on every paint, even from itself, and so rebuild the
// radial mask each time.
void Image::SetFillAmount(float amount) {
    fillAmount_ = std::isnan(amount) ? 0.0f : Clamp01(amount);
}

void Image::Paint(UiPainter& painter) const {
    const Color color = DrawColor();
    if (color.a <= 0.0f) {
        return;  // an invisible hit area (a full-screen touch element)
    }
    const ScreenRect rect = PixelRect();
    if (type_ == Type::Simple || (fillAmount_ >= 1.0f && fillMethod_ != FillMethod::Radial360)) {
        if (texture_) {
            painter.DrawTexture(rect, *texture_, color);
        } else {
            painter.FillRect(rect, color);
        }
        return;
    }
    if (fillAmount_ <= 0.0f) {
        return;
    }
    if (fillMethod_ == FillMethod::Radial360) {
        PaintRadial(painter, rect);
        return;
    }
    const int axis = fillMethod_ == FillMethod::Horizontal ? 0 : 1;
    ScreenRect part = rect;
    glm::vec2 uvMin(0.0f);
    glm::vec2 uvMax(1.0f);
    const float length = (rect.max[axis] - rect.min[axis]) * fillAmount_;
    // The texture coordinates shrink with the quad, so the picture is cropped, not squeezed. From
    // 100 to 300 at amount 0.25, the reversed fill covers 250 to 300 and samples 0.75 to 1.
    if (fillReversed_) {
        part.min[axis] = rect.max[axis] - length;
        uvMin[axis] = 1.0f - fillAmount_;
    } else {
        part.max[axis] = rect.min[axis] + length;
        uvMax[axis] = fillAmount_;
    }
    if (texture_) {
        painter.DrawTexture(part, *texture_, color, uvMin, uvMax);
    } else {
        painter.FillRect(part, color);
    }
}

void Image::PaintRadial(UiPainter& painter, const ScreenRect& rect) const {
    const UiTexture* source = texture_.get();
    const unsigned revision = source ? source->revision : 0;
    // maskAmount_ starts at -1, which a clamped amount cannot equal, so the first radial paint
    // builds the mask.
    if (maskAmount_ != fillAmount_ || maskReversed_ != fillReversed_ || maskSource_ != source ||
        maskSourceRevision_ != revision) {
        // Without a usable source, including one whose pixel data is shorter than its size claims,
        // a white square of kMaskSize is masked instead.
        const bool sourced = source != nullptr && source->width > 0 && source->height > 0 &&
                             source->rgba.size() >= static_cast<std::size_t>(source->width) *
                                                        static_cast<std::size_t>(source->height) *
                                                        4;
        const int w = sourced ? source->width : kMaskSize;
        const int h = sourced ? source->height : kMaskSize;
        radialMask_.width = w;
        radialMask_.height = h;
        radialMask_.rgba.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 255);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(w) - 0.5f;
                const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(h) - 0.5f;
                // Clockwise angle from twelve o'clock, as a fraction of a turn.
                float turn = std::atan2(dx, dy) / kTwoPi;
                // With dx given first, atan2 is 0 straight up and grows clockwise, but is negative
                // on the left half: nine o'clock gives -0.25 and becomes 0.75, or 0.25 when
                // reversed.
                if (turn < 0.0f) {
                    turn += 1.0f;
                }
                if (fillReversed_) {
                    turn = 1.0f - turn;
                }
                const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                                       static_cast<std::size_t>(x)) *
                                      4;
                if (sourced) {
                    for (std::size_t k = 0; k < 4; ++k) {
                        radialMask_.rgba[i + k] = source->rgba[i + k];
                    }
                }
                if (turn > fillAmount_) {
                    radialMask_.rgba[i + 3] = 0;
                }
            }
        }
        radialMask_.revision++;
        maskAmount_ = fillAmount_;
        maskReversed_ = fillReversed_;
        maskSource_ = source;
        maskSourceRevision_ = revision;
    }
    painter.DrawTexture(rect, radialMask_, DrawColor());
}

}  // namespace engine
