/*
 * Turns UI rectangles, images and glyph runs into coloured triangles gathered in vertices_, and
 * sends them to GL in batches. Drawing calls go through Use, which flushes the pending batch if
 * the texture or filtering differs, and then Quad, which appends two triangles. Clip changes flush
 * too, since the scissor box applies to a whole draw. Calls belong between Begin and End: outside
 * that pair Flush drops what was queued. GL textures are cached by the address of their UiTexture,
 * stamped with the frame counter that Begin advances, and swept for idle ones in End.
 */
#include "engine/render/GlUiPainter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/GlApi.h"
#include "engine/render/GlUtil.h"
#include "engine/ui/Font.h"

namespace engine {

namespace {

// Cached textures unused for this many frames are freed.
constexpr std::int64_t kTextureIdleFrames = 300;
// Images covering at least this many pixels on screen are trimmed on a grid of this many
// cells per side.
constexpr float kTrimMinArea = 96.0f * 96.0f;
constexpr int kTrimCells = 16;

// Counts of the texels that pass `test` in every rectangle from the origin (a summed-area
// table, (width + 1) x (height + 1)).
template <typename Test>
std::vector<std::int32_t> SummedTable(const UiTexture& texture, Test test) {
    const int w = texture.width;
    const int h = texture.height;
    const auto stride = static_cast<std::size_t>(w) + 1;
    // The extra first row and column stay zero, so a lookup at x = 0 or y = 0 needs no special
    // case. The last entry ends up as the total count for the texture.
    std::vector<std::int32_t> table(stride * (static_cast<std::size_t>(h) + 1), 0);
    for (int y = 0; y < h; ++y) {
        std::int32_t row = 0;
        for (int x = 0; x < w; ++x) {
            const std::size_t texel =
                (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + x) * 4u;
            // The running count of this row is added to the entry above. For a 2x2 texture whose
            // texels (0,0) and (1,1) pass, the table rows become 0 0 0, 0 1 1 and 0 1 2.
            row += test(&texture.rgba[texel]) ? 1 : 0;
            table[(y + 1) * stride + x + 1] = table[y * stride + x + 1] + row;
        }
    }
    return table;
}

// Guards SummedTable, which indexes the pixels without checks of its own. The signs are tested
// first because a negative size would turn into a huge one in the unsigned product.
bool Readable(const UiTexture& texture) {
    return texture.width > 0 && texture.height > 0 &&
           texture.rgba.size() >= static_cast<std::size_t>(texture.width) *
                                      static_cast<std::size_t>(texture.height) * 4u;
}

// Texels counted by a summed table in [x0, x1) x [y0, y1), clamped to the texture.
std::int32_t CountIn(const std::vector<std::int32_t>& table, int w, int h, int x0, int y0, int x1,
                     int y1) {
    x0 = std::clamp(x0, 0, w);
    x1 = std::clamp(x1, 0, w);
    y0 = std::clamp(y0, 0, h);
    y1 = std::clamp(y1, 0, h);
    const auto stride = static_cast<std::size_t>(w) + 1;
    const auto at = [&](int x, int y) { return table[static_cast<std::size_t>(y) * stride + x]; };
    // The two strips left of and below the box are subtracted, and the corner they share is added
    // back. In the 2x2 example above, the box [1, 2) x [1, 2) gives 2 - 1 - 1 + 1 = 1.
    return at(x1, y1) - at(x0, y1) - at(x1, y0) + at(x0, y0);
}

}  // namespace

GlUiPainter::GlUiPainter(unsigned spriteProgram, unsigned solidProgram, unsigned whiteTexture)
    : program_(spriteProgram), solidProgram_(solidProgram), white_(whiteTexture) {
    // A location of -1 is harmless later, because GL ignores uniform writes to it.
    viewProjLocation_ = gl::Uniform(program_, "uViewProj");
    solidViewProjLocation_ = gl::Uniform(solidProgram_, "uViewProj");
    alphaLocation_ = gl::Uniform(program_, "uAlphaTexture");
    textureLocation_ = gl::Uniform(program_, "uTexture");
    GLuint vao = 0;
    GLuint vbo = 0;
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    vao_ = vao;
    vbo_ = vbo;
    glBindVertexArray(vao_);
    // The buffer must be bound before the attribute pointers are set: each pointer call records
    // the buffer bound at that moment in the vertex array. The locations 0, 2 and 7 have to match
    // the inputs of both programs.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(7);
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, r)));
    glBindVertexArray(0);
    GLuint sampler = 0;
    glGenSamplers(1, &sampler);
    magnifySampler_ = sampler;
    // While bound to a texture unit, a sampler object overrides the filter and wrap settings
    // stored in the texture, so one sampler serves all the magnified textures.
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GlUiPainter::~GlUiPainter() {
    for (auto& [key, cached] : textures_) {
        // Only what this object created is deleted; the two programs and the white texture were
        // handed in by the caller and are left alone.
        gl::DeleteTexture(cached.id);
    }
    const GLuint sampler = magnifySampler_;
    glDeleteSamplers(1, &sampler);
    const GLuint vao = vao_;
    const GLuint vbo = vbo_;
    glDeleteBuffers(1, &vbo);
    glDeleteVertexArrays(1, &vao);
}

void GlUiPainter::Begin(const glm::vec2& screenSize) {
    // At least one pixel per side, so a zero-sized window does not make the projection divide by
    // zero.
    screen_ = glm::max(screenSize, glm::vec2(1.0f));
    ++frame_;
    drawCalls_ = 0;
    glyphs_ = 0;
    vertices_.clear();
    clips_.clear();
    texture_ = white_;
    alphaTexture_ = false;
    magnified_ = true;
    active_ = true;

    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha uses a source factor of one so coverage accumulates properly. Drawing alpha 0.5 over
    // an opaque target keeps 0.5 + 0.5 = 1, where the colour factor would leave 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_SCISSOR_TEST);
    // Pixels, origin bottom-left; z is ignored on screen.
    const glm::mat4 projection = glm::ortho(0.0f, screen_.x, 0.0f, screen_.y, -1.0f, 1.0f);
    projection_ = projection;
    // glUniform calls write to the program in use, so both are bound in turn. The sprite program
    // goes last, and programInUse_ must record it or Flush would skip a switch it needs.
    glUseProgram(solidProgram_);
    glUniformMatrix4fv(solidViewProjLocation_, 1, GL_FALSE, glm::value_ptr(projection));
    glUseProgram(program_);
    glUniformMatrix4fv(viewProjLocation_, 1, GL_FALSE, glm::value_ptr(projection));
    glUniform1i(textureLocation_, 0);
    programInUse_ = program_;
    glActiveTexture(GL_TEXTURE0);
}

void GlUiPainter::End() {
    // Has to come before active_ is cleared, or the last batch would be thrown away.
    Flush();
    // A sampler left on unit 0 would override the filtering of whatever other code binds there
    // next.
    glBindSampler(0, 0);
    glDisable(GL_SCISSOR_TEST);
    active_ = false;
    CollectGarbage();
}

void GlUiPainter::FillRect(const ScreenRect& rect, const Color& color) {
    // The same arguments on each call let consecutive fills share one draw. The texture
    // coordinates play no part in the shading, as Flush picks the untextured program for white_.
    Use(white_, false, true);
    Quad(rect, {0.5f, 0.5f}, {0.5f, 0.5f}, color);
}

void GlUiPainter::DrawTexture(const ScreenRect& rect, const UiTexture& texture, const Color& tint,
                              glm::vec2 uvMin, glm::vec2 uvMax) {
    CachedTexture& cached = Cache(texture);
    // The image counts as magnified when both sides have at least a pixel per texel shown. A 256
    // texel wide texture with u from 0 to 0.5 shows 128 texels, so it needs 128 pixels or more.
    // The absolute value allows for flipped coordinates.
    Use(cached.id, false,
        rect.Width() >= static_cast<float>(texture.width) * std::fabs(uvMax.x - uvMin.x) &&
            rect.Height() >= static_cast<float>(texture.height) * std::fabs(uvMax.y - uvMin.y));
    // The trimming grid spans the whole texture from 0 to 1, so partial or flipped regions are
    // drawn as one quad.
    const bool whole = uvMin == glm::vec2(0.0f) && uvMax == glm::vec2(1.0f);
    if (whole && rect.Width() * rect.Height() >= kTrimMinArea) {
        if (!cached.coverageKnown) {
            // Set before the pixels are checked, so an unreadable texture is not examined again
            // until Cache sees it change. Its empty table then sends it to the plain quad below.
            cached.coverageKnown = true;
            if (Readable(texture)) {
                cached.covered =
                    SummedTable(texture, [](const unsigned char* t) { return t[3] != 0; });
                if (cached.covered.back() == texture.width * texture.height) {
                    cached.covered.clear();  // nothing to trim
                } else {
                    cached.opaqueWhite = SummedTable(texture, [](const unsigned char* t) {
                        return t[0] == 255 && t[1] == 255 && t[2] == 255 && t[3] == 255;
                    });
                }
            }
        }
        // A non-empty covered table implies opaqueWhite was built as well, which TrimmedQuads
        // relies on.
        if (!cached.covered.empty()) {
            TrimmedQuads(rect, cached, tint);
            return;
        }
    }
    Quad(rect, uvMin, uvMax, tint);
}

void GlUiPainter::TrimmedQuads(const ScreenRect& rect, const CachedTexture& cached,
                               const Color& color) {
    const int w = cached.width;
    const int h = cached.height;
    // Filtering reads a texel or two around each sample, and a mipmap level 2^L texels of
    // the base; the margin covers both for the level this size is drawn from.
    const float shrink =
        std::max(static_cast<float>(w) / rect.Width(), static_cast<float>(h) / rect.Height());
    // Rounded up to the coarser of the two mip levels that trilinear filtering blends. A 512 texel
    // side drawn at 200 pixels shrinks by 2.56, giving level 2 and a margin of (2 << 2) + 1 = 9
    // texels; unshrunk images get a margin of 3.
    const int level = shrink > 1.0f ? static_cast<int>(std::ceil(std::log2(shrink))) : 0;
    const int margin = (2 << level) + 1;
    const glm::vec2 size(rect.Width(), rect.Height());
    // Cells that read only opaque white texels are drawn as plain rectangles of the tint
    // after the textured ones (cells never overlap): most of a rounded panel, at a fraction
    // of the cost of filtering.
    enum class Cell { Empty, Plain, Textured };
    std::vector<ScreenRect> plain;
    for (int row = 0; row < kTrimCells; ++row) {
        // Integer division rounds cell edges down to whole texels, while the quads use exact
        // sixteenths. For h = 100, row 1 starts at texel 6 rather than 6.25; the margin absorbs
        // the difference. It also gives an area to cells that come out empty in textures under 16
        // texels.
        const int y0 = row * h / kTrimCells;
        const int y1 = (row + 1) * h / kTrimCells;
        Cell run = Cell::Empty;
        int runStart = 0;
        // Runs one step past the last column, where the cell stays Empty, so a run that reaches
        // the right edge is still emitted.
        for (int column = 0; column <= kTrimCells; ++column) {
            Cell cell = Cell::Empty;
            if (column < kTrimCells) {
                const int x0 = column * w / kTrimCells;
                const int x1 = (column + 1) * w / kTrimCells;
                // Clamped here as well as in CountIn, because the white test compares the count
                // with the area that really lies inside the texture.
                const int ax0 = std::clamp(x0 - margin, 0, w);
                const int ax1 = std::clamp(x1 + margin, 0, w);
                const int ay0 = std::clamp(y0 - margin, 0, h);
                const int ay1 = std::clamp(y1 + margin, 0, h);
                if (CountIn(cached.covered, w, h, ax0, ay0, ax1, ay1) > 0) {
                    const bool white = CountIn(cached.opaqueWhite, w, h, ax0, ay0, ax1, ay1) ==
                                       (ax1 - ax0) * (ay1 - ay0);
                    cell = white ? Cell::Plain : Cell::Textured;
                }
            }
            // Neighbouring cells of one kind merge into a single quad. If columns 3 to 12 are
            // Textured and the others Empty, the row yields one quad with u from 3/16 to 13/16.
            if (cell == run) {
                continue;
            }
            if (run != Cell::Empty) {
                const glm::vec2 uv0(static_cast<float>(runStart) / kTrimCells,
                                    static_cast<float>(row) / kTrimCells);
                const glm::vec2 uv1(static_cast<float>(column) / kTrimCells,
                                    static_cast<float>(row + 1) / kTrimCells);
                // Adjacent parts compute their common edge from the same fraction, so they meet
                // without gaps or overlap.
                const ScreenRect part{rect.min + uv0 * size, rect.min + uv1 * size};
                if (run == Cell::Plain) {
                    plain.push_back(part);
                } else {
                    // Depends on DrawTexture having already selected the image through Use.
                    Quad(part, uv0, uv1, color);
                }
            }
            run = cell;
            runStart = column;
        }
    }
    // Held back until now because FillRect switches to the white texture: mixing the two kinds
    // would flush at every change, while this order needs one switch.
    for (const ScreenRect& part : plain) {
        FillRect(part, color);
    }
}

void GlUiPainter::DrawGlyphs(const Font& font, const std::vector<GlyphQuad>& glyphs,
                             const Color& color) {
    if (glyphs.empty()) {
        return;
    }
    // The atlas is white with coverage in alpha, so it tints like any texture.
    const UiTexture& atlas = font.Atlas();
    const GlyphQuad& first = glyphs.front();
    // The first glyph decides the filtering for the whole run, which keeps the text in one batch.
    // The early return above matters here, as front() needs a non-empty list.
    Use(TextureFor(atlas), false,
        first.p1.x - first.p0.x >=
                static_cast<float>(atlas.width) * std::fabs(first.uv1.x - first.uv0.x) &&
            first.p1.y - first.p0.y >=
                static_cast<float>(atlas.height) * std::fabs(first.uv1.y - first.uv0.y));
    for (const GlyphQuad& glyph : glyphs) {
        Quad(ScreenRect{glyph.p0, glyph.p1}, glyph.uv0, glyph.uv1, color);
    }
    glyphs_ += static_cast<int>(glyphs.size());
}

void GlUiPainter::PushClip(const ScreenRect& rect) {
    // Quads already queued belong to the old clip and must be drawn before the scissor moves.
    Flush();
    ScreenRect clip = rect;
    if (!clips_.empty()) {
        const ScreenRect& outer = clips_.back();
        clip.min = glm::max(clip.min, outer.min);
        // Clips are stored already intersected, so the top entry alone is enough. The outer max
        // keeps disjoint clips from going negative: 150 to 200 inside 0 to 100 becomes 150 to 150,
        // which draws nothing.
        clip.max = glm::max(glm::min(clip.max, outer.max), clip.min);
    }
    clips_.push_back(clip);
    ApplyClip();
}

void GlUiPainter::PopClip() {
    Flush();
    // A pop with no clip open is tolerated and leaves scissoring off.
    if (!clips_.empty()) {
        clips_.pop_back();
    }
    ApplyClip();
}

void GlUiPainter::ApplyClip() {
    if (clips_.empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const ScreenRect& c = clips_.back();
    // Rounded outwards so partly covered edge pixels are kept: 10.4 to 20.2 becomes x0 = 10 and a
    // width of 11. Capture repeats this rounding and must stay in step with it.
    const int x0 = static_cast<int>(std::floor(c.min.x));
    const int y0 = static_cast<int>(std::floor(c.min.y));
    const int x1 = static_cast<int>(std::ceil(c.max.x));
    const int y1 = static_cast<int>(std::ceil(c.max.y));
    glEnable(GL_SCISSOR_TEST);
    glScissor(x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0));
}

unsigned GlUiPainter::TextureFor(const UiTexture& texture) {
    return Cache(texture).id;
}

GlUiPainter::CachedTexture& GlUiPainter::Cache(const UiTexture& texture) {
    // A first lookup inserts an entry with id 0, which marks it as not yet uploaded. The returned
    // reference survives later insertions into the map, but not the removal of its own entry.
    CachedTexture& cached = textures_[&texture];
    const bool fresh = cached.id == 0;
    const bool changed = cached.revision != texture.revision || cached.width != texture.width ||
                         cached.height != texture.height;
    if (fresh) {
        cached.id = gl::CreateTexture(texture, false);
    } else if (changed) {
        gl::UpdateTexture(cached.id, texture);
    }
    // The coverage tables describe the old pixels, so they are dropped and rebuilt at the next
    // large draw.
    if (fresh || changed) {
        cached.covered.clear();
        cached.opaqueWhite.clear();
        cached.coverageKnown = false;
    }
    cached.revision = texture.revision;
    cached.width = texture.width;
    cached.height = texture.height;
    cached.lastUsed = frame_;
    return cached;
}

void GlUiPainter::CollectGarbage() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // An entry last used in frame 100 is freed in frame 401, when the difference first exceeds
        // 300. End calls this after its flush, so no queued quad still needs a deleted texture.
        if (frame_ - it->second.lastUsed > kTextureIdleFrames) {
            gl::DeleteTexture(it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void GlUiPainter::Use(unsigned texture, bool alphaTexture, bool magnified) {
    if (texture != texture_ || alphaTexture != alphaTexture_ || magnified != magnified_) {
        // Flush reads the three fields below, so it must run while they still describe the queued
        // quads.
        Flush();
        texture_ = texture;
        alphaTexture_ = alphaTexture;
        magnified_ = magnified;
    }
}

void GlUiPainter::Quad(const ScreenRect& rect, glm::vec2 uv0, glm::vec2 uv1, const Color& color) {
    // Invisible or inverted rectangles add no vertices, so a batch made only of them costs no draw
    // call.
    if (color.a <= 0.0f || rect.Width() <= 0.0f || rect.Height() <= 0.0f) {
        return;
    }
    const Vertex bl{rect.min.x, rect.min.y, 0, uv0.x, uv0.y, color.r, color.g, color.b, color.a};
    const Vertex br{rect.max.x, rect.min.y, 0, uv1.x, uv0.y, color.r, color.g, color.b, color.a};
    const Vertex tr{rect.max.x, rect.max.y, 0, uv1.x, uv1.y, color.r, color.g, color.b, color.a};
    const Vertex tl{rect.min.x, rect.max.y, 0, uv0.x, uv1.y, color.r, color.g, color.b, color.a};
    // Two triangles share the diagonal from bottom left to top right, written out as six vertices
    // because the draw uses no index buffer.
    vertices_.insert(vertices_.end(), {bl, br, tr, bl, tr, tl});
}

void GlUiPainter::Flush() {
    if (vertices_.empty() || !active_) {
        vertices_.clear();
        return;
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Fresh storage each flush (orphaning), so the driver need not wait for the last draw.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    // Plain rectangles skip the texture: on a software rasteriser filtering is most of what
    // a UI pixel costs.
    const unsigned program = texture_ == white_ ? solidProgram_ : program_;
    if (program != programInUse_) {
        glUseProgram(program);
        programInUse_ = program;
    }
    if (program == program_) {
        glBindTexture(GL_TEXTURE_2D, texture_);
        // Sampler 0 hands filtering back to the texture's own mipmapped settings, which shrunken
        // images need.
        glBindSampler(0, magnified_ ? magnifySampler_ : 0);
        glUniform1f(alphaLocation_, alphaTexture_ ? 1.0f : 0.0f);
    }
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    ++drawCalls_;
    // Capture copies vertices_, so it has to run before the clear.
    if (capture_ != nullptr) {
        Capture(program == program_);
    }
    vertices_.clear();
}

void GlUiPainter::Capture(bool textured) {
    CapturedDraw draw;
    // Vertices of all captured draws share one list; the start index is taken before this batch is
    // appended.
    draw.first = capture_->vertices.size();
    draw.count = vertices_.size();
    draw.shading = textured ? CapturedShading::Texture : CapturedShading::Color;
    if (textured) {
        draw.texture = texture_;
        draw.sampler = magnified_ ? magnifySampler_ : 0;
    }
    draw.blend = CapturedBlend::Alpha;
    if (!clips_.empty()) {
        const ScreenRect& c = clips_.back();
        const int x0 = static_cast<int>(std::floor(c.min.x));
        const int y0 = static_cast<int>(std::floor(c.min.y));
        draw.scissor = true;
        draw.scissorBox = {x0, y0, std::max(static_cast<int>(std::ceil(c.max.x)) - x0, 0),
                           std::max(static_cast<int>(std::ceil(c.max.y)) - y0, 0)};
    }
    for (const Vertex& s : vertices_) {
        CapturedVertex v;
        // Stored in clip space, so the capture does not depend on the screen size: on an 800 pixel
        // wide screen x = 400 becomes 0 and x = 800 becomes 1.
        v.clip = projection_ * glm::vec4(s.x, s.y, s.z, 1.0f);
        v.color = {s.r, s.g, s.b, s.a};
        v.u = s.u;
        v.v = s.v;
        capture_->vertices.push_back(v);
    }
    capture_->draws.push_back(draw);
}

}  // namespace engine
