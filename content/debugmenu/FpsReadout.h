#pragma once

#include <string>

#include "engine/scene/Behaviour.h"

namespace engine {
class FrameTimeGraph;
class Text;
}  // namespace engine

namespace content {

// The number beside the frame-time graph: "{0} FPS" over the last kFrames frames it recorded,
// so the developer reads the rate instead of guessing it from bars.
class FpsReadout : public engine::Behaviour {
public:
    static constexpr const char* FPS = "{0} FPS";
    static constexpr int kFrames = 30;

    engine::FrameTimeGraph* graph = nullptr;
    engine::Text* text = nullptr;

    // The rate the recorded frame times make, rounded; 0 before any.
    static int Rate(const engine::FrameTimeGraph& graph);

    void OnFrame() override;
};

}  // namespace content
