/*
 * Runs the game in an SDL window with a GL context and turns SDL's events into engine input.
 * Creation starts SDL video, tries desktop GL and then GL ES, and publishes the drawable size.
 * After that each pump drains the event queue, feeding pointers, keys and text straight to Input
 * while quit, pause and resize go back to the caller. Pointer positions are converted to drawable
 * pixels counted from the bottom left, and fingers get small reusable ids. Frame pacing keeps a
 * running due time, and the destructor undoes the start in reverse order.
 */
#include "engine/platform/SdlPlatform.h"

#include <SDL.h>

#include <cmath>

#include "engine/base/DriverAllocationsIgnored.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"

namespace engine {

namespace {

#ifdef __EMSCRIPTEN__
// A constant instead of more #ifdefs, so both branches of the code that tests it are compiled in
// each build.
constexpr bool kBrowser = true;
#else
constexpr bool kBrowser = false;
#endif

// Maps key codes, which follow the keyboard layout, not physical positions. Main and keypad
// variants of plus and Enter share one Key. A code without a mapping gives None, which HandleEvent
// drops.
Key KeyFromSdl(SDL_Keycode code) {
    switch (code) {
        case SDLK_KP_PLUS:
        case SDLK_PLUS:
            return Key::KeypadPlus;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_r:
            return Key::R;
        case SDLK_c:
            return Key::C;
        case SDLK_i:
            return Key::I;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_w:
            return Key::W;
        case SDLK_a:
            return Key::A;
        case SDLK_s:
            return Key::S;
        case SDLK_d:
            return Key::D;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_BACKQUOTE:
            return Key::Backquote;
        default:
            return Key::None;
    }
}

}  // namespace

std::unique_ptr<SdlPlatform> SdlPlatform::Create(const WindowOptions& options) {
    std::unique_ptr<SdlPlatform> platform(new SdlPlatform());
    if (!platform->Open(options)) {
        // Destroying the half-opened platform here runs the destructor, which releases whatever
        // Open had got as far as creating.
        return nullptr;
    }
    return platform;
}

bool SdlPlatform::Open(const WindowOptions& options) {
    // Starting video (D-Bus, the display connection) and opening a GL window (the driver)
    // is where those allocations are made.
    const DriverAllocationsIgnored ignored;
    // Touches stay touches: no synthetic mouse clicks doubling every tap.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The other direction as well: a mouse click must not also arrive as a finger, which would
    // press a second pointer.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // Only video and events: there may be no audio device at all.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("Platform: SDL could not start video: ") + SDL_GetError());
        return false;
    }
    // Set before the context is tried, so that the destructor shuts SDL video down even when no
    // window opens.
    sdlStarted_ = true;
    // A browser has WebGL2 only, which is the ES 3.0 path.
    const bool opened =
        (!options.forceGles && !kBrowser && CreateContext(options, GlFlavor::Desktop33)) ||
        CreateContext(options, GlFlavor::Gles30);
    if (!opened) {
        return false;
    }
    // Fails under Xvfb and some drivers; frames are then paced by WaitForNextFrame alone.
    if (SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) != 0) {
        Log::Info(std::string("Platform: swap interval not set: ") + SDL_GetError());
    }
    // SDL sends SDL_TEXTINPUT events only while text input is on; the destructor turns it off
    // again.
    SDL_StartTextInput();
    // Gives Screen its size before the first frame, without waiting for a resize event.
    UpdateScreenSize();
    return true;
}

// Makes one window and context pair for the given flavour. On failure both members are null again,
// so Open can call it a second time with another flavour; flavor_ changes only on success.
bool SdlPlatform::CreateContext(const WindowOptions& options, GlFlavor flavor) {
    // Attributes persist between calls and must be set before the window is created, so a second
    // try must not inherit the first one's profile and version.
    SDL_GL_ResetAttributes();
    if (flavor == GlFlavor::Desktop33) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    // The window's pixel format can depend on the context kind, so each try gets its own.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    const char* kind = flavor == GlFlavor::Desktop33 ? "OpenGL 3.3 core" : "OpenGL ES 3.0";
    if (window_ == nullptr) {
        Log::Error(std::string("Platform: no window for ") + kind + ": " + SDL_GetError());
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (context_ == nullptr) {
        // Only a warning, since the desktop flavour failing here still leaves the ES attempt to
        // come.
        Log::Warning(std::string("Platform: no ") + kind + " context: " + SDL_GetError());
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    flavor_ = flavor;
    return true;
}

SdlPlatform::~SdlPlatform() {
    // Goes first because the audio callback runs on another thread with a pointer to this object;
    // closing the device ends those calls. The context then goes before its window, and both
    // before the video subsystem.
    CloseAudio();
    if (context_ != nullptr) {
        SDL_GL_DeleteContext(context_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    if (sdlStarted_) {
        SDL_StopTextInput();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}

void SdlPlatform::MakeCurrent() {
    SDL_GL_MakeCurrent(window_, context_);
}

// The size in real pixels, which on a high-DPI display is larger than the window size that mouse
// events are measured in.
glm::ivec2 SdlPlatform::DrawableSize() const {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

void SdlPlatform::UpdateScreenSize() {
    const glm::ivec2 size = DrawableSize();
    Screen::SetSize(size.x, size.y);
}

// Scales window coordinates to drawable pixels and flips y. With an 800x600 window and a 1600x1200
// drawable both scales are 2, so the mouse at (0, 0) gives (0.5 * 2, 1200 - 0.5 * 2) = (1, 1199),
// near the top left.
glm::vec2 SdlPlatform::MouseToPixels(int x, int y) const {
    int w = 1;
    int h = 1;
    SDL_GetWindowSize(window_, &w, &h);
    const glm::ivec2 drawable = DrawableSize();
    // The lower bound of 1 avoids dividing by zero when the window reports no size.
    const float sx = static_cast<float>(drawable.x) / static_cast<float>(std::max(w, 1));
    const float sy = static_cast<float>(drawable.y) / static_cast<float>(std::max(h, 1));
    // The centre of the pixel under the pointer, counted from the bottom row.
    return {(static_cast<float>(x) + 0.5f) * sx,
            static_cast<float>(drawable.y) - (static_cast<float>(y) + 0.5f) * sy};
}

// SDL gives touches as fractions of the window from its top left, so no window size is needed. In
// a 1000x800 drawable, (0.25, 0.25) becomes (250, 600).
glm::vec2 SdlPlatform::TouchToPixels(float x, float y) const {
    const glm::vec2 size(DrawableSize());
    return {x * size.x, (1.0f - y) * size.y};
}

// Maps SDL's finger id to a small pointer id. Only a finger going down passes allocate; an unknown
// finger that moves or lifts gets -2, which callers reject by testing for id >= 0.
int SdlPlatform::FingerPointer(std::int64_t finger, bool allocate) {
    const auto it = fingers_.find(finger);
    if (it != fingers_.end()) {
        return it->second;
    }
    if (!allocate) {
        return -2;
    }
    // The lowest id no finger holds, so ids stay small and are reused.
    int id = 0;
    // Tries 0, 1, 2 and so on against the ids in use. With 0 and 2 held, 0 is taken, 1 is free,
    // and the break leaves before ++id, so the result is 1.
    for (bool taken = true; taken; ++id) {
        taken = false;
        for (const auto& [f, used] : fingers_) {
            taken = taken || used == id;
        }
        if (!taken) {
            break;
        }
    }
    fingers_[finger] = id;
    return id;
}

PlatformEvents SdlPlatform::PumpEvents() {
    PlatformEvents events;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        HandleEvent(event, events);
    }
    // Filled in even when no event touched the pause state, so the caller can read it after any
    // pump.
    events.paused = Paused();
    return events;
}

void SdlPlatform::HandleEvent(const SDL_Event& event, PlatformEvents& events) {
    // pauseChanged stays set once any event in this pump changed the state, while paused holds the
    // latest state. Losing and regaining focus within one pump therefore reports a change with
    // paused false.
    const auto pause = [&](bool paused) {
        if (SetPaused(paused)) {
            events.pauseChanged = true;
        }
        events.paused = Paused();
    };
    switch (event.type) {
        case SDL_QUIT:
            events.quitRequested = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            pause(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            pause(false);
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                // A resize by the user can send both events; handling them twice only sets the
                // same size and flag again.
                case SDL_WINDOWEVENT_RESIZED:
                    UpdateScreenSize();
                    events.resized = true;
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    pause(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    pause(false);
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    events.quitRequested = true;
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Clicks that SDL makes up from touches are skipped, as the finger events below
            // already feed them. Buttons other than the left are ignored.
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                const glm::vec2 p = MouseToPixels(event.button.x, event.button.y);
                if (event.type == SDL_MOUSEBUTTONDOWN) {
                    Input::FeedPointerDown(Input::kMousePointerId, p);
                } else {
                    Input::FeedPointerUp(Input::kMousePointerId, p);
                }
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                Input::FeedPointerMove(Input::kMousePointerId,
                                       MouseToPixels(event.motion.x, event.motion.y));
            }
            break;
        case SDL_FINGERDOWN: {
            const int id = FingerPointer(event.tfinger.fingerId, true);
            Input::FeedPointerDown(id, TouchToPixels(event.tfinger.x, event.tfinger.y));
            break;
        }
        case SDL_FINGERMOTION: {
            const int id = FingerPointer(event.tfinger.fingerId, false);
            if (id >= 0) {
                Input::FeedPointerMove(id, TouchToPixels(event.tfinger.x, event.tfinger.y));
            }
            break;
        }
        case SDL_FINGERUP: {
            const int id = FingerPointer(event.tfinger.fingerId, false);
            if (id >= 0) {
                Input::FeedPointerUp(id, TouchToPixels(event.tfinger.x, event.tfinger.y));
                // Frees the id for the next finger, but only after the release was fed under it.
                // Later events of this finger are ignored until it goes down again.
                fingers_.erase(event.tfinger.fingerId);
            }
            break;
        }
        case SDL_KEYDOWN: {
            const Key key = KeyFromSdl(event.key.keysym.sym);
            // Held keys repeat only where repeating means something (deleting text).
            if (key != Key::None && (event.key.repeat == 0 || key == Key::Backspace)) {
                Input::FeedKeyDown(key);
            }
            break;
        }
        case SDL_KEYUP: {
            // Releases are passed on without a repeat test, since a key goes up only once.
            const Key key = KeyFromSdl(event.key.keysym.sym);
            if (key != Key::None) {
                Input::FeedKeyUp(key);
            }
            break;
        }
        case SDL_TEXTINPUT:
            Input::FeedText(event.text.text);
            break;
        default:
            break;
    }
}

void SdlPlatform::Present() {
    SDL_GL_SwapWindow(window_);
}

// The counter starts at an arbitrary point, so only differences between two readings mean
// anything.
double SdlPlatform::NowSeconds() const {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

void SdlPlatform::WaitForNextFrame() {
    // The page's animation frames pace a browser's loop (engine/platform/MainLoop.h); waiting
    // here would only spin.
    if (kBrowser) {
        return;
    }
    const int fps = TargetFrameRate();
    const double now = NowSeconds();
    if (fps <= 0) {
        // Keeps the due time at the present, so that a frame rate set later starts its pacing from
        // now and not from an old time.
        nextFrame_ = now;
        return;
    }
    const double period = 1.0 / static_cast<double>(fps);
    // Advances from the previous due time, not from now, so oversleeping or a slightly late frame
    // shortens the next wait and errors do not add up.
    nextFrame_ += period;
    // After a long stall start afresh instead of racing to catch up.
    if (nextFrame_ < now - period) {
        nextFrame_ = now;
        return;
    }
    const double wait = nextFrame_ - now;
    if (wait > 0.0) {
        // Rounded down to whole milliseconds, so the request itself never overshoots the due time.
        // At 50 frames per second the period is 0.02 s; with 0.0075 s left this sleeps 7 ms, and
        // the next due time is still 0.02 s after this one.
        SDL_Delay(static_cast<Uint32>(std::floor(wait * 1000.0)));
    }
}

std::string SdlPlatform::ReadClipboard() const {
    char* text = SDL_GetClipboardText();
    if (text == nullptr) {
        return {};
    }
    std::string result(text);
    // SDL hands over ownership of the buffer, so it is freed with SDL's own function, after the
    // copy above.
    SDL_free(text);
    return result;
}

void SdlPlatform::WriteClipboard(const std::string& text) {
    // Passed as a C string, so the text ends at the first null character. A failure is only logged
    // and the caller is not told.
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        Log::Warning(std::string("Platform: clipboard not set: ") + SDL_GetError());
    }
}

}  // namespace engine
