#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/base/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace engine {

class Camera;
class DirectionalLight;
class Font;
class GlUiPainter;
class Mesh;
class MeshRenderer;
class ParticleEmitter;
class PostProcessProfile;
class TextLabel3D;
class TrailRenderer;
class World;

// Everything the renderer does with GL. Owned by Renderer when a context exists; all
// GL calls of the render module outside the UI painter live in its source file.
class GlBackend {
public:
    explicit GlBackend(GlFlavor flavor);
    ~GlBackend();
    GlBackend(const GlBackend&) = delete;
    GlBackend& operator=(const GlBackend&) = delete;

    struct FrameSettings {
        Color ambientSky;
        Color ambientGround;
        float sceneScale = 1.0f;
    };

    void Render(World& world, const FrameSettings& settings, RenderStats& stats);
    bool ReadPixels(std::vector<unsigned char>& rgba, int& width, int& height) const;
    void Finish() const;
    void ReleaseMesh(std::uint64_t meshId);

private:
    struct GpuMesh {
        unsigned vao = 0;
        unsigned vbo = 0;
        unsigned ebo = 0;
        std::uint64_t revision = 0;
        std::uint64_t indexRevision = 0;
        int vertexCount = 0;
        int uploads = 0;
        bool valid = false;
        // Every triangle's corners have one normal: a plain material may shade it flat.
        bool faceted = false;
        bool reported = false;
    };
    // One sub-mesh of one renderer, ready to draw.
    struct DrawItem {
        MeshRenderer* renderer = nullptr;
        const Mesh* mesh = nullptr;
        // Set once a camera sees the item (meshes upload only when seen).
        const GpuMesh* gpu = nullptr;
        std::uint64_t meshId = 0;
        int subMesh = 0;
        int indexStart = 0;
        int indexCount = 0;
        const Material* material = nullptr;
        // The renderer's opacity; below 1 the item draws in the blended pass.
        float opacity = 1.0f;
        bool transparent = false;
        glm::mat4 model{1.0f};
        glm::vec3 center{0.0f};
        float radius = 0.0f;
    };
    struct Instance {
        glm::mat4 model;
        glm::vec4 color;
        glm::vec4 emission;
    };
    struct SpriteVertex {
        float x, y, z, u, v, r, g, b, a;
    };
    struct LabelBatch {
        const Font* font = nullptr;
        std::vector<SpriteVertex> vertices;
    };
    struct Lists {
        std::vector<Camera*> cameras;
        std::vector<MeshRenderer*> renderers;
        std::vector<ParticleEmitter*> emitters;
        std::vector<TrailRenderer*> trails;
        std::vector<TextLabel3D*> labels;
        DirectionalLight* light = nullptr;
        PostProcessProfile* profile = nullptr;
    };

    void Gather(World& world);
    void PrepareItems();
    GpuMesh* Upload(const Mesh& mesh);
    // Brings a seen item's mesh up to date (its renderer's before-draw hook) and onto the
    // GPU; false when it cannot be drawn.
    bool Ready(DrawItem& item);
    void DrawCamera(const Camera& camera, const glm::vec2& size, const FrameSettings& settings,
                    RenderStats& stats);
    // Only where the opaque meshes left the far depth.
    void DrawSky(const Camera& camera, const glm::mat4& viewProj, RenderStats& stats);
    // The opaque pass culls, sorts and uploads instances; the transparent pass reuses that.
    void DrawMeshes(const glm::mat4& viewProj, const glm::vec3& eye, const FrameSettings& settings,
                    RenderStats& stats, bool transparentPass);
    // Puts the opaque batches (kept whole) in the order of their nearest instance.
    void OrderBatchesNearFirst(const glm::vec3& eye);
    void DrawInstances(const DrawItem& first, std::size_t begin, std::size_t count,
                       RenderStats& stats);
    void DrawParticles(const glm::mat4& viewProj, const Camera& camera, RenderStats& stats);
    void DrawTrails(const glm::mat4& viewProj, const glm::vec3& eye, RenderStats& stats);
    void DrawLabels(const glm::mat4& viewProj, const Camera& camera, RenderStats& stats);
    // The label batch of a font's atlas, made on first use.
    std::vector<SpriteVertex>& LabelBatchFor(const Font& font);
    // With the program BeginSprites set up.
    void DrawSprites(const std::vector<SpriteVertex>& vertices, unsigned texture,
                     RenderStats& stats);
    void DrawScreenParticles(RenderStats& stats);
    // The off-screen image the scene is drawn into when post-processed or scaled; smooth:
    // sampled with linear filtering (stretched over the screen).
    void EnsureTarget(int width, int height, bool smooth);
    void DrawPost(const PostProcessProfile& profile);
    unsigned TextureFor(TextureKind kind) const;

    unsigned particleProgram_ = 0;
    // Sprites of one colour per quad (UI, glyphs) take it flat; the sky and trails blend it.
    unsigned spriteProgram_ = 0;
    unsigned flatSolidProgram_ = 0;
    unsigned solidProgram_ = 0;
    unsigned postProgram_ = 0;
    std::array<unsigned, 4> textures_{};
    unsigned emptyVao_ = 0;
    unsigned instanceVbo_ = 0;
    unsigned quadVao_ = 0;
    unsigned quadVbo_ = 0;
    unsigned quadEbo_ = 0;
    unsigned particleVbo_ = 0;
    unsigned spriteVao_ = 0;
    unsigned spriteVbo_ = 0;
    unsigned targetFbo_ = 0;
    unsigned targetColor_ = 0;
    unsigned targetDepth_ = 0;
    int targetWidth_ = 0;
    int targetHeight_ = 0;
    bool targetSmooth_ = false;
    int width_ = 0;
    int height_ = 0;

    struct MeshProgram {
        unsigned id = 0;
        int viewProj = -1, uvTransform = -1, texture = -1, toLight = -1, lightColor = -1,
            ambientSky = -1, ambientGround = -1, unlit = -1;
    };
    // One per TextureKind, then the faceted plain one (see kMeshPatternDefines): a plain
    // colour costs a pixel far less.
    static constexpr std::size_t kFacetedVariant = 4;
    static constexpr std::size_t kMeshVariants = 5;
    std::array<MeshProgram, kMeshVariants> meshPrograms_{};
    const MeshProgram* meshProgramInUse_ = nullptr;
    struct ParticleUniforms {
        int viewProj = -1, right = -1, up = -1, texture = -1, alpha = -1;
    } particleU_;
    struct SpriteUniforms {
        int viewProj = -1, texture = -1, alpha = -1;
    } spriteU_;
    int solidViewProj_ = -1;
    struct PostUniforms {
        int scene = -1, saturation = -1, contrast = -1;
    } postU_;

    std::unordered_map<std::uint64_t, GpuMesh> meshes_;
    std::unique_ptr<GlUiPainter> painter_;
    Lists lists_;
    std::vector<DrawItem> items_;
    std::vector<DrawItem*> visible_;
    std::int64_t frame_ = 0;
    std::vector<Instance> instances_;
    std::size_t opaqueCount_ = 0;
    std::vector<glm::vec4> particleData_;
    std::vector<SpriteVertex> sprites_;
    std::vector<LabelBatch> labelBatches_;
    glm::vec3 toLight_{0.0f};
    glm::vec3 lightColor_{0.0f};
};

}  // namespace engine
