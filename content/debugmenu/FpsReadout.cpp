/*
 * Averages the newest recorded frame times into a whole rate and rewrites the label each frame.
 */
#include "content/debugmenu/FpsReadout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/Format.h"
#include "engine/ui/FrameTimeGraph.h"
#include "engine/ui/Text.h"

namespace content {

int FpsReadout::Rate(const engine::FrameTimeGraph& graph) {
    const std::vector<float> samples = graph.Samples();
    const std::size_t count = std::min<std::size_t>(samples.size(), kFrames);
    double total = 0.0;
    for (std::size_t i = samples.size() - count; i < samples.size(); ++i) {
        total += samples[i];
    }
    // Count over summed seconds: 30 samples of 0.02 sum to 0.6 and give 50. No samples sum to 0,
    // which skips the division.
    return total > 0.0 ? static_cast<int>(std::lround(static_cast<double>(count) / total)) : 0;
}

void FpsReadout::OnFrame() {
    if (graph != nullptr && text != nullptr) {
        text->SetText(engine::Format(FPS, Rate(*graph)));
    }
}

}  // namespace content
