/*
 * Runs a level-up platform in a live scene and checks what stepping onto it does to the player's
 * level, speed and effects. The fixture adds the platform through the `extra` callback, so a test
 * first writes stored progress, then calls Start(), then moves the player and steps frames.
 * Results are read back from the player's components, from the platform's hint and tint, and from
 * counters raised by the two effect templates.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/progression/LevelUpBuilding.h"
#include "tests/gameplay/GameplayFixture.h"

namespace gameplay_test {
namespace {

using engine::Color;
using engine::SceneObject;
using Zipwell::Scripts::LevelUpBuilding;

const glm::vec3 kPlatformPlace(0.0f, 0.0f, 10.0f);
const glm::vec3 kOffPlatform(0.0f, 0.0f, 0.0f);
constexpr Color kAuthoredGreen{0.1f, 0.9f, 0.2f, 1.0f};

// The lobby's level-up platform next to the fixture's player, on the layer the player's
// gatherer volume is kept away from (as content does).
class LevelUpBuildingTest : public GameplayFixture {
protected:
    // Nothing is created here: hint, renderer and building stay null until the callback runs
    // during the scene build, so tests use them only after Start().
    LevelUpBuildingTest() {
        extra = [this](engine::World& world) {
            SceneObject& platform = world.CreateObject("LevelUpPlatform");
            platform.SetLayer(kPlatformLayer);
            platform.SetPosition(kPlatformPlace);
            platform.AddBehaviour<engine::BoxCollider>(glm::vec3(4.0f, 2.0f, 4.0f))
                .SetTrigger(true);
            hint = &world.CreateObject("LevelUpHint", &platform);
            SceneObject& mesh = world.CreateObject("PlatformMesh", &platform);
            renderer = &mesh.AddBehaviour<engine::MeshRenderer>();
            // Only the second material carries the authored green, so capturing the colour of the
            // wrong slot would show up in the comparisons with kAuthoredGreen.
            renderer->SetMaterials({std::make_shared<engine::Material>("Base"),
                                    std::make_shared<engine::Material>("Glow", kAuthoredGreen)});
            building = &platform.AddBehaviour<LevelUpBuilding>();
            building->levelUpText = hint;
            building->renderer = renderer;
            building->levelUpTextPrefab = textTemplate;
            building->warpDestinyParticlesPrefab = burstTemplate;
        };
    }

    void Store(int playerLevel, float experience, float playerSpeed) {
        store.SetInt(PlayerLevel::PLAYER_CURRENT_LEVEL_KEY, playerLevel);
        store.SetFloat(PlayerLevel::PLAYER_EXPERIENCE_KEY, experience);
        store.SetFloat(PlayerSpeed::SPEED_VALUE_KEY, playerSpeed);
    }

    // Steps frame by frame until a physics step has seen the player at its new place.
    void MovePlayer(const glm::vec3& position) {
        player->SetPosition(position);
        // Two frames last 2/60 = 0.033 s, longer than the 0.02 s physics step, so at least one
        // step falls inside them; a single frame of 0.017 s may hold none.
        Step(2);
    }

    Color PlatformColor() const { return renderer->GetColor(LevelUpBuilding::kColorMaterialIndex); }

    // An effect that has gone back to its pool is inactive, so the name alone is not enough to
    // tell that one is playing. Returns null when none is.
    SceneObject* ActiveEffect(const std::string& name) const {
        for (SceneObject* child : FxsManagerSystem::FxsManager::Instance->Object().Children()) {
            if (child->Name() == name && child->ActiveSelf()) {
                return child;
            }
        }
        return nullptr;
    }

    int textsMade = 0;
    int burstsMade = 0;
    // The callbacks capture the fixture and raise the counters declared above them, so the
    // templates must not be used after the fixture is gone.
    engine::Template textTemplate{"LevelUpText", [this](SceneObject&) { ++textsMade; }, true};
    engine::Template burstTemplate{"LevelUpBurst", [this](SceneObject&) { ++burstsMade; }, true};
    SceneObject* hint = nullptr;
    engine::MeshRenderer* renderer = nullptr;
    LevelUpBuilding* building = nullptr;
};

TEST_F(LevelUpBuildingTest, TheGreyPlatformDoesNothing) {
    // Level 1 needs 10 experience, so 5 leaves the platform unlit. The speed of 6 lies above the
    // minimum of 3, so an unwanted reset would be visible.
    Store(1, 5.0f, 6.0f);
    Start();
    EXPECT_EQ(building->normalColor, kAuthoredGreen) << "the authored colour, captured on creation";
    EXPECT_FALSE(hint->ActiveSelf());
    // The hint is checked straight after Start(), the colour only 48 frames later (0.8 s x 60),
    // which leaves room for a gradual change of tint.
    Step(Frames(0.8f));
    EXPECT_EQ(PlatformColor(), LevelUpBuilding::kUnavailableColor);

    MovePlayer(kPlatformPlace);
    Step(5);
    EXPECT_EQ(level->PlayerCurrentLevel(), 1);
    EXPECT_EQ(level->PlayerExperience(), 5.0f);
    EXPECT_EQ(speed->Value(), 6.0f) << "no speed reset";
    EXPECT_EQ(textsMade + burstsMade, 0) << "no effects";
}

TEST_F(LevelUpBuildingTest, TheLitPlatformLevelsUpOnceResetsTheSpeedAndGreysOut) {
    Store(1, 10.0f, 7.0f);
    Start();
    EXPECT_TRUE(hint->ActiveSelf());
    Step(Frames(0.8f));
    EXPECT_EQ(PlatformColor(), kAuthoredGreen);

    MovePlayer(kPlatformPlace);
    EXPECT_EQ(level->PlayerCurrentLevel(), 2);
    EXPECT_EQ(level->PlayerExperience(), 0.0f);
    EXPECT_EQ(speed->Value(), GlobalVariables::minSpeed);
    EXPECT_EQ(speedSlider->Value(), 0.0f) << "the speed bar is empty";
    EXPECT_EQ(levelText->GetText(), "LVL: 2");
    EXPECT_FALSE(hint->ActiveSelf());
    EXPECT_EQ(textsMade, 1);
    EXPECT_EQ(burstsMade, 1);
    ASSERT_NE(ActiveEffect("LevelUpBurst"), nullptr);
    EXPECT_EQ(ActiveEffect("LevelUpBurst")->Position(), kPlatformPlace);

    Step(Frames(1.0f));  // standing on it, then stepping off and on again
    // Level 2 needs 20 experience and the level-up left 0, so this second entry finds the platform
    // unlit and must change nothing.
    MovePlayer(kOffPlatform);
    MovePlayer(kPlatformPlace);
    EXPECT_EQ(level->PlayerCurrentLevel(), 2);
    EXPECT_EQ(PlatformColor(), LevelUpBuilding::kUnavailableColor);
}

TEST_F(LevelUpBuildingTest, EachEntryRaisesTheLevelByExactlyOne) {
    // With a requirement of 0 the platform stays lit after a level-up: only a new entry counts.
    levels = PlayerLevelsDefinition({0, 10, 0, 30});
    // Level 1 asks for 10 and level 2 for 0, so the first level-up empties the bar and still
    // leaves the player able to level up again.
    Store(1, 10.0f, 3.0f);
    Start();
    MovePlayer(kPlatformPlace);
    Step(Frames(0.5f));
    EXPECT_EQ(level->PlayerCurrentLevel(), 2);
    EXPECT_TRUE(hint->ActiveSelf());

    // Each move steps two frames, so physics sees the player leave before it sees the next entry.
    MovePlayer(kOffPlatform);
    MovePlayer(kPlatformPlace);
    EXPECT_EQ(level->PlayerCurrentLevel(), 3);
}

TEST_F(LevelUpBuildingTest, GainingTheLastExperienceLightsThePlatform) {
    Store(1, 9.0f, 3.0f);
    Start();
    Step(Frames(0.8f));
    ASSERT_EQ(PlatformColor(), LevelUpBuilding::kUnavailableColor);
    // The hint must follow within this call, with no frame in between; the tint gets its 48 frames
    // again.
    level->AddExperience(1.0f);
    EXPECT_TRUE(hint->ActiveSelf());
    Step(Frames(0.8f));
    EXPECT_EQ(PlatformColor(), kAuthoredGreen);
}

TEST_F(LevelUpBuildingTest, TheLevelUpTextGrowsRisesAndShrinksAwayThenGoesBackToItsPool) {
    Store(1, 10.0f, 3.0f);
    Start();
    player->SetPosition(kPlatformPlace);
    // Stops in the very frame the level changes. MovePlayer() would always run two frames, and the
    // text could have grown past the small scale checked below.
    for (int i = 0; i < 3 && level->PlayerCurrentLevel() == 1; ++i) {
        Step();
    }
    ASSERT_EQ(level->PlayerCurrentLevel(), 2);
    SceneObject* text = ActiveEffect("LevelUpText");
    ASSERT_NE(text, nullptr);
    // Placed and zeroed inside the physics step; the frame's tween update then ran once.
    // Above the platform's sign (at 2.6), which it must never cover.
    const float startY = kPlatformPlace.y + 3.8f;
    EXPECT_NEAR(text->Position().y, startY, 0.05f);
    EXPECT_LT(text->LocalScale().x, 0.1f) << "grows from nothing";

    Step(Frames(0.55f));
    EXPECT_EQ(text->LocalScale(), glm::vec3(1.0f));
    EXPECT_LT(text->Position().y, startY + 1.2f);
    Step(Frames(1.1f));  // 1.65 s: risen, shrinking
    EXPECT_FLOAT_EQ(text->Position().y, startY + 1.2f);
    EXPECT_LT(text->LocalScale().x, 1.0f);
    Step(Frames(0.4f));  // 2.05 s
    EXPECT_EQ(text->LocalScale(), glm::vec3(0.0f));
    // At 2.05 s the text has no size but is still active: going back to the pool is a separate,
    // later step, expected by 3.05 s.
    EXPECT_TRUE(text->ActiveSelf());
    Step(Frames(1.0f));  // 3.05 s
    EXPECT_FALSE(text->ActiveSelf());
}

}  // namespace
}  // namespace gameplay_test
