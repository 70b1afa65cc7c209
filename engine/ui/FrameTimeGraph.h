#pragma once

#include <vector>

#include "engine/base/Color.h"
#include "engine/ui/UiElement.h"

namespace engine {

// An overlay of recent frame times: one bar per frame (unscaled time), newest on the
// right, green up to 60 fps, yellow up to 30 fps, red beyond; a line marks 60 fps.
// Records every frame while its object is active.
class FrameTimeGraph : public UiElement {
public:
    static constexpr int kDefaultCapacity = 120;

    explicit FrameTimeGraph(int capacity = kDefaultCapacity);

    void Record(float seconds);
    // Oldest first.
    std::vector<float> Samples() const;
    int Capacity() const { return static_cast<int>(ring_.size()); }
    // The frame time drawn at full height.
    float MaxTime() const { return maxTime_; }
    void SetMaxTime(float seconds) { maxTime_ = seconds > 0.0f ? seconds : maxTime_; }

    void OnFrame() override;
    void Paint(UiPainter& painter) const override;

private:
    std::vector<float> ring_;
    int next_ = 0;
    int count_ = 0;
    float maxTime_ = 0.05f;
};

}  // namespace engine
