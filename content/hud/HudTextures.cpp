/*
 * Rasterises the HUD's shapes into RGBA pixel buffers on the CPU. The public methods share one
 * path: Blank allocates the buffer, a loop over the pixels works out a signed distance from the
 * shape's edge, Coverage turns that into alpha and Put stores the pixel. Distances are negative
 * inside a shape, and their unit differs: shares of the radius for the disc and coin, pixels for
 * the rectangle, half-texture units for the arrow. Nothing is cached here, so a caller that wants
 * to share a picture must keep the returned pointer.
 */
#include "content/hud/HudTextures.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/vec2.hpp>

#include "content/look/Look.h"
#include "engine/base/MathUtil.h"

namespace content {

namespace {

constexpr int kDiscSize = 128;
// Texture pixels per reference unit of a rounded rectangle.
constexpr float kRectScale = 0.5f;
constexpr int kCoinTextureSize = 96;
constexpr int kArrowSize = 96;

// 1 inside, 0 outside, a linear fade of `feather` across the edge at distance 0.
float Coverage(float signedDistance, float feather) {
    // The fade is centred on the edge: with feather 0.08, distance -0.04 gives 1, 0 gives 0.5 and
    // 0.04 gives 0. The feather is a divisor, so it must be above 0.
    return engine::Clamp01(0.5f - signedDistance / feather);
}

unsigned char Byte(float v) {
    // Clamping comes first because a value past 1 would not fit the byte; 0.5 becomes 127.5 and
    // rounds to 128.
    return static_cast<unsigned char>(std::lround(engine::Clamp01(v) * 255.0f));
}

std::shared_ptr<engine::UiTexture> Blank(int width, int height) {
    auto texture = std::make_shared<engine::UiTexture>();
    texture->width = width;
    texture->height = height;
    texture->rgba.assign(static_cast<std::size_t>(width * height * 4), 0);
    texture->revision = 1;
    return texture;
}

void Put(engine::UiTexture& texture, int x, int y, const engine::Color& color) {
    // Rows lie one after another at four bytes a pixel, so pixel (2, 1) of a 96-wide texture
    // starts at byte 392. There is no bounds check: x and y must be inside the texture.
    const std::size_t i = static_cast<std::size_t>((y * texture.width + x) * 4);
    texture.rgba[i + 0] = Byte(color.r);
    texture.rgba[i + 1] = Byte(color.g);
    texture.rgba[i + 2] = Byte(color.b);
    texture.rgba[i + 3] = Byte(color.a);
}

// Distance from the pixel centre to the texture centre, in units of the radius.
float RadialDistance(int x, int y, int size) {
    const float half = static_cast<float>(size) * 0.5f;
    // The added 0.5 samples pixel centres and keeps the shape symmetric: at size 128 the first and
    // last columns land at -0.992 and 0.992.
    const glm::vec2 p((static_cast<float>(x) + 0.5f - half) / half,
                      (static_cast<float>(y) + 0.5f - half) / half);
    return glm::length(p);
}

}  // namespace

std::shared_ptr<const engine::UiTexture> HudTextures::Disc(float ring, float softness) {
    auto texture = Blank(kDiscSize, kDiscSize);
    for (int y = 0; y < kDiscSize; ++y) {
        for (int x = 0; x < kDiscSize; ++x) {
            const float r = RadialDistance(x, y, kDiscSize);
            // The edge sits at 1 - softness so that the fade ends before the texture's border:
            // with 0.08, alpha falls from 1 at r = 0.88 to 0 at 0.96.
            float alpha = Coverage(r - (1.0f - softness), softness);
            if (ring > 0.0f) {
                // Cuts out an inner disc: ring 0.2 puts the hole's edge at r = 0.8.
                alpha *= 1.0f - Coverage(r - (1.0f - ring), softness);
            }
            Put(*texture, x, y, engine::Color{1.0f, 1.0f, 1.0f, alpha});
        }
    }
    return texture;
}

std::shared_ptr<const engine::UiTexture> HudTextures::RoundedRect(float width, float height,
                                                                  float radius) {
    const int w = std::max(4, static_cast<int>(std::lround(width * kRectScale)));
    const int h = std::max(4, static_cast<int>(std::lround(height * kRectScale)));
    // Capping the radius at half the shorter side also keeps the clamp bounds below in order. A
    // 200 x 40 image with radius 20 gives 100 x 20 pixels and r = 10.
    const float r = std::min(radius * kRectScale, static_cast<float>(std::min(w, h)) * 0.5f);
    auto texture = Blank(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            const float py = static_cast<float>(y) + 0.5f;
            // Distance to the inner rectangle the corners are drawn around, minus the radius.
            const float cx = std::clamp(px, r, static_cast<float>(w) - r);
            const float cy = std::clamp(py, r, static_cast<float>(h) - r);
            // Between the corners the clamp returns the coordinate itself, so that axis adds
            // nothing. Deep inside, d is -r, so full opacity there needs r of at least 0.75
            // pixels.
            const float d = glm::length(glm::vec2(px - cx, py - cy)) - r;
            Put(*texture, x, y, engine::Color{1.0f, 1.0f, 1.0f, Coverage(d, 1.5f)});
        }
    }
    return texture;
}

std::shared_ptr<const engine::UiTexture> HudTextures::Coin() {
    auto texture = Blank(kCoinTextureSize, kCoinTextureSize);
    const engine::Color rim = palette::Rgb(0xCA, 0x8A, 0x04);
    const engine::Color face = palette::kGold;
    const engine::Color shine = palette::Rgb(0xFE, 0xF0, 0x8A);
    // One pixel's width, as the radius spans 48 pixels.
    const float feather = 2.0f / kCoinTextureSize;
    for (int y = 0; y < kCoinTextureSize; ++y) {
        for (int x = 0; x < kCoinTextureSize; ++x) {
            const float r = RadialDistance(x, y, kCoinTextureSize);
            engine::Color color = r > 0.78f ? rim : face;
            // An inner rim line and a highlight toward the top left.
            if (std::abs(r - 0.62f) < 0.05f) {
                color = rim;
            }
            // These offsets are shares of the whole texture, not of the radius as r is. The spot
            // is about 0.11 wide in radius and is painted last, so it covers the inner rim line
            // where they meet.
            const float hx = static_cast<float>(x) / kCoinTextureSize - 0.36f;
            const float hy = static_cast<float>(y) / kCoinTextureSize - 0.66f;
            if (hx * hx + hy * hy < 0.012f) {
                color = shine;
            }
            color.a = Coverage(r - 1.0f + feather, feather);
            Put(*texture, x, y, color);
        }
    }
    return texture;
}

std::shared_ptr<const engine::UiTexture> HudTextures::Arrow(int direction) {
    // The arrow pointing right, in the texture's -1..1 square: a head and a shaft, and the
    // signed distance of a point to their union (each piece's largest distance past a side).
    const glm::vec2 corners[3] = {{0.95f, 0.0f}, {0.05f, 0.62f}, {0.05f, -0.62f}};
    const auto distance = [&corners](glm::vec2 p) {
        float head = -1e9f;
        for (int i = 0; i < 3; ++i) {
            const glm::vec2 a = corners[i];
            const glm::vec2 b = corners[(i + 1) % 3];
            // Points outward only because the corners run counter-clockwise; listing them the
            // other way would swap inside and outside.
            const glm::vec2 normal = glm::normalize(glm::vec2(b.y - a.y, a.x - b.x));
            head = std::max(head, glm::dot(p - a, normal));
        }
        // A box from x = -0.88 to 0.12, which runs past the head's back edge at 0.05 so that the
        // outline has no gap.
        const float shaft = std::max(std::abs(p.x + 0.38f) - 0.5f, std::abs(p.y) - 0.24f);
        return std::min(head, shaft);
    };
    // Each pixel is turned by the opposite angle instead of turning the arrow. With direction 2, a
    // pixel at (0, 0.9) maps to (0.9, 0), near the tip, so the arrow points up.
    const float angle = static_cast<float>(direction) * 0.25f * glm::pi<float>();
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    constexpr float kRim = 0.14f;
    constexpr float kFeather = 0.05f;
    const engine::Color rim{0.12f, 0.16f, 0.22f, 1.0f};
    auto texture = Blank(kArrowSize, kArrowSize);
    const float half = static_cast<float>(kArrowSize) * 0.5f;
    for (int y = 0; y < kArrowSize; ++y) {
        for (int x = 0; x < kArrowSize; ++x) {
            const glm::vec2 q((static_cast<float>(x) + 0.5f - half) / half,
                              (static_cast<float>(y) + 0.5f - half) / half);
            // Turned back into the arrow's own frame.
            const glm::vec2 p(c * q.x + s * q.y, -s * q.x + c * q.y);
            const float d = distance(p);
            // Adding kRim moves the edge inward, so white starts about 0.14 inside the outline and
            // the band between stays dark.
            const float inner = Coverage(d + kRim, kFeather);
            const float alpha = Coverage(d, kFeather);
            engine::Color color = engine::Lerp(rim, engine::Color::White(), inner);
            color.a = alpha;
            Put(*texture, x, y, color);
        }
    }
    return texture;
}

}  // namespace content
