#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/vec4.hpp>

namespace engine {

// One frame's draw work as the GL backend issued it, worked out on the CPU the way the shaders
// work it out: every triangle corner in clip space with the colour, texture coordinates and
// emission its pixels get, and each draw's textures and blend, depth, cull and scissor states,
// in order. Made for a benchmark that replays the same pixels through the thinnest GL program
// it can (Renderer::CaptureNextFrame), so that our frame is measured against what the same work
// costs at least.
struct CapturedVertex {
    glm::vec4 clip;
    glm::vec4 color;
    // The mesh's texture coordinates and the material's scale (xy) and offset (zw) for them:
    // applied by the replay's vertex shader, as the game's does, so that a sharp pattern edge
    // lands on the same pixels to the last bit.
    float u = 0.0f, v = 0.0f;
    glm::vec4 uvTransform{1.0f, 1.0f, 0.0f, 0.0f};
    float emissionR = 0.0f, emissionG = 0.0f, emissionB = 0.0f;
};

// What a pixel computes: its colour alone, one of the two patterns, or a texture's sample
// times the colour (plus emission).
enum class CapturedShading : std::uint8_t { Color, Checker, Stripes, Texture };

enum class CapturedBlend : std::uint8_t { None, Alpha, Additive };

struct CapturedDraw {
    // A clear draws no vertices: clearColor and clearDepth say what it clears.
    bool clearColor = false;
    bool clearDepth = false;
    glm::vec4 clearValue{0.0f};
    std::size_t first = 0;
    std::size_t count = 0;
    CapturedShading shading = CapturedShading::Color;
    // GL names, valid in the context that drew the frame; sampler 0: the texture's own.
    unsigned texture = 0;
    unsigned sampler = 0;
    CapturedBlend blend = CapturedBlend::None;
    bool depthTest = false;
    bool depthWrite = false;
    // Back faces culled, clockwise fronts.
    bool cull = false;
    bool scissor = false;
    std::array<int, 4> scissorBox{};
};

struct FrameCapture {
    std::vector<CapturedVertex> vertices;
    std::vector<CapturedDraw> draws;
    // Set when the frame went through an off-screen target (a scaled scene or colour grading),
    // which a capture does not follow.
    bool offscreen = false;

    void Clear() {
        vertices.clear();
        draws.clear();
        offscreen = false;
    }
};

}  // namespace engine
