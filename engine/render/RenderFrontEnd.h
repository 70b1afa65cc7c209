#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/base/Color.h"
#include "engine/render/DrawList.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Camera;
class DirectionalLight;
class Font;
class Material;
class Mesh;
class MeshRenderer;
class PostProcessProfile;
class TextLabel3D;
class World;

struct FrameSettings {
    Color ambientSky;
    Color ambientGround;
    // The 3D scene's share of the screen's width and height.
    float sceneScale = 1.0f;
};

// The GPU side of the meshes: the front end asks for each mesh a camera is about to draw,
// so that only seen meshes are uploaded.
class MeshUploader {
public:
    // Brings the mesh's current revision onto the GPU; null when it cannot be drawn.
    virtual const UploadedMesh* Upload(const Mesh& mesh) = 0;

protected:
    ~MeshUploader() = default;
};

// The six planes of a view-projection, normalised, pointing inward.
class Frustum {
public:
    explicit Frustum(const glm::mat4& viewProj);
    // False only when the sphere lies wholly outside a plane.
    bool SphereVisible(const glm::vec3& center, float radius) const;

private:
    std::array<glm::vec4, 6> planes_;
};

// The sky's screen grid: colour is worked out at the corners and interpolated, fine enough
// that the steps stay under one level of 255.
constexpr int kSkyColumns = 6;
constexpr int kSkyRows = 24;
// Appends the sky's triangles (clip space, at the far plane) for a camera; cells whose four
// corners are all the bottom colour are left out for the clear to give.
void AppendSkyGrid(const glm::mat4& viewProj, const Color& top, const Color& bottom,
                   std::vector<SpriteVertex>& out);

// Moves a billboard label's drawn place in from the screen's sides, and shrinks it when it
// is wider than the screen; a label out of view, or all but a sliver off screen, is left.
// The layout is in label space, scale the object's.
void KeepLabelOnScreen(const glm::mat4& viewProj, const glm::quat& cameraRotation,
                       const TextLayoutResult& layout, glm::vec3& position, glm::vec3& scale);

// The renderer's decisions, made on the CPU: which cameras draw, what each one sees, in
// which batches and order, the sky cells, where 3D text goes, and the frame's particles.
// Needs no GL: the backend executes the list it builds.
class RenderFrontEnd {
public:
    // The list stays valid until the next call. Runs the before-draw hook of every renderer a
    // camera sees, and uploads its mesh through `uploader`.
    const DrawList& Build(World& world, const FrameSettings& settings, const glm::vec2& screenSize,
                          MeshUploader& uploader);

private:
    // One sub-mesh of one renderer, ready to draw.
    struct DrawItem {
        MeshRenderer* renderer = nullptr;
        const Mesh* mesh = nullptr;
        // Set once a camera sees the item (meshes upload only when seen).
        const UploadedMesh* gpu = nullptr;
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
    // Opaque items sharing a batch, with their nearest centre; big: one is bigger than its
    // distance from the eye.
    struct Run {
        std::size_t begin;
        std::size_t end;
        float nearest;
        bool big;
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
    void Light();
    // Brings a seen item's mesh up to date (its renderer's before-draw hook) and onto the
    // GPU; false when it cannot be drawn.
    bool Ready(DrawItem& item, MeshUploader& uploader);
    void BuildPass(const Camera& camera, const glm::vec2& size, MeshUploader& uploader);
    void BuildMeshes(CameraPass& pass, const glm::mat4& viewProj, const glm::vec3& eye,
                     MeshUploader& uploader);
    void BuildTrails(CameraPass& pass, const glm::vec3& eye);
    void BuildLabels(CameraPass& pass, const glm::quat& cameraRotation);
    void BuildParticles();
    static void AddInstances(CameraPass& pass, const std::vector<DrawItem*>& items,
                             std::size_t begin, std::size_t end, std::vector<MeshBatch>& out);

    Lists lists_;
    DrawList list_;
    std::vector<DrawItem> items_;
    std::vector<DrawItem*> opaque_;
    std::vector<DrawItem*> transparent_;
    std::vector<Run> runs_;
    std::vector<ParticleQuad> quads_;
    std::vector<RibbonVertex> ribbon_;
    // Every font a label has used, first use first: the order of each pass's label batches.
    std::vector<const Font*> labelFonts_;
    std::int64_t frame_ = 0;
};

}  // namespace engine
