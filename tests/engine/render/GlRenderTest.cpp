/*
 * Draws small scenes with the real OpenGL renderer in a hidden window and judges the result by
 * reading pixels back. The suite shares one platform with its GL context, while each test gets its
 * own App, Renderer and camera from SetUp. A test adds objects to the app's world, calls Render(),
 * which fills the shared pixels buffer, and then samples it with At(), often at a point that the
 * camera projected from world space. Order matters at both ends: the context must be current
 * before a renderer is made, and world objects go before the renderer they use. The last test
 * needs no window.
 */
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <stb_image.h>

#include "engine/app/App.h"
#include "engine/app/Screenshots.h"
#include "engine/base/Log.h"
#include "engine/base/Service.h"
#include "engine/input/Screen.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/PostProcessProfile.h"
#include "engine/render/Primitives.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLabel3D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiElement.h"
#include "tests/support/base/TempDir.h"

namespace {

using engine::Color;

constexpr int kWidth = 160;
constexpr int kHeight = 120;
// IsClear() holds these values as bytes, so a change here must be made there too.
const Color kClear{0.1f, 0.2f, 0.3f, 1.0f};

struct Pixel {
    int r, g, b;
};

// One hidden window and GL context for the whole suite; every test skips when no window
// can be made (no display and no offscreen video driver).
class GlRender : public ::testing::Test {
protected:
    // Runs once before the first test. The driver variable has to be set before SDL starts up
    // inside Create(), and the 0 tells setenv not to replace an existing value.
    static void SetUpTestSuite() {
        // Without an X display, SDL's offscreen driver still gives a software GL context.
        if (std::getenv("DISPLAY") == nullptr && std::getenv("SDL_VIDEODRIVER") == nullptr) {
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
        }
        engine::WindowOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.hidden = true;
        options.resizable = false;
        // The static member is a raw pointer, so ownership passes to it here and TearDownTestSuite
        // deletes it. If Create() fails, release() gives null, and SetUp turns that into a skip.
        platform = engine::SdlPlatform::Create(options).release();
    }
    static void TearDownTestSuite() {
        delete platform;
        platform = nullptr;
    }

    // The order is deliberate: the context is made current first, since the renderer works through
    // it, and the renderer exists before it is installed as the service. The camera stands at z =
    // -5 and looks towards +z, so shapes at the origin are in front of it.
    void SetUp() override {
        if (platform == nullptr) {
            GTEST_SKIP() << "no window or GL context available";
        }
        platform->MakeCurrent();
        app = std::make_unique<engine::App>();
        engine::Screen::SetSize(kWidth, kHeight);
        renderer = std::make_unique<engine::Renderer>(platform->Flavor());
        // Over the headless app's own: meshes release their buffers here, screenshots draw here.
        rendererInstalled.emplace(*renderer);
        auto& cameraObject = app->GetWorld().CreateObject("Camera");
        cameraObject.SetPosition({0.0f, 0.0f, -5.0f});
        camera = &cameraObject.AddBehaviour<engine::Camera>();
        camera->SetClearMode(engine::CameraClear::SolidColor);
        camera->SetClearColor(kClear);
    }
    void TearDown() override {
        // GoogleTest calls TearDown even when SetUp skipped, and then there is no app. Objects are
        // destroyed while the renderer is still installed; after that the scope ends before the
        // renderer it refers to, and the app goes last.
        if (app) {
            app->GetWorld().DestroyAll();
        }
        rendererInstalled.reset();
        renderer.reset();
        app.reset();
    }

    // Makes a new object with its own material, so changing one shape's material leaves the others
    // alone. The returned reference lasts as long as the object stays in the world.
    engine::MeshRenderer& AddShape(
        const glm::vec3& position, const Color& color,
        std::shared_ptr<engine::Mesh> mesh = engine::Primitives::Cube()) {
        auto& object = app->GetWorld().CreateObject("Shape");
        object.SetPosition(position);
        return object.AddBehaviour<engine::MeshRenderer>(
            std::move(mesh), std::make_shared<engine::Material>("Shape", color));
    }

    // Draws one frame and replaces pixels with it. A failed ASSERT returns from this function
    // only, so the calling test carries on.
    void Render() {
        renderer->RenderFrame(app->GetWorld());
        ASSERT_TRUE(renderer->ReadPixels(pixels, width, height));
        ASSERT_EQ(width, kWidth);
        ASSERT_EQ(height, kHeight);
    }

    // x, y from the bottom-left, like screen points.
    Pixel At(int x, int y) const {
        // Four bytes per pixel, rows from the bottom up: At(2, 2) starts at (2 * 160 + 2) * 4 =
        // 1288. The point must lie inside the frame. Alpha is not returned.
        const std::size_t i = (static_cast<std::size_t>(y) * kWidth + x) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    Pixel At(const glm::vec3& screen) const {
        // Fractions are cut off, which picks the pixel containing the point; z plays no part.
        return At(static_cast<int>(screen.x), static_cast<int>(screen.y));
    }
    static bool IsClear(const Pixel& p) {
        // kClear as bytes: 0.1, 0.2 and 0.3 times 255 are 25.5, 51 and 76.5. The allowance of 2
        // takes up rounding in the driver.
        return std::abs(p.r - 26) <= 2 && std::abs(p.g - 51) <= 2 && std::abs(p.b - 77) <= 2;
    }

    // Shared by the suite, while the members below belong to a single test.
    static engine::SdlPlatform* platform;
    std::unique_ptr<engine::App> app;
    std::unique_ptr<engine::Renderer> renderer;
    std::optional<engine::Service<engine::Renderer>::Scope> rendererInstalled;
    engine::Camera* camera = nullptr;
    std::vector<unsigned char> pixels;
    int width = 0;
    int height = 0;
};

engine::SdlPlatform* GlRender::platform = nullptr;

TEST_F(GlRender, CubeInFrontOfTheCameraCoversTheCentre) {
    // The empty scene comes first, so the later change at the centre must come from the cube.
    Render();
    EXPECT_TRUE(IsClear(At(kWidth / 2, kHeight / 2)));

    AddShape({0.0f, 0.0f, 0.0f}, Color::White());
    Render();
    const Pixel centre = At(kWidth / 2, kHeight / 2);
    EXPECT_FALSE(IsClear(centre));
    // The face toward the camera is lit by the ambient at least: not black either.
    EXPECT_GT(centre.r + centre.g + centre.b, 150);
    // The corner stays clear, so the cube has not simply filled the frame.
    EXPECT_TRUE(IsClear(At(2, 2)));
}

TEST_F(GlRender, PlusXShowsOnTheRightAndEveryShapeFacesOutward) {
    // A red cube at +x and a blue sphere at -x; culling would hide any inside-out shape.
    const glm::vec3 right(1.6f, 0.0f, 0.0f);
    const glm::vec3 left(-1.6f, 0.0f, 0.0f);
    AddShape(right, Color::Red());
    AddShape(left, Color::Blue(), engine::Primitives::Sphere());
    Render();
    const glm::vec3 rightPixel = camera->WorldToScreenPoint(right);
    const glm::vec3 leftPixel = camera->WorldToScreenPoint(left);
    // Checks the projection before the pixels: without it, a mirrored projection and a mirrored
    // picture could agree with each other.
    ASSERT_GT(rightPixel.x, kWidth / 2.0f);
    const Pixel r = At(rightPixel);
    const Pixel l = At(leftPixel);
    // The margin of 60 between channels tests the hue without fixing the exact lighting.
    EXPECT_GT(r.r, r.b + 60);
    EXPECT_GT(l.b, l.r + 60);
}

// The checker and the stripes are worked out per pixel; they must show what their images
// (which the UI and particles still sample) show at the same place.
TEST_F(GlRender, BuiltInPatternsOnMeshesMatchTheirImages) {
    struct Case {
        engine::TextureKind kind;
        std::vector<glm::vec2> uvs;  // away from the pattern's edges
    };
    const Case cases[] = {
        {engine::TextureKind::Checker,
         {{0.25f, 0.25f}, {0.75f, 0.25f}, {0.25f, 0.75f}, {0.7f, 0.8f}}},
        {engine::TextureKind::Stripes,
         {{0.0625f, 0.0625f}, {0.2f, 0.175f}, {0.5f, 0.25f}, {0.6f, 0.4f}}},
    };
    for (const Case& c : cases) {
        // Rebuilds the fixture so that each pattern is drawn in a fresh world. SetUp cannot skip
        // here, since the test body runs only when there is a platform.
        TearDown();
        SetUp();
        auto& object = app->GetWorld().CreateObject("Pattern");
        object.SetLocalScale(glm::vec3(4.0f));
        auto material = std::make_shared<engine::Material>("Pattern", Color::White());
        material->SetMainTexture(c.kind);
        // Unlit and white, so neither shade nor tint changes the pattern's own values.
        material->SetUnlit(true);
        object.AddBehaviour<engine::MeshRenderer>(engine::Primitives::Quad(), material);
        Render();
        const engine::UiTexture& image = engine::ProceduralTextures::Get(c.kind);
        for (const glm::vec2& uv : c.uvs) {
            // Maps a texture coordinate onto the quad, four units wide and centred on the origin:
            // (0.25, 0.75) becomes (-1, 1, 0).
            const glm::vec3 pixel = camera->WorldToScreenPoint(
                glm::vec3((uv.x - 0.5f) * 4.0f, (uv.y - 0.5f) * 4.0f, 0.0f));
            const int tx = static_cast<int>(uv.x * static_cast<float>(image.width));
            const int ty = static_cast<int>(uv.y * static_cast<float>(image.height));
            // Reads the image's red byte and compares it with the pixel's green, which relies on
            // those two channels being equal in these patterns. Row 0 of the image corresponds to
            // v = 0, the bottom of the quad.
            const int expected = image.rgba[(static_cast<std::size_t>(ty) * image.width + tx) * 4];
            EXPECT_NEAR(At(pixel).g, expected, 3)
                << static_cast<int>(c.kind) << " at " << uv.x << ", " << uv.y;
        }
    }
}

// The sky is a coloured grid where the meshes left the far depth, and the clear's bottom
// colour where the grid skips cells that are all bottom colour.
TEST_F(GlRender, TheSkyRunsFromItsBottomColourUpAndHidesBehindMeshes) {
    const Color top{0.2f, 0.6f, 1.0f, 1.0f};
    const Color bottom{1.0f, 1.0f, 1.0f, 1.0f};
    camera->SetClearMode(engine::CameraClear::Sky);
    camera->SetSky(top, bottom);
    camera->Object().SetEulerAngles({35.0f, 0.0f, 0.0f});  // looking down: the horizon is high
    // Three units along the view direction puts the cube at the centre of the picture, however the
    // camera is turned.
    AddShape(camera->Object().Position() + camera->Object().Forward() * 3.0f, Color::Red());
    Render();
    EXPECT_EQ(At(2, 2).r, 255);
    EXPECT_EQ(At(2, 2).b, 255);
    const Pixel high = At(2, kHeight - 2);
    // Both sky colours have full blue, so red tells them apart: 255 at the bottom and about 51 at
    // the top.
    EXPECT_LT(high.r, 200);
    EXPECT_GT(high.b, 240);
    // Bluer the higher it looks, without steps back.
    for (int y = 1; y < kHeight; ++y) {
        // Walks up a column near the left edge. One level of increase is allowed for rounding.
        EXPECT_LE(At(2, y).r, At(2, y - 1).r + 1) << y;
    }
    const Pixel centre = At(kWidth / 2, kHeight / 2);
    EXPECT_GT(centre.r, centre.b + 60);
}

// Faceted meshes take each triangle's shade whole; a mesh whose corners face different
// ways must still be shaded smoothly across each triangle.
TEST_F(GlRender, OnlyFacetedMeshesAreShadedFlat) {
    for (const bool faceted : {false, true}) {
        TearDown();
        SetUp();
        auto mesh = std::make_shared<engine::Mesh>("Wedge");
        mesh->SetVertices({{-3.0f, -3.0f, 0.0f}, {-3.0f, 3.0f, 0.0f}, {3.0f, 0.0f, 0.0f}});
        mesh->SetTriangles({0, 1, 2});
        const glm::vec3 left = glm::normalize(glm::vec3(-1.0f, 0.0f, -1.0f));
        const glm::vec3 right = glm::normalize(glm::vec3(1.0f, 0.0f, -1.0f));
        // With three equal normals the mesh counts as faceted. In the other case the third corner
        // differs, and its weight at a point is (x + 3) / 6: about 0.17 at x = -2 and 0.75 at x =
        // 1.5, so the two samples get clearly different shades.
        mesh->SetNormals(faceted ? std::vector<glm::vec3>{left, left, left}
                                 : std::vector<glm::vec3>{left, left, right});
        AddShape({0.0f, 0.0f, 0.0f}, Color::White(), mesh);
        Render();
        const Pixel a = At(camera->WorldToScreenPoint({-2.0f, 0.0f, 0.0f}));
        const Pixel b = At(camera->WorldToScreenPoint({1.5f, 0.0f, 0.0f}));
        // Both samples must hit the triangle first; two background pixels would also be equal and
        // would pass the flat case.
        ASSERT_FALSE(IsClear(a));
        ASSERT_FALSE(IsClear(b));
        if (faceted) {
            EXPECT_NEAR(a.r, b.r, 1);
        } else {
            EXPECT_GT(std::abs(a.r - b.r), 10);
        }
    }
}

TEST_F(GlRender, RepeatedShapesAreDrawnInstanced) {
    // One shared mesh, a material (and colour) per shape: still one draw.
    const auto cube = engine::Primitives::Cube();
    for (int i = 0; i < 200; ++i) {
        // Lays out 20 columns by 10 rows, 0.3 apart. The integer division picks the row: i = 37 is
        // column 17 of row 1, at x = 2.1 and y = -1.2.
        AddShape({static_cast<float>(i % 20) * 0.3f - 3.0f,
                  static_cast<float>(i / 20) * 0.3f - 1.5f, 4.0f},
                 Color{static_cast<float>(i) / 200.0f, 0.5f, 0.5f, 1.0f}, cube)
            .Object()
            .SetLocalScale(0.2f);
    }
    Render();
    // Both figures are needed: a single draw call proves instancing only if all 200 shapes were in
    // it.
    EXPECT_EQ(renderer->Stats().meshInstances, 200);
    EXPECT_EQ(renderer->Stats().drawCalls, 1);
}

TEST_F(GlRender, BeforeDrawHooksRunOnceAFrameOnlyForWhatACameraSeesAndTheirMeshIsDrawn) {
    // A second camera at the same place: the hook still runs once per frame.
    auto& second = app->GetWorld().CreateObject("Second camera");
    second.SetPosition({0.0f, 0.0f, -5.0f});
    // This camera draws after a picture already exists; its clear mode matters because the centre
    // is later expected to show the first camera's clear colour.
    second.AddBehaviour<engine::Camera>().SetClearMode(engine::CameraClear::DepthOnly);
    // A copy, because the hook below edits the vertices and the change should stay with this
    // shape's mesh.
    const std::shared_ptr<engine::Mesh> mesh = engine::Primitives::Cube()->Clone();
    engine::MeshRenderer& inView = AddShape({0.0f, 0.0f, 0.0f}, Color::White(), mesh);
    // At z = -20 this shape is behind the cameras at z = -5, so its hook must not run.
    engine::MeshRenderer& behind = AddShape({0.0f, 0.0f, -20.0f}, Color::White());
    int seen = 0;
    int unseen = 0;
    // The hook captures locals by reference, so frames may be drawn with it only while this test
    // body runs. The shift happens on the first call alone; repeating it would put the cube at 3.0
    // in the second frame.
    inView.SetBeforeDraw([&seen, &mesh] {
        if (++seen == 1) {
            // Moved to the right on its first draw.
            std::vector<glm::vec3> vertices = mesh->Vertices();
            for (glm::vec3& v : vertices) {
                v.x += 1.5f;
            }
            mesh->SetVertices(std::move(vertices));
        }
    });
    behind.SetBeforeDraw([&unseen] { ++unseen; });
    Render();
    Render();
    // Two frames seen by two cameras give 2 and not 4.
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(unseen, 0);
    // The object never moved, only its vertices did, so an empty centre and a filled point at x =
    // 1.5 show that the edited mesh is what was drawn.
    EXPECT_TRUE(IsClear(At(kWidth / 2, kHeight / 2)));
    EXPECT_FALSE(IsClear(At(camera->WorldToScreenPoint({1.5f, 0.0f, 0.0f}))));
}

TEST_F(GlRender, SaturationMinusHundredGivesGrey) {
    // The colour is 250, 204, 21, so its channels are far apart unless something removes the
    // saturation.
    AddShape({0.0f, 0.0f, 0.0f}, Color::FromHex("#FACC15"));
    auto& profile =
        app->GetWorld().CreateObject("Volume").AddBehaviour<engine::PostProcessProfile>();
    profile.AddColorAdjustment().SetSaturation(-100.0f);
    Render();
    EXPECT_TRUE(renderer->Stats().postProcess);
    const Pixel p = At(kWidth / 2, kHeight / 2);
    EXPECT_LE(std::abs(p.r - p.g), 2);
    EXPECT_LE(std::abs(p.g - p.b), 2);
    // Black would also have equal channels, so the grey must have some brightness.
    EXPECT_GT(p.r, 40);

    // Neutral settings skip the pass and show the colours again.
    profile.GetColorAdjustment()->SetSaturation(0.0f);
    Render();
    // The statistic shows that the pass was skipped; the colour check below shows that the picture
    // is right without it.
    EXPECT_FALSE(renderer->Stats().postProcess);
    const Pixel q = At(kWidth / 2, kHeight / 2);
    EXPECT_GT(q.r, q.b + 60);
}

// Paints a fixed block, standing in for any control.
class Block : public engine::UiElement {
public:
    // The corners are in screen points from the bottom-left, so pixel (10, 10) lies inside the
    // block.
    void Paint(engine::UiPainter& painter) const override {
        painter.FillRect({{0.0f, 0.0f}, {40.0f, 30.0f}}, Color::Green());
    }
};

TEST_F(GlRender, ScreenUiIsPaintedOverTheWorldAndParticlesShow) {
    AddShape({0.0f, 0.0f, 0.0f}, Color::White()).Object().SetLocalScale(20.0f);
    auto& canvas = app->GetWorld().CreateObject("Canvas");
    canvas.AddBehaviour<engine::Canvas>();
    app->GetWorld().CreateObject("Block", &canvas).AddBehaviour<Block>();
    auto& fx = app->GetWorld().CreateObject("Fx");
    fx.SetPosition({0.0f, 0.0f, -3.0f});
    auto& emitter = fx.AddBehaviour<engine::ParticleEmitter>();
    // With no speed and a sphere of radius 0, the five particles stay together at z = -3, two
    // units in front of the camera, and so cover the centre.
    emitter.SetStartSpeed(0.0f);
    emitter.SetSphere(0.0f);
    emitter.SetStartColor(Color::Red());
    emitter.Emit(5);
    Render();
    const Pixel block = At(10, 10);
    // The clear colour also has little red, so it is the strong green that proves the block was
    // painted.
    EXPECT_GT(block.g, 200);
    EXPECT_LT(block.r, 30);
    EXPECT_EQ(renderer->Stats().particles, 5);
    const Pixel centre = At(kWidth / 2, kHeight / 2);
    EXPECT_GT(centre.r, centre.g + 60);
}

TEST_F(GlRender, AFadedRendererShowsWhatIsBehindItAndLeavesItsMaterialAlone) {
    engine::MeshRenderer& front = AddShape({0.0f, 0.0f, 0.0f}, Color::White());
    // A quarter of the lit white plus three quarters of the clear red, about 19, gives at most
    // about 83, well within the limits of 40 and 150 below.
    front.SetOpacity(0.25f);
    Render();
    const Pixel centre = At(kWidth / 2, kHeight / 2);
    EXPECT_FALSE(IsClear(centre));
    EXPECT_LT(centre.r, 150) << "mostly the clear colour behind it";
    EXPECT_GT(centre.r, 40) << "but a quarter of the white cube";
    // Opacity belongs to the renderer. Had fading made a private copy of the material, later
    // changes to the shared one would no longer reach this shape.
    EXPECT_FALSE(front.HasMaterialInstance());
    front.SetOpacity(1.0f);
    Render();
    EXPECT_GT(At(kWidth / 2, kHeight / 2).r, 150);
}

TEST_F(GlRender, ALabelKeptOnScreenIsDrawnWholeInsideTheEdge) {
    auto& object = app->GetWorld().CreateObject("Label");
    // Its middle near the right edge: about half the text falls outside.
    object.SetPosition({3.3f, 0.0f, 0.0f});
    auto& label = object.AddBehaviour<engine::TextLabel3D>("WWWW");
    label.SetBillboard(true);
    label.SetFontSize(0.8f);
    // Counts the pixels that differ from the clear colour in columns fromX up to, but not
    // including, toX, over the full height.
    const auto inked = [this](int fromX, int toX) {
        int count = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = fromX; x < toX; ++x) {
                count += IsClear(At(x, y)) ? 0 : 1;
            }
        }
        return count;
    };
    Render();
    const int cut = inked(0, kWidth);
    // The label must really be cut off at first, otherwise the comparison after SetKeepOnScreen
    // would prove nothing.
    ASSERT_GT(inked(kWidth - 2, kWidth), 0) << "the plain label runs off the edge";

    label.SetKeepOnScreen(true);
    Render();
    EXPECT_EQ(inked(kWidth - 2, kWidth), 0) << "kept inside the edge";
    EXPECT_GT(inked(0, kWidth), cut) << "all of it shows";
}

// However near the camera, a billboard label is drawn at most a small share of the screen tall;
// one further off keeps the size its font gives it.
TEST_F(GlRender, ALabelNearTheCameraIsDrawnNoTallerThanASignShould) {
    auto& object = app->GetWorld().CreateObject("Label");
    auto& label = object.AddBehaviour<engine::TextLabel3D>("HI");
    label.SetBillboard(true);
    label.SetFontSize(0.8f);
    // Measures height as the number of rows holding any ink, so one hit per row is enough and the
    // inner loop can stop there.
    const auto inkedRows = [this] {
        int rows = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if (!IsClear(At(x, y))) {
                    ++rows;
                    break;
                }
            }
        }
        return rows;
    };
    object.SetPosition({0.0f, 0.0f, -3.5f});  // a step and a half from the camera
    Render();
    EXPECT_GT(inkedRows(), 0);
    // Six per cent of 120 rows is 7.2, cut to 7, plus two rows of slack: at most 9.
    EXPECT_LE(inkedRows(), static_cast<int>(kHeight * 0.06f) + 2);
    // Now 15 units from the camera instead of 1.5, so the limit should no longer shape the size.
    object.SetPosition({0.0f, 0.0f, 10.0f});
    Render();
    const int far = inkedRows();
    EXPECT_GT(far, 2);
    EXPECT_LT(far, static_cast<int>(kHeight * 0.06f)) << "far off, the font's own size";
}

// A one-pixel-wide line, and a big ring image: a white band round a see-through middle
// (drawn as the cells of its grid that show something).
class LineAndRing : public engine::UiElement {
public:
    // Builds the image once; Paint() only refers to it. The pixels start fully transparent, and
    // those 26 to 32 from the centre become opaque white. The centre is 31.5 because the pixel
    // indices run from 0 to 63: (31, 0) is about 31.5 away and inside the band, while the corner
    // (0, 0) is about 44.5 away and stays empty.
    LineAndRing() {
        ring.width = ring.height = 64;
        ring.rgba.assign(64 * 64 * 4, 0);
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                const float r =
                    std::hypot(static_cast<float>(x) - 31.5f, static_cast<float>(y) - 31.5f);
                if (r >= 26.0f && r < 32.0f) {
                    const std::size_t i = (static_cast<std::size_t>(y) * 64 + x) * 4;
                    ring.rgba[i] = ring.rgba[i + 1] = ring.rgba[i + 2] = ring.rgba[i + 3] = 255;
                }
            }
        }
    }
    void Paint(engine::UiPainter& painter) const override {
        // The pairs are opposite corners, so x from 3 to 4 is exactly pixel column 3.
        painter.FillRect({{3.0f, 0.0f}, {4.0f, 120.0f}}, Color::Green());
        // The 64-pixel image is stretched to 110 pixels, about 1.72 times, around (75, 60). Its
        // band then lies about 45 to 55 pixels from that centre.
        painter.DrawTexture({{20.0f, 5.0f}, {130.0f, 115.0f}}, ring, Color::White());
    }
    engine::UiTexture ring;
};

TEST_F(GlRender, AScaledSceneFillsTheScreenWhileTheUiStaysSharpAndBigImagesStayWhole) {
    AddShape({0.0f, 0.0f, 0.0f}, Color::Red());
    auto& canvas = app->GetWorld().CreateObject("Canvas");
    canvas.AddBehaviour<engine::Canvas>();
    app->GetWorld().CreateObject("Lines", &canvas).AddBehaviour<LineAndRing>();
    for (const float scale : {1.0f, 0.5f}) {
        renderer->SetSceneScale(scale);
        Render();
        // Both scales are exact in binary, so plain equality is enough. Render() has already
        // checked that the picture read back is still 160 by 120.
        EXPECT_EQ(renderer->Stats().sceneScale, scale);
        const Pixel centre = At(kWidth / 2, kHeight / 2);
        EXPECT_GT(centre.r, centre.b + 60) << scale;
        EXPECT_TRUE(IsClear(At(150, 115))) << scale;
        // The line covers its one column only.
        EXPECT_GT(At(3, 60).g, 200) << scale;
        EXPECT_TRUE(IsClear(At(5, 60))) << scale;
        // The ring's band shows all round; its middle shows what is behind.
        for (const auto& [x, y] :
             {std::pair{75, 8}, std::pair{75, 112}, std::pair{23, 60}, std::pair{127, 60}}) {
            // The four points lie 52 pixels above, below, left and right of the ring's centre,
            // inside the band.
            const Pixel band = At(x, y);
            EXPECT_GT(band.r + band.g + band.b, 600) << scale << " at " << x << ", " << y;
        }
        // About 21 pixels from the ring's centre, inside its hollow but outside the cube, so the
        // background must show through.
        EXPECT_TRUE(IsClear(At(60, 45))) << scale;
        EXPECT_GT(At(75, 60).r, At(75, 60).b + 60) << scale;
    }
}

TEST_F(GlRender, ShapesShowOnlyWhileEnabledEvenWhenEnabledBeforeTheRenderer) {
    // Ends the service scope before its renderer, as TearDown does. The shape is then enabled
    // while the fixture has no renderer, and the new one must still find it.
    rendererInstalled.reset();
    renderer.reset();
    engine::MeshRenderer& shape = AddShape({0.0f, 0.0f, 0.0f}, Color::White());
    renderer = std::make_unique<engine::Renderer>(platform->Flavor());
    rendererInstalled.emplace(*renderer);
    // The pixel and the instance count are checked together, so a shape that is drawn but not
    // counted, or counted but not seen, fails.
    const auto shown = [this] {
        Render();
        return !IsClear(At(kWidth / 2, kHeight / 2)) && renderer->Stats().meshInstances == 1;
    };
    const auto hidden = [this] {
        Render();
        return IsClear(At(kWidth / 2, kHeight / 2)) && renderer->Stats().meshInstances == 0;
    };
    EXPECT_TRUE(shown());
    shape.SetEnabled(false);
    EXPECT_TRUE(hidden());
    shape.SetEnabled(true);
    EXPECT_TRUE(shown());
    app->GetWorld().Destroy(shape.Object());
    // Destroy() is followed by the end of the frame so that the removal is complete before the
    // next picture. The shape reference must not be used after this.
    app->GetWorld().EndOfFrame();
    EXPECT_TRUE(hidden());
}

TEST_F(GlRender, EsContextRunsTheSameShaders) {
    engine::WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.hidden = true;
    options.forceGles = true;
    auto es = engine::SdlPlatform::Create(options);
    if (!es) {
        GTEST_SKIP() << "no OpenGL ES context available";
    }
    ASSERT_EQ(es->Flavor(), engine::GlFlavor::Gles30);
    // Drops earlier lines so that the check at the end concerns the ES part alone.
    engine::Log::Clear();
    {
        // The inner block makes this renderer end before es.reset() takes away the context it was
        // created in.
        engine::Renderer esRenderer(engine::GlFlavor::Gles30);
        const engine::Service<engine::Renderer>::Scope esInstalled(esRenderer);
        AddShape({0.0f, 0.0f, 0.0f}, Color::White());
        auto& profile =
            app->GetWorld().CreateObject("Volume").AddBehaviour<engine::PostProcessProfile>();
        // A contrast that is not neutral brings the post-processing shader into play as well.
        profile.AddColorAdjustment().SetContrast(20.0f);
        esRenderer.RenderFrame(app->GetWorld());
        ASSERT_TRUE(esRenderer.ReadPixels(pixels, width, height));
        EXPECT_FALSE(IsClear(At(kWidth / 2, kHeight / 2)));
        // Destroys the objects while the ES renderer is still installed, so that meshes release
        // their buffers there and not through the fixture's renderer.
        app->GetWorld().DestroyAll();
    }
    es.reset();
    platform->MakeCurrent();  // the fixture's renderer is torn down in its own context
    EXPECT_TRUE(engine::Log::Errors().empty());
}

TEST_F(GlRender, ScreenshotsAreUprightPngsEvenAfterTheFrameWasShown) {
    AddShape({0.0f, 0.0f, 0.0f}, Color::White());
    auto& canvas = app->GetWorld().CreateObject("Canvas");
    canvas.AddBehaviour<engine::Canvas>();
    app->GetWorld().CreateObject("Block", &canvas).AddBehaviour<Block>();
    const TempDir dir("zw-render");
    const std::string requested = (dir / "requested.png").string();
    const std::string later = (dir / "later.png").string();

    // The app's order around a frame: render, screenshot hook, present, hook.
    engine::Screenshots shots;
    shots.Request(requested);
    renderer->RenderFrame(app->GetWorld());
    shots.BeforePresent(*renderer, app->GetWorld());
    platform->Present();
    shots.AfterPresent(*renderer);
    // The request has been used up by this one frame and its file written.
    EXPECT_FALSE(shots.Pending());
    EXPECT_TRUE(shots.LastSaved());
    // After the swap the picture is drawn again for the shot.
    ASSERT_TRUE(shots.Save(later, *renderer, app->GetWorld()));

    for (const std::string& path : {requested, later}) {
        int w = 0;
        int h = 0;
        int channels = 0;
        // The final 4 asks for four channels whatever the file holds, which is why the lookup
        // below steps by 4 and ignores channels.
        unsigned char* image = stbi_load(path.c_str(), &w, &h, &channels, 4);
        ASSERT_NE(image, nullptr) << path;
        ASSERT_EQ(w, kWidth);
        ASSERT_EQ(h, kHeight);
        // The loader puts the top row first, the reverse of At(), so the row is counted from the
        // top here.
        const auto pixel = [&](int x, int rowFromTop) {
            const unsigned char* p = image + (static_cast<std::size_t>(rowFromTop) * w + x) * 4;
            return Pixel{p[0], p[1], p[2]};
        };
        // The UI block sits at the bottom-left of the screen: the last rows of the file.
        EXPECT_GT(pixel(10, h - 10).g, 200) << path;
        // An upside-down file would have the green block here, at the top-left.
        EXPECT_TRUE(IsClear(pixel(10, 10))) << path;
        EXPECT_FALSE(IsClear(pixel(w / 2, h / 2))) << path;
        stbi_image_free(image);
    }
}

}  // namespace

namespace {

// A Renderer made without a window is enough here, since setting the scale draws nothing. Values
// outside the range move to the nearest limit. NaN needs its own care because comparisons with it
// are false, so a plain clamp would let it through; it ends up as 1.
TEST(RendererSceneScale, StaysWithinItsRange) {
    engine::Renderer renderer;
    for (const auto& [asked, kept] :
         {std::pair{0.5f, 0.5f}, std::pair{0.1f, engine::Renderer::kMinSceneScale},
          std::pair{3.0f, 1.0f}, std::pair{std::nanf(""), 1.0f}}) {
        renderer.SetSceneScale(asked);
        EXPECT_EQ(renderer.SceneScale(), kept) << asked;
    }
}

}  // namespace
