#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "engine/render/FrameCapture.h"
#include "engine/ui/UiPainter.h"

namespace engine {

// The GL side of screen UI painting: quads are gathered into one vertex stream and
// flushed as few draws as the texture and clip changes allow. Coordinates are screen
// pixels, origin bottom-left. Needs a current GL context for its whole life.
class GlUiPainter : public UiPainter {
public:
    // spriteProgram: the renderer's sprite program; solidProgram: the same without a texture,
    // for plain rectangles; whiteTexture: a 1x1 white texture.
    GlUiPainter(unsigned spriteProgram, unsigned solidProgram, unsigned whiteTexture);
    ~GlUiPainter() override;
    GlUiPainter(const GlUiPainter&) = delete;
    GlUiPainter& operator=(const GlUiPainter&) = delete;

    // Sets up the pixel projection and blend state; End flushes and restores.
    void Begin(const glm::vec2& screenSize);
    void End();

    void FillRect(const ScreenRect& rect, const Color& color) override;
    void DrawTexture(const ScreenRect& rect, const UiTexture& texture, const Color& tint,
                     glm::vec2 uvMin = glm::vec2(0.0f), glm::vec2 uvMax = glm::vec2(1.0f)) override;
    void DrawGlyphs(const Font& font, const std::vector<GlyphQuad>& glyphs,
                    const Color& color) override;
    void PushClip(const ScreenRect& rect) override;
    void PopClip() override;

    // Every draw also goes into `capture` (null: none), until called again.
    void CaptureInto(FrameCapture* capture) { capture_ = capture; }

    int DrawCalls() const { return drawCalls_; }
    int Glyphs() const { return glyphs_; }

    // The GL texture for CPU pixels, uploaded again when their revision changes.
    // Textures not used for a while are deleted (their owners may be gone).
    unsigned TextureFor(const UiTexture& texture);
    // Deletes cached textures not used in the last few hundred frames.
    void CollectGarbage();

private:
    struct Vertex {
        float x, y, z, u, v, r, g, b, a;
    };
    struct CachedTexture {
        unsigned id = 0;
        unsigned revision = 0;
        int width = 0;
        int height = 0;
        std::int64_t lastUsed = 0;
        // Counts of texels with some alpha in every rectangle from the origin (a summed-area
        // table, (width + 1) x (height + 1)); empty when the texture has no see-through texel.
        // Made when the texture is first drawn big.
        std::vector<std::int32_t> covered;
        // The same for opaque white texels; made with `covered`.
        std::vector<std::int32_t> opaqueWhite;
        bool coverageKnown = false;
    };

    CachedTexture& Cache(const UiTexture& texture);
    // A big image drawn whole: only the cells of a grid over it where the texture (or what
    // filtering reads next to it) has some alpha, so see-through parts cost no fragments.
    void TrimmedQuads(const ScreenRect& rect, const CachedTexture& cached, const Color& color);
    // magnified: every quad until the next change shows its texels at least one to a pixel.
    void Use(unsigned texture, bool alphaTexture, bool magnified);
    void Quad(const ScreenRect& rect, glm::vec2 uv0, glm::vec2 uv1, const Color& color);
    void Flush();
    void ApplyClip();

    void Capture(bool textured);

    FrameCapture* capture_ = nullptr;
    glm::mat4 projection_{1.0f};
    unsigned program_;
    unsigned solidProgram_;
    unsigned white_;
    unsigned vao_ = 0;
    unsigned vbo_ = 0;
    int viewProjLocation_ = -1;
    int solidViewProjLocation_ = -1;
    unsigned programInUse_ = 0;
    int alphaLocation_ = -1;
    int textureLocation_ = -1;

    std::vector<Vertex> vertices_;
    unsigned texture_ = 0;
    bool alphaTexture_ = false;
    bool magnified_ = false;
    // Bilinear without mipmaps, for magnified quads: what their mipmapped textures give
    // there anyway, without a software rasteriser working out a mip level per pixel.
    unsigned magnifySampler_ = 0;
    std::vector<ScreenRect> clips_;
    glm::vec2 screen_{1.0f};
    bool active_ = false;
    int drawCalls_ = 0;
    int glyphs_ = 0;
    std::int64_t frame_ = 0;
    std::unordered_map<const UiTexture*, CachedTexture> textures_;
};

}  // namespace engine
