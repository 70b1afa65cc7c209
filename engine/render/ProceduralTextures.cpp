/*
 * Computes small textures in code and shares one copy per kind. Make asks a shading function for
 * the grey level and alpha of each pixel; Get builds the whole set on its first call and
 * afterwards only picks a reference.
 */
#include "engine/render/ProceduralTextures.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr int kSize = 64;

unsigned char Byte(float v) {
    return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

UiTexture Make(int size, float (*shade)(float u, float v, float* alpha)) {
    UiTexture texture;
    texture.width = size;
    texture.height = size;
    texture.revision = 1;
    texture.rgba.resize(static_cast<std::size_t>(size * size * 4));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Sampling at pixel centres keeps patterns symmetric: at size 64, u runs from 0.5 / 64
            // to 63.5 / 64.
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
            // Stays opaque unless the shading function writes its own alpha.
            float alpha = 1.0f;
            const float grey = shade(u, v, &alpha);
            unsigned char* p = &texture.rgba[static_cast<std::size_t>((y * size + x) * 4)];
            p[0] = p[1] = p[2] = Byte(grey);
            p[3] = Byte(alpha);
        }
    }
    return texture;
}

// Light squares on white: the material colour tints both, so the check stays subtle.
float Checker(float u, float v, float* /*alpha*/) {
    const bool odd = ((u < 0.5f) != (v < 0.5f));
    return odd ? 0.86f : 1.0f;
}

float Stripes(float u, float v, float* /*alpha*/) {
    // Four diagonal bands per repeat, softened at their edges against aliasing.
    const float t = std::fmod((u + v) * 4.0f, 1.0f);
    // edge is 0 for t between 0.28 and 0.72, giving grey 0.7, and reaches 1 (white) once t is 0.27
    // from the middle.
    const float edge = std::clamp((std::abs(t - 0.5f) - 0.22f) * 20.0f, 0.0f, 1.0f);
    return 1.0f - 0.3f * (1.0f - edge);
}

float SoftDot(float u, float v, float* alpha) {
    const float dx = u - 0.5f;
    const float dy = v - 0.5f;
    const float r = std::sqrt(dx * dx + dy * dy) * 2.0f;
    // r reaches 1 at the middle of each side, so the corners are fully transparent. The curve
    // below flattens both ends: a falloff of 0.25 gives alpha 0.156.
    const float falloff = std::clamp(1.0f - r, 0.0f, 1.0f);
    *alpha = falloff * falloff * (3.0f - 2.0f * falloff);
    return 1.0f;
}

float White(float /*u*/, float /*v*/, float* /*alpha*/) {
    return 1.0f;
}

}  // namespace

const UiTexture& ProceduralTextures::Get(TextureKind kind) {
    // Statics are built once and last until the program ends, so returned references stay valid.
    static const UiTexture none = Make(1, White);
    static const UiTexture checker = Make(kSize, Checker);
    static const UiTexture stripes = Make(kSize, Stripes);
    static const UiTexture dot = Make(kSize, SoftDot);
    switch (kind) {
        case TextureKind::Checker:
            return checker;
        case TextureKind::Stripes:
            return stripes;
        case TextureKind::SoftDot:
            return dot;
        case TextureKind::None:
            break;
    }
    return none;
}

}  // namespace engine
