/*
 * Holds the parts of the platform layer that need no window: the process-wide settings, the
 * build's platform kind and default behaviour for derived platforms. The static clipboard calls
 * look up the installed platform and go through its virtual hooks, or use a string in this process
 * when none is installed. The kind query prefers an override and otherwise answers from the
 * compiler's target macros.
 */
#include "engine/platform/Platform.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

#include "engine/base/Service.h"

namespace engine {

namespace {

// Shared by the static fallback and the default hooks, so text set before a platform is installed
// can still be read through one that keeps those defaults.
std::string gProcessClipboard;
bool gKindOverridden = false;
// Counts only while gKindOverridden is true; clearing the override leaves the old value here
// unused.
PlatformKind gKindOverride = PlatformKind::LinuxDesktop;
int gTargetFrameRate = 60;

constexpr PlatformKind BuildKind() {
#if defined(__EMSCRIPTEN__)
    return PlatformKind::Web;
#elif defined(__ANDROID__)
    return PlatformKind::Android;
#elif defined(__APPLE__)
#if TARGET_OS_IPHONE
    // TARGET_OS_IPHONE is always defined by TargetConditionals.h, as 0 or 1, so it is tested by
    // value and needs that include.
    return PlatformKind::IPhone;
#else
    return PlatformKind::MacDesktop;
#endif
#elif defined(_WIN32)
    return PlatformKind::WindowsDesktop;
#else
    return PlatformKind::LinuxDesktop;
#endif
}

}  // namespace

Platform::Platform() = default;

Platform::~Platform() = default;

Platform& Platform::Current() {
    return Service<Platform>::Current();
}

bool Platform::HasCurrent() {
    return Service<Platform>::Find() != nullptr;
}

std::string Platform::GetClipboardText() {
    const Platform* current = Service<Platform>::Find();
    return current != nullptr ? current->ReadClipboard() : gProcessClipboard;
}

void Platform::SetClipboardText(const std::string& text) {
    if (Platform* current = Service<Platform>::Find()) {
        current->WriteClipboard(text);
    } else {
        gProcessClipboard = text;
    }
}

std::string Platform::ReadClipboard() const {
    return gProcessClipboard;
}

void Platform::WriteClipboard(const std::string& text) {
    gProcessClipboard = text;
}

PlatformKind Platform::Kind() {
    return gKindOverridden ? gKindOverride : BuildKind();
}

void Platform::OverrideKind(PlatformKind kind) {
    gKindOverridden = true;
    gKindOverride = kind;
}

void Platform::ClearKindOverride() {
    gKindOverridden = false;
}

// Goes through Kind, so an override changes this answer too; Web counts as not mobile, even in a
// phone's browser.
bool Platform::IsMobile() {
    const PlatformKind kind = Kind();
    return kind == PlatformKind::IPhone || kind == PlatformKind::Android;
}

const char* Platform::KindName(PlatformKind kind) {
    switch (kind) {
        case PlatformKind::LinuxDesktop:
            return "LinuxDesktop";
        case PlatformKind::WindowsDesktop:
            return "WindowsDesktop";
        case PlatformKind::MacDesktop:
            return "MacDesktop";
        case PlatformKind::IPhone:
            return "IPhone";
        case PlatformKind::Android:
            return "Android";
        case PlatformKind::Web:
            return "Web";
    }
    // Reached only by a value outside the enum; with no default case above, compilers can warn
    // when a new kind lacks a name.
    return "Unknown";
}

int Platform::TargetFrameRate() {
    return gTargetFrameRate;
}

void Platform::SetTargetFrameRate(int framesPerSecond) {
    gTargetFrameRate = framesPerSecond;
}

bool Platform::OpenAudio(AudioRenderFunction /*render*/, void* /*user*/,
                         AudioDeviceFormat& /*format*/, std::string& why) {
    why = "this platform has no sound device";
    return false;
}

// Reports changes only, so two causes of the same pause, such as minimising and losing focus,
// count once.
bool Platform::SetPaused(bool paused) {
    if (paused == paused_) {
        return false;
    }
    paused_ = paused;
    return true;
}

}  // namespace engine
