/*
 * Keeps recent frame times in a fixed ring and draws them as bars. OnFrame feeds Record, which
 * overwrites the oldest entry once the ring is full. Paint takes the ordered copy from Samples and
 * scales each bar against maxTime_.
 */
#include "engine/ui/FrameTimeGraph.h"

#include <algorithm>
#include <cmath>

#include "engine/time/Time.h"

namespace engine {

namespace {

constexpr float kTargetFrame = 1.0f / 60.0f;
constexpr float kSlowFrame = 1.0f / 30.0f;

}  // namespace

// At least one slot is kept, since Record and Samples take remainders by the capacity.
FrameTimeGraph::FrameTimeGraph(int capacity)
    : ring_(static_cast<std::size_t>(std::max(capacity, 1)), 0.0f) {}

void FrameTimeGraph::Record(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0.0f) {
        seconds = 0.0f;
    }
    ring_[static_cast<std::size_t>(next_)] = seconds;
    next_ = (next_ + 1) % Capacity();
    count_ = std::min(count_ + 1, Capacity());
}

std::vector<float> FrameTimeGraph::Samples() const {
    std::vector<float> out;
    out.reserve(static_cast<std::size_t>(count_));
    // Capacity is added because next_ - count_ can be negative: with 120 slots full and next_ at
    // 5, (5 - 120 + 120) % 120 starts at slot 5, the oldest.
    const int start = (next_ - count_ + Capacity()) % Capacity();
    for (int i = 0; i < count_; ++i) {
        out.push_back(ring_[static_cast<std::size_t>((start + i) % Capacity())]);
    }
    return out;
}

void FrameTimeGraph::OnFrame() {
    Record(Time::UnscaledDeltaTime());
}

void FrameTimeGraph::Paint(UiPainter& painter) const {
    const ScreenRect rect = PixelRect();
    painter.FillRect(rect, {0.0f, 0.0f, 0.0f, 0.5f});
    const float barWidth = rect.Width() / static_cast<float>(Capacity());
    const std::vector<float> samples = Samples();
    // Newest at the right edge.
    float x = rect.max.x - barWidth * static_cast<float>(samples.size());
    for (const float dt : samples) {
        const float h = rect.Height() * std::min(dt / maxTime_, 1.0f);
        Color color{0.2f, 0.9f, 0.2f, 1.0f};
        // Tested from the slowest down: 40 ms is red, 20 ms yellow, and 17 ms still green because
        // yellow starts 5% above the target, at 17.5 ms.
        if (dt > kSlowFrame) {
            color = {0.95f, 0.2f, 0.2f, 1.0f};
        } else if (dt > kTargetFrame * 1.05f) {
            color = {0.95f, 0.85f, 0.2f, 1.0f};
        }
        painter.FillRect({{x, rect.min.y}, {x + barWidth, rect.min.y + h}}, color);
        x += barWidth;
    }
    const float line = rect.min.y + rect.Height() * std::min(kTargetFrame / maxTime_, 1.0f);
    painter.FillRect({{rect.min.x, line}, {rect.max.x, line + 1.0f}}, Color::White());
}

}  // namespace engine
