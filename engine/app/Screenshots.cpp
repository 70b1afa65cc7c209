/*
 * Saves the rendered frame as a PNG, at once through Save or on request before the swap. A request
 * waits in pending_ until BeforePresent. AfterPresent records the frame count, from which Save
 * tells whether the picture must be drawn again.
 */
#include "engine/app/Screenshots.h"

#include <vector>

#include "engine/app/PngWriter.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"

namespace engine {

bool Screenshots::Save(const std::string& path, Renderer& renderer, World& world) const {
    if (!renderer.HasGl()) {
        Log::Warning("Screenshot: no image without a window (" + path + " not written)");
        return false;
    }
    if (renderer.FramesRendered() == presentedFrame_) {
        renderer.RenderFrame(world);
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

void Screenshots::BeforePresent(Renderer& renderer, World& world) {
    if (pending_.empty()) {
        return;
    }
    // The path is cleared even when saving fails, so a failed request is not retried.
    lastSaved_ = Save(pending_, renderer, world);
    pending_.clear();
}

void Screenshots::AfterPresent(const Renderer& renderer) {
    presentedFrame_ = renderer.FramesRendered();
}

}  // namespace engine
