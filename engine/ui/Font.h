#pragma once

#include <array>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/ui/UiPainter.h"

namespace engine {

// One glyph's metrics for a font size of 1 (multiply by the size in any unit: pixels
// for screen text, world units for 3D text). y is up from the baseline.
struct GlyphMetrics {
    float advance = 0.0f;
    glm::vec2 min{0.0f};   // quad bottom-left relative to the pen on the baseline
    glm::vec2 max{0.0f};   // quad top-right
    glm::vec2 uv0{0.0f};   // atlas place of min
    glm::vec2 uv1{0.0f};   // atlas place of max
    bool visible = false;  // false for blanks: advance only
};

// A TrueType face with printable ASCII (32..126) baked into an atlas texture (white,
// coverage in alpha, rows bottom-up like every UiTexture). Other characters show as
// '?'. A font that cannot be read logs an error and falls back to fixed-width metrics
// over a one-pixel white atlas, so text still lays out (and shows as blocks).
class Font {
public:
    static constexpr int kBakePixelHeight = 48;
    static constexpr int kFirstChar = 32;
    static constexpr int kCharCount = 95;

    // The game's faces from content/fonts (DejaVu Sans, regular and bold), loaded on
    // first use and kept for the whole run.
    static const Font& Regular();
    static const Font& Bold();
    // Never null; a missing or broken file gives the fallback font.
    static std::unique_ptr<Font> Load(const std::string& path);

    // The content folder: $ZW_CONTENT_DIR, else a "content" folder next to the
    // executable or up to three levels above it, else the source tree's.
    static std::string ContentDir();

    bool IsLoaded() const { return loaded_; }
    const std::string& Path() const { return path_; }
    const GlyphMetrics& Glyph(char c) const;
    // Vertical metrics for size 1: ascent above the baseline, descent below (negative),
    // and the distance between baselines.
    float Ascent() const { return ascent_; }
    float Descent() const { return descent_; }
    float LineHeight() const { return lineHeight_; }
    const UiTexture& Atlas() const { return atlas_; }

private:
    Font() = default;
    void MakeFallback();
    bool Bake(const std::string& bytes);

    std::string path_;
    bool loaded_ = false;
    std::array<GlyphMetrics, kCharCount> glyphs_{};
    float ascent_ = 0.8f;
    float descent_ = -0.2f;
    float lineHeight_ = 1.2f;
    UiTexture atlas_;
};

}  // namespace engine
