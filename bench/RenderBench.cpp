#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/vec2.hpp>

#include "bench/FloorReplay.h"
#include "engine/base/Service.h"
#include "engine/input/Screen.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderFrontEnd.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiElement.h"

// A whole windowed frame under software GL (Mesa's llvmpipe under Xvfb, or SDL's
// offscreen driver): 1,000 lit shapes, 100 particles and a HUD-like UI, against a frame
// that only clears and swaps. Shapes share five meshes, so instancing keeps the frame to
// a handful of draws. Skipped when no window can be opened.

namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 1280;
constexpr float kFrameTime = 1.0f / 60.0f;

// One window for every benchmark of the run: opening a GL context costs far more than a
// frame and is not what is measured.
engine::SdlPlatform* Window() {
    static std::unique_ptr<engine::SdlPlatform> platform = [] {
        if (std::getenv("DISPLAY") == nullptr && std::getenv("SDL_VIDEODRIVER") == nullptr) {
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
        }
        engine::WindowOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.resizable = false;
        options.title = "Zipwell bench";
        return engine::SdlPlatform::Create(options);
    }();
    return platform.get();
}

// A HUD's worth of screen UI: panels, a bar and two lines of text.
class HudStandIn : public engine::UiElement {
public:
    HudStandIn()
        : glyphs_(engine::TextLayout::LayoutQuads("12,345  LVL: 7  250/400", 36.0f,
                                                  {{40.0f, 1160.0f}, {680.0f, 1240.0f}},
                                                  engine::TextAlignment::MiddleCenter)) {}

    void Paint(engine::UiPainter& painter) const override {
        const engine::Color panel{1.0f, 1.0f, 1.0f, 0.85f};
        painter.FillRect({{20.0f, 1140.0f}, {700.0f, 1260.0f}}, panel);
        painter.FillRect({{40.0f, 1100.0f}, {680.0f, 1124.0f}}, engine::Color::FromHex("#38BDF8"));
        painter.FillRect({{40.0f, 40.0f}, {200.0f, 200.0f}}, panel);
        painter.DrawGlyphs(engine::Font::Bold(), glyphs_, engine::Color::FromHex("#1F2937"));
    }

private:
    std::vector<engine::GlyphQuad> glyphs_;
};

// Above and behind the shapes, looking down at them.
void AddCamera(engine::World& world) {
    auto& camera = world.CreateObject("Camera");
    camera.SetPosition({0.0f, 14.0f, -22.0f});
    camera.SetEulerAngles({40.0f, 0.0f, 0.0f});
    camera.AddBehaviour<engine::Camera>();
}

struct Scene {
    engine::World world;
    engine::Service<engine::World>::Scope worldInstalled{world};
    std::unique_ptr<engine::Renderer> renderer;
    std::optional<engine::Service<engine::Renderer>::Scope> rendererInstalled;

    explicit Scene(engine::GlFlavor flavor) {
        engine::Screen::SetSize(kWidth, kHeight);
        engine::Time::Reset();
        renderer = std::make_unique<engine::Renderer>(flavor);
        rendererInstalled.emplace(*renderer);
        AddCamera(world);
    }

    // Runs the frame hooks (particles simulate after the frame), draws, swaps and waits
    // for the GPU so the clock sees the whole frame.
    void Frame(engine::SdlPlatform& platform) {
        engine::Time::BeginFrame(kFrameTime);
        world.RunFirstFrames();
        world.RunFrame();
        world.RunAfterFrame();
        renderer->RenderFrame(world);
        platform.Present();
        renderer->Finish();
        world.EndOfFrame();
    }
};

// A lit ground, 1,000 shapes over five meshes and six materials (every tenth with a colour of
// its own) and 100 world particles, seen by the camera of `Scene`.
void Add1000Objects(engine::World& world) {
    auto& sun = world.CreateObject("Sun");
    sun.SetEulerAngles({50.0f, -30.0f, 0.0f});
    sun.AddBehaviour<engine::DirectionalLight>();

    const std::shared_ptr<engine::Mesh> meshes[] = {
        engine::Primitives::Cube(), engine::Primitives::Sphere(), engine::Primitives::Cylinder(),
        engine::Primitives::Capsule(), engine::Primitives::Torus()};
    const char* palette[] = {"#FACC15", "#38BDF8", "#22C55E", "#A855F7", "#EF4444", "#7BD389"};
    std::vector<std::shared_ptr<engine::Material>> materials;
    for (const char* hex : palette) {
        materials.push_back(std::make_shared<engine::Material>(hex, engine::Color::FromHex(hex)));
    }
    auto ground = std::make_shared<engine::Material>("Ground", engine::Color::FromHex("#7BD389"));
    ground->SetMainTexture(engine::TextureKind::Checker);
    ground->SetTextureScale({20.0f, 20.0f});
    auto& floor = world.CreateObject("Ground");
    floor.SetLocalScale(60.0f);
    floor.AddBehaviour<engine::MeshRenderer>(engine::Primitives::Plane(), ground);

    for (int i = 0; i < 1000; ++i) {
        auto& shape = world.CreateObject("Shape");
        const int x = i % 40;
        const int z = i / 40;
        shape.SetPosition(
            {static_cast<float>(x) - 19.5f, 0.5f, static_cast<float>(z) * 1.2f - 8.0f});
        shape.SetLocalScale(0.6f);
        shape.SetEulerAngles({0.0f, static_cast<float>(i * 37 % 360), 0.0f});
        auto& renderer = shape.AddBehaviour<engine::MeshRenderer>(
            meshes[i % 5], materials[static_cast<std::size_t>(i % 6)]);
        // Every tenth shape has its own colour, as tweened platforms do.
        if (i % 10 == 0) {
            renderer.SetColor(
                engine::Color{0.5f, 0.5f + static_cast<float>(i) * 0.0004f, 1.0f, 1.0f});
        }
    }

    auto& fx = world.CreateObject("Fx");
    fx.SetPosition({0.0f, 2.0f, 4.0f});
    auto& emitter = fx.AddBehaviour<engine::ParticleEmitter>();
    emitter.SetRateOverTime(0.0f);
    emitter.SetStartLifetime(1e6f);
    emitter.SetStartSpeed(0.0f);
    emitter.SetSphere(3.0f);
    emitter.Emit(100);
}

// The 1,000 objects with a HUD panel over them, as a game frame has.
void Add1000ObjectsUnderAHud(engine::World& world) {
    Add1000Objects(world);
    auto& canvas = world.CreateObject("Hud");
    canvas.AddBehaviour<engine::Canvas>();
    world.CreateObject("Panel", &canvas).AddBehaviour<HudStandIn>();
}

void BM_Frame1000Objects(benchmark::State& state) {
    engine::SdlPlatform* platform = Window();
    if (platform == nullptr) {
        state.SkipWithError("no window (no display and no offscreen video driver)");
        return;
    }
    Scene scene(platform->Flavor());
    auto& world = scene.world;
    Add1000ObjectsUnderAHud(world);
    scene.Frame(*platform);  // uploads meshes and textures outside the clock
    for (auto _ : state) {
        scene.Frame(*platform);
    }
    const engine::RenderStats& stats = scene.renderer->Stats();
    state.counters["draws"] = stats.drawCalls;
    state.counters["instances"] = stats.meshInstances;
    state.counters["particles"] = stats.particles;
    world.DestroyAll();
}
BENCHMARK(BM_Frame1000Objects)->Unit(benchmark::kMillisecond);

// The floor of the frame above: its draw work through the thinnest GL program
// (bench/FloorReplay.h).
void BM_Frame1000ObjectsFloor(benchmark::State& state) {
    engine::SdlPlatform* platform = Window();
    if (platform == nullptr) {
        state.SkipWithError("no window (no display and no offscreen video driver)");
        return;
    }
    Scene scene(platform->Flavor());
    auto& world = scene.world;
    Add1000ObjectsUnderAHud(world);
    scene.Frame(*platform);
    RunFloor(state, "frame_1000_objects", *platform, *scene.renderer, world, kWidth, kHeight);
    world.DestroyAll();
}
BENCHMARK(BM_Frame1000ObjectsFloor)->Unit(benchmark::kMillisecond);

// Every mesh stands uploaded: what the front end costs without the GPU's share.
class StandingUploads final : public engine::MeshUploader {
public:
    const engine::UploadedMesh* Upload(const engine::Mesh&) override { return &mesh_; }

private:
    engine::UploadedMesh mesh_;
};

// The CPU share of the 1,000-shape frame: culling, batch order, instances, the sky grid and the
// particles, decided without GL or a window.
void BM_FrontEnd1000Objects(benchmark::State& state) {
    engine::World world;
    engine::Service<engine::World>::Scope worldInstalled{world};
    engine::Time::Reset();
    AddCamera(world);
    Add1000Objects(world);
    world.RunFirstFrames();
    StandingUploads uploads;
    engine::RenderFrontEnd frontEnd;
    const engine::FrameSettings settings;
    const glm::vec2 size(static_cast<float>(kWidth), static_cast<float>(kHeight));
    std::size_t instances = 0;
    for (auto _ : state) {
        const engine::DrawList& list = frontEnd.Build(world, settings, size, uploads);
        instances = list.Passes().front().instances.size();
        benchmark::DoNotOptimize(&list);
    }
    state.counters["instances"] = static_cast<double>(instances);
    world.DestroyAll();
}
BENCHMARK(BM_FrontEnd1000Objects)->Unit(benchmark::kMicrosecond);

void BM_EmptyFrame(benchmark::State& state) {
    engine::SdlPlatform* platform = Window();
    if (platform == nullptr) {
        state.SkipWithError("no window (no display and no offscreen video driver)");
        return;
    }
    Scene scene(platform->Flavor());
    scene.world.FindFirst<engine::Camera>()->SetClearMode(engine::CameraClear::SolidColor);
    scene.Frame(*platform);
    for (auto _ : state) {
        scene.Frame(*platform);
    }
    scene.world.DestroyAll();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);

}  // namespace
