/*
 * Keeps a text layout that is built on demand: a setter marks it dirty only when its value really
 * changes, and Layout rebuilds it on the next call. Enabling adds the label to the world's live
 * list and disabling removes it.
 */
#include "engine/render/TextLabel3D.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/World.h"

namespace engine {

void TextLabel3D::SetText(std::string text) {
    if (text != text_) {
        text_ = std::move(text);
        dirty_ = true;
    }
}

void TextLabel3D::SetFontSize(float size) {
    // A negative size becomes 0 and a non-finite one 1. NaN must not be stored: it differs from
    // itself, so every later call would mark the layout dirty.
    const float clean = std::isfinite(size) ? std::max(size, 0.0f) : 1.0f;
    if (clean != size_) {
        size_ = clean;
        dirty_ = true;
    }
}

void TextLabel3D::SetAlignment(TextAlignment alignment) {
    if (alignment != alignment_) {
        alignment_ = alignment;
        dirty_ = true;
    }
}

void TextLabel3D::SetBold(bool bold) {
    if (bold != bold_) {
        bold_ = bold;
        dirty_ = true;
    }
}

const TextLayoutResult& TextLabel3D::Layout() const {
    if (dirty_) {
        TextLayoutSettings settings;
        settings.size = size_;
        settings.alignment = alignment_;
        settings.bold = bold_;
        settings.wrap = false;
        // A zero-sized rect at the origin: alignment anchors the block to it.
        layout_ = TextLayout::Layout(text_, ScreenRect{}, settings);
        dirty_ = false;
    }
    return layout_;
}

void TextLabel3D::OnEnable() {
    GetWorld().Live<TextLabel3D>().Add(*this);
}

void TextLabel3D::OnDisable() {
    GetWorld().Live<TextLabel3D>().Remove(*this);
}

}  // namespace engine
