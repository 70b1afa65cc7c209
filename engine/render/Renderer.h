// engine/render: the OpenGL renderer: meshes, materials, lights, cameras, particles, trails,
// 3D text, colour grading, and the painter that draws the UI.
// Depends on: engine/ui, engine/scene, engine/tween, libepoxy, stb.
// Start here (one frame), then MeshRenderer.h, Material.h and Camera.h. RenderFrontEnd.h
// decides on the CPU what each frame draws (DrawList.h); GlBackend.h executes that with GL.

#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/base/Color.h"
#include "engine/base/GlFlavor.h"

namespace engine {

class World;
class GlBackend;
struct FrameCapture;

// What the last frame cost (for benchmarks and the frame graph).
struct RenderStats {
    int cameras = 0;
    int drawCalls = 0;
    int meshInstances = 0;
    int particles = 0;
    int trailVertices = 0;
    int glyphs = 0;
    bool postProcess = false;
    // The 3D scene's share of the screen's width and height this frame.
    float sceneScale = 1.0f;
};

// The render system: one per app. Each frame it draws every active camera (lowest
// Depth first) with the active mesh renderers (instanced per mesh and material),
// particles, trails and 3D text, applies the post-processing profile, then paints the
// screen UI over it. Constructed without GL (headless) it keeps no GPU state and
// RenderFrame does nothing, while cameras, materials and particles still work.
class Renderer {
public:
    static constexpr const char* kServiceName = "renderer";

    // Headless.
    Renderer();
    // With GL: a context of this flavour must be current on this thread, and stay
    // current until the renderer is destroyed.
    explicit Renderer(GlFlavor flavor);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The installed renderer (engine/base/Service.h): the app's, unless one is installed over it.
    static Renderer& Current();
    static bool HasCurrent();
    // The screen in pixels (engine::Screen); what cameras use when no size is given.
    static glm::vec2 CurrentScreenSize();
    // Meshes call this as they die so their GPU buffers go too.
    static void ReleaseMesh(std::uint64_t meshId);

    bool HasGl() const { return gl_ != nullptr; }

    // Draws the world into the back buffer at the current screen size.
    void RenderFrame(World& world);
    // The image last drawn, RGBA8 with rows bottom-up; read it before the buffers are
    // swapped. False without GL.
    bool ReadPixels(std::vector<unsigned char>& rgba, int& width, int& height) const;
    // Waits until the GPU has finished everything issued (benchmarks).
    void Finish() const;
    // The next frame's draw work also goes into `capture` (FrameCapture.h; benchmarks).
    // Nothing is captured without GL.
    void CaptureNextFrame(FrameCapture& capture);

    // Hemisphere ambient: the colour lighting faces that look up, and down.
    const Color& AmbientSky() const { return ambientSky_; }
    const Color& AmbientGround() const { return ambientGround_; }
    void SetAmbient(const Color& sky, const Color& ground);

    // The 3D scene is drawn at this share of the screen's width and height and stretched
    // over it, the UI always at full size: below 1 a slow device (a software rasteriser, a
    // weak phone) shades a quarter of the pixels at one half. Kept within [kMinSceneScale, 1].
    static constexpr float kMinSceneScale = 0.25f;
    float SceneScale() const { return sceneScale_; }
    void SetSceneScale(float scale);

    const RenderStats& Stats() const { return stats_; }
    std::int64_t FramesRendered() const { return frames_; }

private:
    std::unique_ptr<GlBackend> gl_;
    // Warm ambient: the shadow side stays soft and friendly.
    Color ambientSky_{0.50f, 0.48f, 0.46f, 1.0f};
    Color ambientGround_{0.36f, 0.33f, 0.31f, 1.0f};
    RenderStats stats_;
    float sceneScale_ = 1.0f;
    std::int64_t frames_ = 0;
};

}  // namespace engine
