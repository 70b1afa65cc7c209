#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/base/GlFlavor.h"
#include "engine/render/FrameCapture.h"

namespace engine {
class Platform;
class Renderer;
class World;
}  // namespace engine

// The floor a frame is measured against: a captured frame's draw work (FrameCapture.h) replayed
// through the thinnest GL program that gives the same picture. Every corner sits in one vertex
// buffer, uploaded once; the vertex shader passes clip positions through; there is one small
// program per kind of pixel work (colour, checker, stripes, texture), and consecutive draws
// that share every state are one draw. What is left is what the same pixels cost to write and
// blend. Needs the context the frame was captured in, current for its whole life.
class FloorReplay {
public:
    FloorReplay(engine::GlFlavor flavor, const engine::FrameCapture& capture);
    ~FloorReplay();
    FloorReplay(const FloorReplay&) = delete;
    FloorReplay& operator=(const FloorReplay&) = delete;

    // Draws the frame into the default framebuffer at width x height.
    void Draw(int width, int height) const;
    // Draws and state changes one replay issues.
    std::size_t DrawCount() const { return runs_.size(); }
    std::size_t StateChanges() const { return stateChanges_; }

private:
    std::array<unsigned, 4> programs_{};
    unsigned vao_ = 0;
    unsigned vbo_ = 0;
    std::vector<engine::CapturedDraw> runs_;
    std::size_t stateChanges_ = 0;
};

// The largest difference of any channel between two RGBA8 pictures of one size, and how many
// pixels differ at all.
struct PictureDifference {
    int largest = 0;
    std::size_t pixels = 0;
};
PictureDifference ComparePictures(const std::vector<unsigned char>& a,
                                  const std::vector<unsigned char>& b);

// The floor benchmark of the world's next frame: captures it as `renderer` draws it, compares
// the replay's picture with ours (counters largest_difference, differing_pixels), then times
// the replay, each presented and waited for like our frame.
void RunFloor(benchmark::State& state, const char* name, engine::Platform& platform,
              engine::Renderer& renderer, engine::World& world, int width, int height);
