// The real gameplay scenes, built headless behind the boot scene's surviving screen roots and
// played with scripted touches: what the level designer set up has to work together.
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "content/areas/GameplayScenes.h"
#include "content/areas/WorldPlans.h"
#include "content/assets/PlayerLevelsAsset.h"
#include "content/boot/BootUi.h"
#include "content/kits/PlatformKit.h"
#include "core/camera/SimpleFollowCamera.h"
#include "core/look/HudBar.h"
#include "core/util/QuarrowUtils.h"
#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/TextLabel3D.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiElement.h"
#include "gameplay/ChangeMaterialOnPlayerEnter.h"
#include "gameplay/GameplayEvents.h"
#include "gameplay/GlobalVariables.h"
#include "gameplay/SpeedOrb.h"
#include "gameplay/Wallet.h"
#include "gameplay/Waves.h"
#include "gameplay/player/NewJoystick.h"
#include "gameplay/player/PlayerLevel.h"
#include "gameplay/player/PlayerSpeed.h"
#include "gameplay/progression/LevelTeleport.h"
#include "gameplay/progression/LevelUpBuilding.h"
#include "tests/content/GameplaySceneFixture.h"

namespace {

using engine::Input;
using glm::vec3;
using Zipwell::Scripts::GlobalVariables;
using Zipwell::Scripts::SpeedOrb;

using GameplaySceneTest = scenetest::GameplaySceneFixture;
using scenetest::Flat;
using scenetest::kMiddle;
using scenetest::kSteer;

TEST_F(GameplaySceneTest, LobbyIsFurnishedAsDesigned) {
    Start();
    EXPECT_TRUE(engine::Log::Errors().empty()) << engine::Log::Errors().front();

    // At least 30 orbs in the park, every one dropped onto the floor one unit up.
    int lobbyOrbs = 0;
    for (const SpeedOrb* orb : scene.orbs) {
        const vec3 at = orb->Object().Position();
        EXPECT_NEAR(at.y, 1.0f, 1e-3f) << "orb at " << at.x << ", " << at.z;
        if (std::abs(at.x) < content::LobbyArea::kHalfSize &&
            std::abs(at.z) < content::LobbyArea::kHalfSize) {
            ++lobbyOrbs;
        }
    }
    EXPECT_GE(lobbyOrbs, 30);

    // The portals' labels were filled when the scene was made; the way home has none. A new
    // player (level 1) finds the beach open and the snowfield locked.
    const LevelTeleport& beach = LobbyPortal("Beach");
    const LevelTeleport& snow = LobbyPortal("Snowfield");
    EXPECT_EQ(beach.levelText->Text(), "LVL 1");
    EXPECT_EQ(snow.levelText->Text(), "LVL 2");
    EXPECT_FALSE(HomePortal("Beach")->levelText->Object().ActiveSelf());
    EXPECT_FALSE(HomePortal("Snowfield")->levelText->Object().ActiveSelf());
    EXPECT_FALSE(IsLocked(beach));
    EXPECT_TRUE(IsLocked(snow));
    EXPECT_EQ(snow.renderer->GetColor(LevelTeleport::kColorMaterialIndex), snow.underLevelColor);
    EXPECT_EQ(beach.targetTeleport, HomePortal("Beach"));
    EXPECT_EQ(HomePortal("Beach")->targetTeleport, &beach);
    EXPECT_EQ(snow.targetTeleport, HomePortal("Snowfield"));

    // No flower bed of the park pokes through the level-up platform or the shop's place.
    int beds = 0;
    for (const engine::SceneObject* object : app->GetWorld().Objects()) {
        if (object->Name() != "Flowers" ||
            glm::length(Flat(object->Position())) > content::LobbyArea::kHalfSize * 1.5f) {
            continue;
        }
        ++beds;
        for (const vec3 place :
             {content::LobbyArea::kLevelUpPlatform, content::LobbyArea::kShopPlace}) {
            EXPECT_GT(glm::distance(Flat(object->Position()), Flat(place)),
                      content::PlatformKit::kLevelUpRadius + 1.0f)
                << "flowers at " << object->Position().x << ", " << object->Position().z;
        }
    }
    EXPECT_EQ(beds, 8);

    // The pool's grid was built at once and moves whenever it is drawn.
    const Waves& pool = *scene.lobby.pool;
    ASSERT_TRUE(pool.meshFilter->HasMesh());
    EXPECT_EQ(pool.meshFilter->GetMesh()->VertexCount(),
              (pool.Dimension + 1) * (pool.Dimension + 1));
    const float before = pool.meshFilter->GetMesh()->Vertices()[20].y;
    Step(30);
    pool.meshFilter->RunBeforeDraw(engine::Time::FrameCount());
    EXPECT_NE(pool.meshFilter->GetMesh()->Vertices()[20].y, before);

    // The HUD shows a new player's numbers; the level-up hint waits for a full bar.
    EXPECT_EQ(CoinsText(), "0");
    EXPECT_EQ(LevelText(), "LVL: 1");
    EXPECT_EQ(ExperienceText(), "0/2000") << "the tuning page sets the first requirement";
    EXPECT_FALSE(scene.lobby.levelUp->levelUpText->ActiveSelf());
    EXPECT_TRUE(scene.hud.tapToStart->ActiveSelf());
}

TEST_F(GameplaySceneTest, RunningIntoAnOrbPaysItsYieldAndTheHudFollows) {
    Start();
    SpeedOrb* orb = NearestOrb();
    ASSERT_NE(orb, nullptr);
    const int yield = orb->EnergyAmount();
    ASSERT_EQ(yield, GlobalVariables::orbExperience);

    bool sawRunning = false;
    ASSERT_TRUE(RunToward(orb->Object().Position(), [&] {
        auto* animator = Player().FindChild("Model")->GetBehaviour<engine::Animator>();
        sawRunning = sawRunning || animator->CurrentState() == "Run";
        return Coins() != 0;
    })) << "the runner never reached the orb";

    EXPECT_EQ(Coins(), yield);
    EXPECT_FLOAT_EQ(Experience(), static_cast<float>(yield));
    EXPECT_FLOAT_EQ(Speed(), GlobalVariables::minSpeed + static_cast<float>(yield) / 300.0f);
    EXPECT_EQ(CoinsText(), std::to_string(yield));
    EXPECT_EQ(ExperienceText(), std::to_string(yield) + "/2000");
    const float speedShown = QuarrowUtils::Remap(Speed(), GlobalVariables::minSpeed,
                                                 GlobalVariables::maxSpeed, 0.0f, 1.0f);
    EXPECT_FLOAT_EQ(scene.hud.speedBar->Value(), speedShown);
    Step();
    EXPECT_FLOAT_EQ(scene.hud.speedBar->fill->FillAmount(), speedShown);
    EXPECT_FLOAT_EQ(scene.hud.experienceBar->fill->FillAmount(), yield / 2000.0f);
    EXPECT_NE(scene.hud.coinsText->Object().LocalScale().x, 1.0f)
        << "the coin label answers a gain with a punch";
    // The orb is away, and the runner looked like running on the way.
    EXPECT_FALSE(orb->collider->Object().ActiveSelf());
    EXPECT_TRUE(sawRunning);
    EXPECT_FALSE(
        Player().FindChild("Feet")->GetBehaviour<engine::TrailRenderer>()->Points().empty());
    EXPECT_GT(
        Player().FindChild("Dust")->GetBehaviour<engine::ParticleEmitter>()->RateOverDistance(),
        0.0f);

    // Standing still: idle again, no dust. Back at the spawn, out of the orb's reach, the orb
    // returns after its delay.
    Release();
    Step(30);
    EXPECT_EQ(Player().FindChild("Model")->GetBehaviour<engine::Animator>()->CurrentState(),
              "Idle");
    EXPECT_EQ(
        Player().FindChild("Dust")->GetBehaviour<engine::ParticleEmitter>()->RateOverDistance(),
        0.0f);
    ASSERT_TRUE(RunTo(InLobby(content::LobbyArea::kSpawn)));
    Release();
    Step(static_cast<int>(GlobalVariables::orbReactivationTime * 60.0f));
    EXPECT_TRUE(orb->collider->Object().ActiveSelf());
    EXPECT_EQ(Coins(), yield);
    // The first drag hides the tap-to-start hint two seconds later.
    EXPECT_FALSE(scene.hud.tapToStart->ActiveSelf());
}

TEST_F(GameplaySceneTest, BeachPortalWarpsThereAndItsPartnerBringsTheRunnerBack) {
    Start();
    int warps = 0;
    Zipwell::Scripts::GameplayEvents::instance->OnWarp.Add([&] { ++warps; });
    const auto inBeach = [&] { return PlayerAt().x < -200.0f; };
    const auto inLobby = [&] { return PlayerAt().x > -200.0f; };

    ASSERT_TRUE(RunToward(InLobby(Plan("Beach").lobbyPortal), inBeach));
    Release();
    // One warp for one entry: the gatherer volume does not reach the portal.
    EXPECT_EQ(warps, 1);
    const vec3 arrival = HomePortal("Beach")->inPosition->Position();
    EXPECT_NEAR(glm::length(PlayerAt() - Flat(arrival)), 0.0f, 0.05f);
    EXPECT_TRUE(HomePortal("Beach")->waitingForPlayerExit);
    // The camera cut across with the runner rather than gliding over the empty map.
    for (int i = 0; i < 30; ++i) {
        Step();
        ASSERT_LT(glm::distance(scene.camera->Object().Position(), Player().Position()), 16.0f);
    }

    // Standing in the arrival portal sends nobody back; stepping out and in again does.
    Step(30);
    EXPECT_TRUE(inBeach());
    ASSERT_TRUE(RunTo(InWorld("Beach", Plan("Beach").spawn)));
    EXPECT_FALSE(HomePortal("Beach")->waitingForPlayerExit);
    ASSERT_TRUE(RunToward(InWorld("Beach", Plan("Beach").homePortal), inLobby));
    Release();
    EXPECT_EQ(warps, 2);
    EXPECT_NEAR(glm::length(PlayerAt() - Flat(InLobby(Plan("Beach").lobbyPortal))), 0.0f, 0.05f);
}

TEST_F(GameplaySceneTest, LockedSnowfieldPortalKeepsALowLevelRunnerOut) {
    Start();
    int warps = 0;
    Zipwell::Scripts::GameplayEvents::instance->OnWarp.Add([&] { ++warps; });
    const vec3 portal = InLobby(Plan("Snowfield").lobbyPortal);
    EXPECT_FALSE(RunToward(
        portal, [&] { return PlayerAt().x > 200.0f; }, 10.0f));
    Release();
    EXPECT_EQ(warps, 0);
    // Held at the lock, in front of the portal (y of the ground position is the world z).
    EXPECT_LT(PlayerAt().y, portal.z - 1.0f);
    EXPECT_GT(glm::length(PlayerAt() - Flat(portal)), 1.0f);
}

TEST_F(GameplaySceneTest, FullBarLevelsUpOnThePlatformAndResetsTheSpeed) {
    store.SetFloat(Zipwell::Scripts::Player::PlayerLevel::PLAYER_EXPERIENCE_KEY, 2000.0f);
    store.SetFloat(Zipwell::Scripts::Player::PlayerSpeed::SPEED_VALUE_KEY, 5.0f);
    Start();
    ASSERT_TRUE(scene.lobby.levelUp->levelUpText->ActiveSelf())
        << "the hint shows a ready level-up";
    EXPECT_TRUE(IsLocked(LobbyPortal("Snowfield"))) << "the snowfield needs level 2";
    EXPECT_EQ(ExperienceText(), "2000/2000");

    ASSERT_TRUE(RunToward(InLobby(content::LobbyArea::kLevelUpPlatform),
                          [&] { return scene.player.level->PlayerCurrentLevel() != 1; }));
    EXPECT_NE(scene.hud.levelText->Object().LocalScale().x, 1.0f) << "the level punches";
    EXPECT_GT(scene.hud.experienceBar->fill->FillAmount(), 0.5f) << "the spent bar drains";
    Release();
    EXPECT_EQ(scene.player.level->PlayerCurrentLevel(), 2) << "one level per entry";
    EXPECT_EQ(LevelText(), "LVL: 2");
    EXPECT_LT(Experience(), 5.0f);
    EXPECT_EQ(
        ExperienceText(),
        std::to_string(static_cast<int>(Experience())) + "/" +
            std::to_string(static_cast<int>(content::PlayerLevelsAsset().ExperienceForLevel(2))));
    EXPECT_LT(Speed(), GlobalVariables::minSpeed + 0.01f);
    EXPECT_FALSE(scene.lobby.levelUp->levelUpText->ActiveSelf());
    EXPECT_FALSE(IsLocked(LobbyPortal("Snowfield"))) << "the snowfield opens at the first level-up";
}

TEST_F(GameplaySceneTest, LightPadLightsUpWhileTheRunnerStandsOnIt) {
    Start();
    const ChangeMaterialOnPlayerEnter& pad = *scene.lobby.lightPad;
    ASSERT_FALSE(pad.renderers.empty());
    const engine::MeshRenderer& lamp = *pad.renderers.back().renderer;
    EXPECT_EQ(lamp.SharedMaterial(0), pad.renderers.back().normalMaterial);

    ASSERT_TRUE(RunTo(InLobby(content::LobbyArea::kLightPad)));
    Release();
    // Counted once: the runner's gatherer volume does not reach the zone.
    EXPECT_EQ(pad.counter, 1);
    EXPECT_EQ(lamp.SharedMaterial(0), pad.renderers.back().toMaterial);

    ASSERT_TRUE(RunTo(InLobby(content::LobbyArea::kSpawn)));
    Release();
    EXPECT_EQ(pad.counter, 0);
    EXPECT_EQ(lamp.SharedMaterial(0), pad.renderers.back().normalMaterial);
}

TEST_F(GameplaySceneTest, HudReadsAtPhoneSizeAndLetsEveryPressButItsButtonsThroughToTheJoystick) {
    Start();
    std::vector<engine::UiElement*> elements;
    scene.hud.root->GetBehavioursInChildren(elements, /*includeInactive=*/true);
    ASSERT_FALSE(elements.empty());
    std::vector<std::string> hitTargets;
    for (const engine::UiElement* element : elements) {
        if (element->IsHitTarget()) {
            hitTargets.push_back(element->Object().Name());
        }
        if (const auto* text = dynamic_cast<const engine::Text*>(element)) {
            EXPECT_GE(text->FontSize(), 24) << element->Object().Name();
            EXPECT_TRUE(text->Bold()) << element->Object().Name();
        }
    }
    // Only the pet buttons' keys take presses; their pictures and captions do not.
    EXPECT_EQ(hitTargets, (std::vector<std::string>{"InventoryButton", "BackToWorldButton"}));

    // A finger that goes down on the speed bar still steers: the runner heads right (+x).
    const engine::ScreenRect bar = scene.hud.speedBar->PixelRect();
    const glm::vec2 onBar = (bar.min + bar.max) * 0.5f;
    const float startX = PlayerAt().x;
    Input::FeedPointerDown(0, onBar);
    Step();
    for (int i = 0; i < 30; ++i) {
        Input::FeedPointerMove(0, onBar + glm::vec2(kSteer, 0.0f));
        Step();
    }
    EXPECT_TRUE(scene.hud.joystick->isPressing);
    EXPECT_TRUE(scene.hud.joystick->joystick->ActiveSelf()) << "the base shows under the finger";
    EXPECT_GT(PlayerAt().x, startX + 1.0f);
    Input::FeedPointerUp(0, onBar);
    Step();
    EXPECT_FALSE(scene.hud.joystick->joystick->ActiveSelf()) << "and goes with it";
}

// The widest figures the first row shows each fit their place, side by side, upright and on a
// landscape screen, where the HUD keeps its size in pixels.
TEST_F(GameplaySceneTest, HudRowHoldsNineDigitsAndKeepsItsSizeInLandscape) {
    store.SetInt("PlayerEnergyCoins", 999999999);
    Start();
    for (const glm::ivec2 size : {glm::ivec2(720, 1280), glm::ivec2(1280, 720)}) {
        engine::Screen::SetSize(size.x, size.y);
        Step();
        scene.hud.levelText->SetText("LVL: 99");
        scene.hud.experienceText->SetText("99999/99999");
        ASSERT_EQ(CoinsText(), "999999999");
        float previousRight = 0.0f;
        for (engine::Text* text :
             {scene.hud.coinsText, scene.hud.levelText, scene.hud.experienceText}) {
            const engine::ScreenRect rect = text->PixelRect();
            const float width = engine::RectTransform::Of(text->Object()).Width();
            EXPECT_FLOAT_EQ(rect.Width() / width, 1.0f)
                << size.x << "x" << size.y << ": drawn at its size";
            EXPECT_LE(text->Layout().size.x, width)
                << text->GetText() << " at " << size.x << "x" << size.y;
            EXPECT_GE(rect.min.x, previousRight) << text->GetText() << " overlaps the one before";
            previousRight = rect.max.x;
        }
    }
    engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
}

// Only a start in the snowfield scene (a developer's level skip) lets a runner below level 2
// take the way home into the lobby's locked snowfield portal: the arrival point lies inside the
// lock. The runner is pushed out of it and plays on.
TEST_F(GameplaySceneTest, ArrivingInALockedPortalSetsTheRunnerFree) {
    Start("Snowfield");
    ASSERT_TRUE(IsLocked(LobbyPortal("Snowfield")));
    ASSERT_TRUE(RunToward(InWorld("Snowfield", Plan("Snowfield").homePortal),
                          [&] { return PlayerAt().x < 200.0f; }));
    Release();
    Step(30);
    EXPECT_TRUE(RunTo(InLobby(content::LobbyArea::kSpawn)));
}

TEST_F(GameplaySceneTest, EachWorldSceneStartsTheRunnerInItsWorld) {
    struct Case {
        const char* scene;
        vec3 spawn;
    };
    const Case cases[] = {
        {content::kLobbyScene, content::LobbyArea::kOrigin + content::LobbyArea::kSpawn},
        {"Beach", InWorld("Beach", Plan("Beach").spawn)},
        {"Snowfield", InWorld("Snowfield", Plan("Snowfield").spawn)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        Start(c.scene);
        EXPECT_NEAR(glm::length(PlayerAt() - Flat(c.spawn)), 0.0f, 0.01f);
        // Standing on the ground, and the camera already behind the runner.
        EXPECT_NEAR(Player().Position().y, 0.98f, 0.05f);
        EXPECT_LT(scene.camera->Object().Position().z, Player().Position().z);
        EXPECT_TRUE(engine::Log::Errors().empty());
        app.reset();
    }
}

}  // namespace
