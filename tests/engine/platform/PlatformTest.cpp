/*
 * Checks the platform layer from outside, on a headless platform with a chosen screen size and on
 * an SDL platform with a hidden window. The SDL cases build events by hand, pass each one straight
 * to HandleEvent and read the outcome from the returned PlatformEvents or from the static Input
 * state. Input is read frame by frame: events are sent first, BeginFrame makes them visible, and
 * CloseFrameInput ends the frame before more are sent. Input, Screen and the platform kind are
 * shared by the whole process, so tests put them back for those that follow.
 */
#include <cstdlib>
#include <memory>

#include <SDL.h>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/base/Service.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/SdlPlatform.h"

namespace {

using engine::Input;
using engine::Platform;
using engine::PlatformKind;

TEST(HeadlessPlatform, FixedScreenInProcessClipboardAndDesktopKind) {
    engine::HeadlessPlatform platform(480, 800);
    EXPECT_TRUE(platform.IsHeadless());
    EXPECT_FALSE(platform.HasGl());
    EXPECT_EQ(engine::Screen::Width(), 480);
    EXPECT_EQ(engine::Screen::Height(), 800);

    Platform::SetClipboardText("{\"a\":1}");
    EXPECT_EQ(Platform::GetClipboardText(), "{\"a\":1}");
    EXPECT_EQ(Platform::Kind(), PlatformKind::LinuxDesktop);
    EXPECT_FALSE(Platform::IsMobile());
    // The size is static and outlives this platform, so 480x800 is replaced before another test
    // can read it.
    engine::Screen::SetSize(720, 1280);
}

TEST(HeadlessPlatform, KindCanBeOverriddenForTests) {
    Platform::OverrideKind(PlatformKind::IPhone);
    EXPECT_EQ(Platform::Kind(), PlatformKind::IPhone);
    EXPECT_TRUE(Platform::IsMobile());
    EXPECT_STREQ(Platform::KindName(Platform::Kind()), "IPhone");
    // The override is static too; left in place, it would make later tests see a phone.
    Platform::ClearKindOverride();
    EXPECT_EQ(Platform::Kind(), PlatformKind::LinuxDesktop);
}

TEST(HeadlessPlatform, ClipboardAndFrameRateWorkWithoutAnyPlatform) {
    // This holds only if earlier tests left no platform installed. The clipboard and frame rate
    // must then be kept by the static calls themselves.
    ASSERT_FALSE(Platform::HasCurrent());
    Platform::SetClipboardText("kept");
    EXPECT_EQ(Platform::GetClipboardText(), "kept");
    Platform::SetTargetFrameRate(60);
    EXPECT_EQ(Platform::TargetFrameRate(), 60);
}

TEST(HeadlessPlatform, SimulatedPauseIsReportedOnce) {
    engine::HeadlessPlatform platform(720, 1280);
    EXPECT_FALSE(platform.PumpEvents().pauseChanged);
    platform.SimulatePause(true);
    const engine::PlatformEvents paused = platform.PumpEvents();
    EXPECT_TRUE(paused.pauseChanged);
    EXPECT_TRUE(paused.paused);
    // Pumping consumes the change, so the same pause is not reported a second time.
    EXPECT_FALSE(platform.PumpEvents().pauseChanged);
    // Pausing what is already paused is no change, so this must not raise pauseChanged again.
    platform.SimulatePause(true);
    EXPECT_FALSE(platform.PumpEvents().pauseChanged);
    platform.SimulatePause(false);
    EXPECT_TRUE(platform.PumpEvents().pauseChanged);
    EXPECT_FALSE(platform.Paused());
}

// A real (hidden) SDL window fed with injected events: Xvfb has no touch device.
class SdlEvents : public ::testing::Test {
protected:
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 100;

    void SetUp() override {
        // A display or driver chosen by the environment is kept. Only when neither is set does SDL
        // get its offscreen driver, which needs no display.
        if (std::getenv("DISPLAY") == nullptr && std::getenv("SDL_VIDEODRIVER") == nullptr) {
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
        }
        engine::WindowOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.hidden = true;
        options.resizable = false;
        platform = engine::SdlPlatform::Create(options);
        // A skip in SetUp keeps the test body from running, so bodies may use platform without a
        // null check. TearDown still runs, and touches only Input.
        if (!platform) {
            GTEST_SKIP() << "no window available";
        }
        Input::Reset();
    }
    void TearDown() override { Input::Reset(); }

    engine::PlatformEvents Send(const SDL_Event& event) {
        // A new object for each event, so the flags returned come from this event alone.
        engine::PlatformEvents events;
        platform->HandleEvent(event, events);
        return events;
    }
    // SDL gives finger positions as fractions of the window counted from the top left, so x 0.25
    // is pixel 50 of 200.
    void Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Send(e);
    }
    engine::PlatformEvents Window(Uint8 kind) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = kind;
        return Send(e);
    }

    std::unique_ptr<engine::SdlPlatform> platform;
};

TEST_F(SdlEvents, FingersBecomePointersWithBottomLeftPixels) {
    // The pixel numbers below need a drawable as large as the window, so a scaled display stops
    // the test here.
    ASSERT_EQ(platform->DrawableSize(), glm::ivec2(kWidth, kHeight));
    // SDL's finger ids may be any number and come out as small ones: 9001 becomes 0 and 77 becomes
    // 1. A y of 0.2 is 20 pixels from the top of 100, hence 80 from the bottom.
    Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.2f);
    Finger(SDL_FINGERDOWN, 77, 0.75f, 0.9f);
    Input::BeginFrame();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::Touches()[0].id, 0);
    EXPECT_EQ(Input::Touches()[1].id, 1);
    // The first finger drives the primary pointer; y is flipped to count from the bottom.
    EXPECT_TRUE(Input::PointerDown());
    EXPECT_FLOAT_EQ(Input::PointerPosition().x, 50.0f);
    EXPECT_FLOAT_EQ(Input::PointerPosition().y, 80.0f);
    Input::CloseFrameInput();

    Finger(SDL_FINGERMOTION, 9001, 0.5f, 0.5f);
    Finger(SDL_FINGERUP, 9001, 0.5f, 0.5f);
    Input::BeginFrame();
    EXPECT_TRUE(Input::PointerUp());
    EXPECT_FLOAT_EQ(Input::PointerPosition().y, 50.0f);
    Input::CloseFrameInput();

    // The freed id is the lowest again, so the next finger reuses 0.
    Finger(SDL_FINGERDOWN, 5, 0.1f, 0.1f);
    Input::BeginFrame();
    EXPECT_TRUE(Input::IsPointerPressed(0));
    EXPECT_TRUE(Input::IsPointerPressed(1));
    Input::CloseFrameInput();
}

TEST_F(SdlEvents, LeftMouseButtonIsTheMousePointer) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 10;
    e.button.y = 0;  // the top row
    Send(e);
    // The right button goes down at the same place and must leave no trace, which the single
    // pointer change below shows.
    e.button.button = SDL_BUTTON_RIGHT;
    Send(e);
    Input::BeginFrame();
    EXPECT_TRUE(Input::PointerDown());
    EXPECT_TRUE(Input::IsPointerPressed(Input::kMousePointerId));
    // A mouse position names a whole pixel and is read at its centre: 10 becomes 10.5, and row 0
    // from the top becomes 100 - 0.5 = 99.5.
    EXPECT_FLOAT_EQ(Input::PointerPosition().x, 10.5f);
    EXPECT_FLOAT_EQ(Input::PointerPosition().y, 99.5f);
    EXPECT_EQ(Input::PointerChanges().size(), 1u);
    Input::CloseFrameInput();
}

// A browser (and SDL itself, unless told not to) follows a touch with mouse events of its own:
// the finger must stay one pointer, not become the mouse's too.
TEST_F(SdlEvents, AFingerIsOnePointerEvenWithTheMouseEventsMadeFromIt) {
    Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.which = SDL_TOUCH_MOUSEID;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 50;
    Send(e);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.which = SDL_TOUCH_MOUSEID;
    // Away from the finger's 100, so a motion wrongly followed would show in the pointer position.
    motion.motion.x = 120;
    motion.motion.y = 50;
    Send(motion);
    Input::BeginFrame();
    EXPECT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::PointerChanges().size(), 1u);
    EXPECT_TRUE(Input::IsPointerPressed(0));
    EXPECT_FALSE(Input::IsPointerPressed(Input::kMousePointerId));
    EXPECT_FLOAT_EQ(Input::PointerPosition().x, 100.0f) << "the finger steers";
    Input::CloseFrameInput();

    // The event still carries SDL_TOUCH_MOUSEID, so this release must be ignored like the press.
    e.type = SDL_MOUSEBUTTONUP;
    Send(e);
    Input::BeginFrame();
    EXPECT_TRUE(Input::IsPointerPressed(0)) << "the finger is still down";
    Input::CloseFrameInput();
    Finger(SDL_FINGERUP, 3, 0.5f, 0.5f);
    Input::BeginFrame();
    EXPECT_TRUE(Input::PointerUp());
    EXPECT_FALSE(Input::IsPointerPressed(0));
    Input::CloseFrameInput();
}

TEST_F(SdlEvents, KeysAndTextReachInput) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_KP_PLUS;
    Send(e);
    e.key.keysym.sym = SDLK_r;
    Send(e);
    e.key.repeat = 1;
    e.key.keysym.sym = SDLK_SPACE;  // a held key repeating is not a new press
    Send(e);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "0.5", sizeof(text.text.text));
    Send(text);
    Input::BeginFrame();
    EXPECT_TRUE(Input::KeyDown(engine::Key::KeypadPlus));
    EXPECT_TRUE(Input::KeyDown(engine::Key::R));
    EXPECT_FALSE(Input::KeyDown(engine::Key::Space));
    EXPECT_EQ(Input::TextInput(), "0.5");
    Input::CloseFrameInput();
}

TEST_F(SdlEvents, FocusLossAndMinimisePauseRestoreResumes) {
    const auto lost = Window(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_TRUE(lost.pauseChanged);
    EXPECT_TRUE(lost.paused);
    // Losing focus has already paused, so minimising changes nothing more.
    EXPECT_FALSE(Window(SDL_WINDOWEVENT_MINIMIZED).pauseChanged);
    // Restoring resumes by itself; no event for regained focus is sent.
    const auto back = Window(SDL_WINDOWEVENT_RESTORED);
    EXPECT_TRUE(back.pauseChanged);
    EXPECT_FALSE(back.paused);
    EXPECT_FALSE(platform->Paused());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_TRUE(Send(quit).quitRequested);
}

TEST_F(SdlEvents, ClipboardGoesThroughSdl) {
    // The static clipboard calls need this platform installed. Without it they would still pass,
    // as the test without any platform shows, but would not reach SDL.
    const engine::Service<Platform>::Scope installed(*platform);
    Platform::SetClipboardText("{\"speed\":2.5}");
    EXPECT_EQ(Platform::GetClipboardText(), "{\"speed\":2.5}");
}

}  // namespace
