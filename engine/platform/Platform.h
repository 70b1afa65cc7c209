// engine/platform: the operating-system side: window, GL context, events, clipboard,
// platform query, frame pacing and the sound device; a headless platform for tests.
// Depends on: engine/input, engine/scene, SDL2, stb (PNG writing).
// Start here, then SdlPlatform.h (the window) and HeadlessPlatform.h.

#pragma once

#include <string>

#include "engine/base/GlFlavor.h"

namespace engine {

// Which kind of device the game runs on.
enum class PlatformKind {
    LinuxDesktop,
    WindowsDesktop,
    MacDesktop,
    IPhone,
    Android,
    Web,
};

// What the event pump saw since the last call.
struct PlatformEvents {
    bool quitRequested = false;
    // The app was suspended (minimised, focus lost, sent to background) or resumed;
    // `paused` says which. The app forwards it to every behaviour's pause hook.
    bool pauseChanged = false;
    bool paused = false;
    bool resized = false;
};

// --- sound output ---------------------------------------------------------------------------
// The device pulls interleaved stereo float frames through this on a thread of its own.
using AudioRenderFunction = void (*)(void* user, float* stereo, int frames);
struct AudioDeviceFormat {
    int sampleRate = 48000;
    int bufferFrames = 512;
};
// -------------------------------------------------------------------------------------------

// The operating-system side of the app: window, GL context, events, clipboard,
// platform query and frame pacing. The app owns and installs one (engine/base/Service.h);
// HeadlessPlatform has no window, SdlPlatform a real one.
//
// Game code uses only the static part (clipboard, platform query, target frame rate),
// which also works when no platform exists (tests): the clipboard then lives in the
// process and the platform reads as the build's desktop.
class Platform {
public:
    static constexpr const char* kServiceName = "platform";

    virtual ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    static Platform& Current();
    static bool HasCurrent();

    // --- for game code ---------------------------------------------------------------
    static std::string GetClipboardText();
    static void SetClipboardText(const std::string& text);
    // The running platform (the build's desktop unless overridden).
    static PlatformKind Kind();
    static void OverrideKind(PlatformKind kind);
    static void ClearKindOverride();
    static bool IsMobile();
    static const char* KindName(PlatformKind kind);
    // Frames per second the windowed loop paces to; 0 or less: as fast as possible.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    // --- for the app ---------------------------------------------------------------------
    virtual bool IsHeadless() const = 0;
    virtual bool HasGl() const { return false; }
    virtual GlFlavor Flavor() const { return GlFlavor::Desktop33; }
    // Reads OS events, feeds engine::Input and engine::Screen, and reports the rest.
    virtual PlatformEvents PumpEvents() = 0;
    // Shows the frame just rendered (swaps buffers).
    virtual void Present() = 0;
    // Sleeps until the next frame is due at the target frame rate (never headless).
    virtual void WaitForNextFrame() = 0;
    // Monotonic seconds, for measuring frame time.
    virtual double NowSeconds() const = 0;
    bool Paused() const { return paused_; }
    // Opens the sound device, paused, asking for format and reporting what it got; false, with
    // the reason in why, when there is none (always headless).
    virtual bool OpenAudio(AudioRenderFunction render, void* user, AudioDeviceFormat& format,
                           std::string& why);
    // Starts (or starts again) pulling from render. A platform whose device stays suspended
    // until the player's first touch (a browser's) resumes it again from its event pump.
    virtual void ResumeAudio() {}
    // Stops pulling; render is not called once this returns.
    virtual void CloseAudio() {}

protected:
    Platform();

    virtual std::string ReadClipboard() const;
    virtual void WriteClipboard(const std::string& text);
    // Records a pause state; true when it differs from the last one.
    bool SetPaused(bool paused);

private:
    bool paused_ = false;
};

}  // namespace engine
