#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/Material.h"
#include "engine/render/RenderFrontEnd.h"
#include "engine/render/Renderer.h"

namespace engine {

class GlUiPainter;
class World;

// Everything the renderer does with GL: it executes the draw list the front end builds
// (RenderFrontEnd.h decides what is drawn, in which order, where). Owned by Renderer when a
// context exists; all GL calls of the render module outside the UI painter live in its
// source file.
class GlBackend final : private MeshUploader {
public:
    explicit GlBackend(GlFlavor flavor);
    ~GlBackend();
    GlBackend(const GlBackend&) = delete;
    GlBackend& operator=(const GlBackend&) = delete;

    void Render(World& world, const FrameSettings& settings, RenderStats& stats);
    bool ReadPixels(std::vector<unsigned char>& rgba, int& width, int& height) const;
    void Finish() const;
    void ReleaseMesh(std::uint64_t meshId);
    // The next frame's draw work goes into `capture` too (cleared first), then capturing stops.
    void CaptureNextFrame(FrameCapture* capture) { capture_ = capture; }

private:
    struct GpuMesh : UploadedMesh {
        unsigned vbo = 0;
        unsigned ebo = 0;
        std::uint64_t revision = 0;
        std::uint64_t indexRevision = 0;
        int vertexCount = 0;
        int uploads = 0;
        bool valid = false;
        bool reported = false;
        // The mesh last uploaded from: alive while this entry is (a dying mesh releases it).
        const Mesh* source = nullptr;
    };

    const UploadedMesh* Upload(const Mesh& mesh) override;
    void DrawPass(const CameraPass& pass, const DrawList& list, RenderStats& stats);
    // Only where the opaque meshes left the far depth.
    void DrawSky(const CameraPass& pass, RenderStats& stats);
    void DrawMeshes(const CameraPass& pass, const DrawList& list,
                    const std::vector<MeshBatch>& batches, bool transparentPass,
                    RenderStats& stats);
    void DrawInstances(const MeshBatch& batch, RenderStats& stats);
    void DrawParticles(const CameraPass& pass, const DrawList& list, RenderStats& stats);
    void DrawTrails(const CameraPass& pass, RenderStats& stats);
    void DrawLabels(const CameraPass& pass, RenderStats& stats);
    // With the program BeginSprites set up.
    void DrawSprites(const std::vector<SpriteVertex>& vertices, unsigned texture,
                     RenderStats& stats);
    void DrawScreenParticles(const DrawList& list, RenderStats& stats);
    // The off-screen image the scene is drawn into when post-processed or scaled; smooth:
    // sampled with linear filtering (stretched over the screen).
    void EnsureTarget(int width, int height, bool smooth);
    void DrawPost(const ColorAdjustment& adjustment);
    unsigned TextureFor(TextureKind kind) const;
    // Capturing: a clear, and the corners and state of a draw the backend is issuing.
    void CaptureClear(bool color, bool depth, const Color& value);
    void CaptureMeshes(const CameraPass& pass, const DrawList& list, const MeshBatch& batch,
                       bool transparent);
    void CaptureSprites(const std::vector<SpriteVertex>& vertices, const glm::mat4& viewProj,
                        CapturedDraw draw);
    void CaptureParticles(const CameraPass& pass, const DrawList& list, const ParticleDraw& draw);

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
    std::vector<float> vertexData_;
    std::unique_ptr<GlUiPainter> painter_;
    RenderFrontEnd frontEnd_;
    FrameCapture* capture_ = nullptr;
};

}  // namespace engine
