// The automatic scene scale: a window whose frames keep running late tries its 3D scene at
// half size and keeps it for the rest of the run when that made the frames cheaper, else
// goes back to full size for good; a scripted run, or one given its scale, never changes.
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include "engine/app/App.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Behaviour.h"
#include "tests/support/base/QuietLog.h"

namespace {

// Makes every frame overrun a 60 fps budget while `slow` holds (only at full scene size with
// `slowOnlyAtFullSize`): the frame's work is the sleep, so the frames are late however fast
// the machine is.
class SlowFrames : public engine::Behaviour {
public:
    bool slow = true;
    bool slowOnlyAtFullSize = false;
    void OnFrame() override {
        if (slow && (!slowOnlyAtFullSize || engine::Renderer::Current().SceneScale() == 1.0f)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
};

constexpr int kLateFrames = 90;
// The first smaller frame and the trial after it.
constexpr int kTrialFrames = 61;

class FrameCostTest : public ::testing::Test {
protected:
    // A small window with GL; null (the test skips) when none can be made.
    std::unique_ptr<engine::App> WindowedApp(engine::AppOptions options = {}) {
        // Without an X display, SDL's offscreen driver still gives a software GL context.
        if (std::getenv("DISPLAY") == nullptr && std::getenv("SDL_VIDEODRIVER") == nullptr) {
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
        }
        options.headless = false;
        options.width = 160;
        options.height = 120;
        auto app = std::make_unique<engine::App>(options);
        if (!app->GetRenderer().HasGl()) {
            return nullptr;
        }
        slow = &app->GetWorld().CreateObject("Slow").AddBehaviour<SlowFrames>();
        return app;
    }

    const QuietLog quiet;
    SlowFrames* slow = nullptr;
};

TEST_F(FrameCostTest, NinetyLateFramesInARowTryAHalfSceneKeptWhereItIsCheaper) {
    const auto app = WindowedApp();
    if (!app) {
        GTEST_SKIP() << "no window with GL here";
    }
    slow->slowOnlyAtFullSize = true;
    app->Step(kLateFrames - 1);
    EXPECT_EQ(app->GetRenderer().SceneScale(), 1.0f) << "a second and a half is not yet too long";
    app->Step(1);
    EXPECT_EQ(app->GetRenderer().SceneScale(), engine::AppOptions::kSlowSceneScale) << "trying";
    EXPECT_FALSE(engine::Log::Contains("% size"));
    app->Step(kTrialFrames);
    EXPECT_EQ(app->GetRenderer().SceneScale(), engine::AppOptions::kSlowSceneScale);
    EXPECT_TRUE(engine::Log::Contains("drawn at 50% size from now on"));
    slow->slow = false;
    app->Step(5);
    EXPECT_EQ(app->GetRenderer().SceneScale(), engine::AppOptions::kSlowSceneScale)
        << "fast frames again do not bring it back within the run";
}

TEST_F(FrameCostTest, AHalfSceneNoCheaperOnThisDeviceGoesBackToFullSizeForGood) {
    const auto app = WindowedApp();
    if (!app) {
        GTEST_SKIP() << "no window with GL here";
    }
    app->Step(kLateFrames + kTrialFrames - 1);
    EXPECT_EQ(app->GetRenderer().SceneScale(), engine::AppOptions::kSlowSceneScale) << "trying";
    app->Step(1);
    EXPECT_EQ(app->GetRenderer().SceneScale(), 1.0f);
    EXPECT_TRUE(engine::Log::Contains("is no cheaper on this device"));
    app->Step(kLateFrames + 5);
    EXPECT_EQ(app->GetRenderer().SceneScale(), 1.0f) << "not tried again";
}

TEST_F(FrameCostTest, AScriptedRunOrAGivenScaleKeepsItsSizeHoweverLateTheFrames) {
    struct Case {
        const char* what;
        bool fixedStep;
        float sceneScale;
        float kept;
    };
    const Case cases[] = {
        {"scripted", true, engine::AppOptions::kAutoSceneScale, 1.0f},
        {"--scene-scale 1", false, 1.0f, 1.0f},
        {"--scene-scale 0.75", false, 0.75f, 0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::AppOptions options;
        options.fixedStep = c.fixedStep;
        options.sceneScale = c.sceneScale;
        const auto app = WindowedApp(options);
        if (!app) {
            GTEST_SKIP() << "no window with GL here";
        }
        app->Step(95);
        EXPECT_EQ(app->GetRenderer().SceneScale(), c.kept);
    }
    EXPECT_FALSE(engine::Log::Contains("% size"));
}

}  // namespace
