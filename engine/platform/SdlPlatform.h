#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/platform/Platform.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

struct WindowOptions {
    std::string title = "Zipwell";
    int width = 720;
    int height = 1280;
    bool resizable = true;
    // Keep the window off screen (tests and benchmarks still render into it).
    bool hidden = false;
    bool vsync = false;
    // Skip the desktop context and ask for OpenGL ES 3.0 at once (tests of the ES path).
    bool forceGles = false;
};

// A real window with a GL context, through SDL2. OpenGL 3.3 core is tried first, then
// OpenGL ES 3.0. Works under X (Xvfb included) and with SDL_VIDEODRIVER=offscreen.
//
// Events: the left mouse button is the mouse pointer; every finger is a pointer of its
// own (ids from 0, the lowest free one), and Input makes the first one the primary
// pointer. Positions are drawable pixels with the origin bottom-left. Minimising,
// losing focus or going to the background pauses; coming back resumes.
class SdlPlatform : public Platform {
public:
    // Null, with the reason logged, when SDL, the window or the context cannot be made.
    static std::unique_ptr<SdlPlatform> Create(const WindowOptions& options);
    ~SdlPlatform() override;

    bool IsHeadless() const override { return false; }
    bool HasGl() const override { return true; }
    GlFlavor Flavor() const override { return flavor_; }
    PlatformEvents PumpEvents() override;
    void Present() override;
    void WaitForNextFrame() override;
    double NowSeconds() const override;

    // Makes this window's context the current one (after another window took it).
    void MakeCurrent();
    // The drawable size in pixels (may exceed the window size on high-density screens).
    glm::ivec2 DrawableSize() const;
    // Handles one event as the pump would (tests inject touches this way: Xvfb has none).
    void HandleEvent(const SDL_Event& event, PlatformEvents& events);

    // The machine's sound device through SDL's audio callback (SdlAudio.cpp).
    bool OpenAudio(AudioRenderFunction render, void* user, AudioDeviceFormat& format,
                   std::string& why) override;
    void ResumeAudio() override;
    void CloseAudio() override;

protected:
    std::string ReadClipboard() const override;
    void WriteClipboard(const std::string& text) override;

private:
    SdlPlatform() = default;
    bool Open(const WindowOptions& options);
    bool CreateContext(const WindowOptions& options, GlFlavor flavor);
    void UpdateScreenSize();
    glm::vec2 MouseToPixels(int x, int y) const;
    glm::vec2 TouchToPixels(float x, float y) const;
    int FingerPointer(std::int64_t finger, bool allocate);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    GlFlavor flavor_ = GlFlavor::Desktop33;
    bool sdlStarted_ = false;
    std::map<std::int64_t, int> fingers_;
    std::uint32_t audioDevice_ = 0;
    AudioRenderFunction audioRender_ = nullptr;
    void* audioUser_ = nullptr;
    double nextFrame_ = 0.0;
};

}  // namespace engine
