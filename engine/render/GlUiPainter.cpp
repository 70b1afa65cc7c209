#include "engine/render/GlUiPainter.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/GlUtil.h"
#include "engine/ui/Font.h"

namespace engine {

namespace {

// Cached textures unused for this many frames are freed.
constexpr std::int64_t kTextureIdleFrames = 300;

}  // namespace

GlUiPainter::GlUiPainter(unsigned spriteProgram, unsigned whiteTexture)
    : program_(spriteProgram), white_(whiteTexture) {
    viewProjLocation_ = gl::Uniform(program_, "uViewProj");
    alphaLocation_ = gl::Uniform(program_, "uAlphaTexture");
    textureLocation_ = gl::Uniform(program_, "uTexture");
    GLuint vao = 0;
    GLuint vbo = 0;
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    vao_ = vao;
    vbo_ = vbo;
    glBindVertexArray(vao_);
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
}

GlUiPainter::~GlUiPainter() {
    for (auto& [key, cached] : textures_) {
        gl::DeleteTexture(cached.id);
    }
    const GLuint vao = vao_;
    const GLuint vbo = vbo_;
    glDeleteBuffers(1, &vbo);
    glDeleteVertexArrays(1, &vao);
}

void GlUiPainter::Begin(const glm::vec2& screenSize) {
    screen_ = glm::max(screenSize, glm::vec2(1.0f));
    ++frame_;
    drawCalls_ = 0;
    glyphs_ = 0;
    vertices_.clear();
    clips_.clear();
    texture_ = white_;
    alphaTexture_ = false;
    active_ = true;

    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_SCISSOR_TEST);
    glUseProgram(program_);
    // Pixels, origin bottom-left; z is ignored on screen.
    const glm::mat4 projection = glm::ortho(0.0f, screen_.x, 0.0f, screen_.y, -1.0f, 1.0f);
    glUniformMatrix4fv(viewProjLocation_, 1, GL_FALSE, glm::value_ptr(projection));
    glUniform1i(textureLocation_, 0);
    glActiveTexture(GL_TEXTURE0);
}

void GlUiPainter::End() {
    Flush();
    glDisable(GL_SCISSOR_TEST);
    active_ = false;
    CollectGarbage();
}

void GlUiPainter::FillRect(const ScreenRect& rect, const Color& color) {
    Use(white_, false);
    Quad(rect, {0.5f, 0.5f}, {0.5f, 0.5f}, color);
}

void GlUiPainter::DrawTexture(const ScreenRect& rect, const UiTexture& texture, const Color& tint,
                              glm::vec2 uvMin, glm::vec2 uvMax) {
    Use(TextureFor(texture), false);
    Quad(rect, uvMin, uvMax, tint);
}

void GlUiPainter::DrawGlyphs(const Font& font, const std::vector<GlyphQuad>& glyphs,
                             const Color& color) {
    if (glyphs.empty()) {
        return;
    }
    // The atlas is white with coverage in alpha, so it tints like any texture.
    Use(TextureFor(font.Atlas()), false);
    for (const GlyphQuad& glyph : glyphs) {
        Quad(ScreenRect{glyph.p0, glyph.p1}, glyph.uv0, glyph.uv1, color);
    }
    glyphs_ += static_cast<int>(glyphs.size());
}

void GlUiPainter::PushClip(const ScreenRect& rect) {
    Flush();
    ScreenRect clip = rect;
    if (!clips_.empty()) {
        const ScreenRect& outer = clips_.back();
        clip.min = glm::max(clip.min, outer.min);
        clip.max = glm::max(glm::min(clip.max, outer.max), clip.min);
    }
    clips_.push_back(clip);
    ApplyClip();
}

void GlUiPainter::PopClip() {
    Flush();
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
    const int x0 = static_cast<int>(std::floor(c.min.x));
    const int y0 = static_cast<int>(std::floor(c.min.y));
    const int x1 = static_cast<int>(std::ceil(c.max.x));
    const int y1 = static_cast<int>(std::ceil(c.max.y));
    glEnable(GL_SCISSOR_TEST);
    glScissor(x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0));
}

unsigned GlUiPainter::TextureFor(const UiTexture& texture) {
    CachedTexture& cached = textures_[&texture];
    if (cached.id == 0) {
        cached.id = gl::CreateTexture(texture, false);
    } else if (cached.revision != texture.revision || cached.width != texture.width ||
               cached.height != texture.height) {
        gl::UpdateTexture(cached.id, texture);
    }
    cached.revision = texture.revision;
    cached.width = texture.width;
    cached.height = texture.height;
    cached.lastUsed = frame_;
    return cached.id;
}

void GlUiPainter::CollectGarbage() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame_ - it->second.lastUsed > kTextureIdleFrames) {
            gl::DeleteTexture(it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void GlUiPainter::Use(unsigned texture, bool alphaTexture) {
    if (texture != texture_ || alphaTexture != alphaTexture_) {
        Flush();
        texture_ = texture;
        alphaTexture_ = alphaTexture;
    }
}

void GlUiPainter::Quad(const ScreenRect& rect, glm::vec2 uv0, glm::vec2 uv1, const Color& color) {
    if (color.a <= 0.0f || rect.Width() <= 0.0f || rect.Height() <= 0.0f) {
        return;
    }
    const Vertex bl{rect.min.x, rect.min.y, 0, uv0.x, uv0.y, color.r, color.g, color.b, color.a};
    const Vertex br{rect.max.x, rect.min.y, 0, uv1.x, uv0.y, color.r, color.g, color.b, color.a};
    const Vertex tr{rect.max.x, rect.max.y, 0, uv1.x, uv1.y, color.r, color.g, color.b, color.a};
    const Vertex tl{rect.min.x, rect.max.y, 0, uv0.x, uv1.y, color.r, color.g, color.b, color.a};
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
    glBindTexture(GL_TEXTURE_2D, texture_);
    glUniform1f(alphaLocation_, alphaTexture_ ? 1.0f : 0.0f);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    ++drawCalls_;
    vertices_.clear();
}

}  // namespace engine
