#include "engine/platform/Platform.h"

#include <vector>

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

#include "engine/base/Log.h"
#include "engine/base/Service.h"
#include "engine/platform/PngWriter.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

std::string gProcessClipboard;
bool gKindOverridden = false;
PlatformKind gKindOverride = PlatformKind::LinuxDesktop;
int gTargetFrameRate = 60;

constexpr PlatformKind BuildKind() {
#if defined(__EMSCRIPTEN__)
    return PlatformKind::Web;
#elif defined(__ANDROID__)
    return PlatformKind::Android;
#elif defined(__APPLE__)
#if TARGET_OS_IPHONE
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
    return "Unknown";
}

int Platform::TargetFrameRate() {
    return gTargetFrameRate;
}

void Platform::SetTargetFrameRate(int framesPerSecond) {
    gTargetFrameRate = framesPerSecond;
}

bool Platform::SetPaused(bool paused) {
    if (paused == paused_) {
        return false;
    }
    paused_ = paused;
    return true;
}

void Platform::MarkPresented() {
    presentedFrame_ = Renderer::HasCurrent() ? Renderer::Current().FramesRendered() : -1;
}

void Platform::TakePendingScreenshot() {
    if (pendingScreenshot_.empty()) {
        return;
    }
    lastScreenshotSaved_ = SaveScreenshot(pendingScreenshot_);
    pendingScreenshot_.clear();
}

bool Platform::SaveScreenshot(const std::string& path) const {
    if (!HasGl() || !Renderer::HasCurrent() || !Renderer::Current().HasGl()) {
        Log::Warning("Screenshot: no image without a window (" + path + " not written)");
        return false;
    }
    Renderer& renderer = Renderer::Current();
    if (renderer.FramesRendered() == presentedFrame_ && World::HasCurrent()) {
        renderer.RenderFrame(World::Current());
    }
    std::vector<unsigned char> rgba;
    int width = 0;
    int height = 0;
    if (!renderer.ReadPixels(rgba, width, height)) {
        Log::Error("Screenshot: the frame could not be read back");
        return false;
    }
    return PngWriter::Write(path, width, height, rgba, true);
}

}  // namespace engine
