// The autopilot in the real gameplay scene, when it cannot get anywhere: the runner walled in
// at the spawn. It must not stand there in silence: after its time without progress it stops,
// saying where the runner is and what it was trying.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "autopilot/Autopilot.h"
#include "content/autopilot/AutopilotContent.h"
#include "content/player/RunnerSteering.h"
#include "engine/physics/BoxCollider.h"
#include "tests/content/GameplaySceneFixture.h"

namespace {

using glm::vec3;

class AutopilotSceneTest : public scenetest::GameplaySceneFixture {
protected:
    void Wall(const vec3& centre, const vec3& size) {
        engine::SceneObject& wall = app->GetWorld().CreateObject("PenWall");
        wall.SetPosition(centre);
        wall.AddBehaviour<engine::BoxCollider>(size);
    }
};

TEST_F(AutopilotSceneTest, AnAutopilotThatCannotGetAnywhereFailsTheRunSayingWhereAndWhy) {
    StartFurnished();
    const vec3 at = Player().Position();
    // A pen just wider than the runner, higher than it can step.
    Wall(at + vec3(0.0f, 0.5f, 1.0f), vec3(2.4f, 3.0f, 0.3f));
    Wall(at + vec3(0.0f, 0.5f, -1.0f), vec3(2.4f, 3.0f, 0.3f));
    Wall(at + vec3(1.0f, 0.5f, 0.0f), vec3(0.3f, 3.0f, 2.4f));
    Wall(at + vec3(-1.0f, 0.5f, 0.0f), vec3(0.3f, 3.0f, 2.4f));

    constexpr double kStuck = 5.0;
    autopilot::Autopilot pilot(content::AutopilotMapOfGame(),
                               std::make_shared<content::RunnerSteering>(),
                               {.stuckSeconds = kStuck});
    bool playing = true;
    std::int64_t stoppedAt = 0;
    app->SetInputFeeder([&] {
        if (playing && !pilot.Feed(app->FrameCount())) {
            playing = false;
            stoppedAt = app->FrameCount();
        }
    });
    const std::int64_t start = app->FrameCount();
    Step(static_cast<int>((kStuck + 3.0) * 60.0));
    ASSERT_FALSE(playing) << "still playing, trying to " << pilot.Goal();
    // Not before its time without progress.
    EXPECT_GE(stoppedAt - start, static_cast<std::int64_t>(kStuck * 60.0));
    const std::string& error = pilot.Error();
    EXPECT_NE(error.find("no progress for 5 s"), std::string::npos) << error;
    EXPECT_NE(error.find("in Lobby"), std::string::npos) << error;
    // A new player: the tutorial's arrow points at the launcher, out of reach.
    EXPECT_NE(error.find("trying to follow the tutorial's arrow to TutorialLauncher"),
              std::string::npos)
        << error;
    EXPECT_NE(error.find("the runner is at ("), std::string::npos) << error;
    // Still in its pen.
    EXPECT_GE(Player().Position().x, at.x - 1.0f);
    EXPECT_LE(Player().Position().x, at.x + 1.0f);
}

}  // namespace
