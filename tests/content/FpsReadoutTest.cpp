// The number written over the developer's frame-time graph.
#include <gtest/gtest.h>

#include "content/debugmenu/FpsReadout.h"
#include "engine/ui/FrameTimeGraph.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiKit.h"
#include "tests/support/EngineTest.h"

namespace {

using content::FpsReadout;

class FpsReadoutTest : public EngineTest {};

// The rate of the last frames only, rounded; nothing recorded reads 0; the label says it.
TEST_F(FpsReadoutTest, ReadsTheRateOfTheLastFramesAndWritesIt) {
    engine::World& world = StartApp().GetWorld();
    engine::SceneObject& object = world.CreateObject("FpsGraph");
    engine::FrameTimeGraph graph;
    EXPECT_EQ(FpsReadout::Rate(graph), 0);
    for (int i = 0; i < 100; ++i) {
        graph.Record(0.1f);  // slow frames, long ago
    }
    for (int i = 0; i < FpsReadout::kFrames; ++i) {
        graph.Record(1.0f / 60.0f);
    }
    EXPECT_EQ(FpsReadout::Rate(graph), 60);
    graph.Record(1.0f / 20.0f);
    EXPECT_EQ(FpsReadout::Rate(graph), 56) << "29 frames at 60, one at 20: 30 in 0.533 s";

    auto& readout = object.AddBehaviour<FpsReadout>();
    readout.graph = &graph;
    readout.text = &engine::Label(engine::Child(object, "FpsText"), "", {});
    readout.OnFrame();
    EXPECT_EQ(readout.text->GetText(), "56 FPS");
}

}  // namespace
