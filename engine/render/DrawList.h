#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/base/Color.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/ui/UiPainter.h"

namespace engine {

class ColorAdjustment;
class Font;

// What the GPU side keeps of a mesh the front end asked to have uploaded.
struct UploadedMesh {
    // The GPU's handle for the mesh's buffers; the front end only passes it along.
    unsigned vertexArray = 0;
    // Every triangle's corners have one normal: a plain material may shade it flat.
    bool faceted = false;
};

// One drawn mesh, laid out as the instanced mesh shaders read it.
struct MeshInstance {
    glm::mat4 model;
    glm::vec4 color;
    glm::vec4 emission;
};

// One instanced draw: consecutive instances of one sub-mesh with the same material state
// (colour and emission travel per instance).
struct MeshBatch {
    const UploadedMesh* mesh = nullptr;
    std::uint64_t meshId = 0;
    int subMesh = 0;
    int indexStart = 0;
    int indexCount = 0;
    TextureKind texture = TextureKind::None;
    glm::vec2 textureScale{1.0f};
    glm::vec2 textureOffset{0.0f};
    bool unlit = false;
    std::size_t firstInstance = 0;
    std::size_t instanceCount = 0;
};

// A corner of a coloured, textured triangle (sky cells, trails, glyphs).
struct SpriteVertex {
    float x, y, z, u, v, r, g, b, a;
};

// Every glyph of one font atlas that a camera shows, in the labels' order.
struct LabelBatch {
    const Font* font = nullptr;
    std::vector<SpriteVertex> vertices;
};

// One world-space emitter's quads: `count` pairs of (centre and size, colour) in
// DrawList::particleData from `first`.
struct ParticleDraw {
    std::size_t first = 0;
    std::size_t count = 0;
    TextureKind texture = TextureKind::SoftDot;
    bool additive = false;
};

// A screen-space particle, painted with the UI.
struct ScreenParticle {
    ScreenRect rect;
    TextureKind texture = TextureKind::SoftDot;
    Color color;
};

// Everything one camera draws, in drawing order: the clear, the opaque batches, the sky
// (only where the opaque meshes left the far depth), the transparent batches, trails, the
// frame's world particles, then 3D text.
struct CameraPass {
    CameraClear clear = CameraClear::Sky;
    // The sky's bottom colour for a sky camera: that much the clear gives.
    Color clearColor;
    glm::mat4 viewProj{1.0f};
    // The camera's right and up in the world: particles face the camera along them.
    glm::vec3 right{1.0f, 0.0f, 0.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    // Opaque instances first, then the transparent ones.
    std::vector<MeshInstance> instances;
    // Each batch by its nearest instance, near first: what is in front fills the depth
    // buffer first.
    std::vector<MeshBatch> opaque;
    // Far to near.
    std::vector<MeshBatch> transparent;
    // Triangles already in clip space, at the far plane; cells all of the bottom colour are
    // left to the clear.
    std::vector<SpriteVertex> sky;
    std::vector<SpriteVertex> trails;
    // One batch per font atlas a label has used, in the order the fonts were first used (the
    // same in every pass); empty ones draw nothing.
    std::vector<LabelBatch> labels;
    int glyphs = 0;
};

// One frame's drawing, decided without the GPU: what the GL backend executes.
struct DrawList {
    // The size the 3D scene is drawn at; scaled: smaller than the screen, stretched over it.
    int sceneWidth = 0;
    int sceneHeight = 0;
    bool scaled = false;
    // The colour grading the final image gets; null when there is none or it changes nothing.
    const ColorAdjustment* grade = nullptr;
    glm::vec3 toLight{0.0f};
    glm::vec3 lightColor{0.0f};
    glm::vec3 ambientSky{0.0f};
    glm::vec3 ambientGround{0.0f};
    // Every camera pass, lowest Depth first. Nothing looks at the world without one: the
    // screen then shows the plain sky colour rather than old pixels.
    std::span<const CameraPass> Passes() const { return {passes_.data(), passCount_}; }
    static constexpr Color kNoCameraColor{1.0f, 1.0f, 1.0f, 1.0f};
    // World-space particles, drawn by every camera.
    std::vector<glm::vec4> particleData;
    std::vector<ParticleDraw> particles;
    std::vector<ScreenParticle> screenParticles;

    // Starts a frame; the vectors keep their storage.
    void Clear();
    // A cleared pass for the next camera, reusing an earlier frame's storage.
    CameraPass& AddPass();

private:
    std::vector<CameraPass> passes_;
    std::size_t passCount_ = 0;
};

}  // namespace engine
