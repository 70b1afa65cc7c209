#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "content/areas/GameplayScenes.h"
#include "content/areas/LobbyArea.h"
#include "content/areas/WorldPlans.h"
#include "content/assets/PlayerLevelsAsset.h"
#include "content/kits/PortalKit.h"
#include "core/flow/LevelDefinitionScriptable.h"
#include "engine/app/App.h"
#include "engine/base/ReadFile.h"

namespace {

std::string ReadLevelTable() {
    return engine::ReadFile(ZW_SOURCE_DIR "/content/data/levels.json").value_or(std::string());
}

// A world is added with its plan and its row in the level table; the two must agree, or a
// level would load a scene nobody registered, or a world would never be reached by levelling.
TEST(WorldPlansTest, TheLevelTableListsTheLobbyThenEveryWorldInPlanOrder) {
    std::vector<std::string> expected{content::kLobbyScene};
    for (const content::WorldPlan& plan : content::WorldPlans()) {
        expected.emplace_back(plan.scene);
    }
    std::vector<std::string> listed;
    for (const LevelDefinition& row : LoadLevelDefinitions(ReadLevelTable())) {
        listed.push_back(row.sceneToLoad);
    }
    EXPECT_EQ(listed, expected);

    engine::App app;
    content::RegisterGameplayScenes(app.GetWorld());
    for (const std::string& scene : expected) {
        EXPECT_TRUE(app.GetWorld().HasScene(scene)) << scene;
    }
}

// The worlds lie beyond the camera's reach of the lobby and of each other, and each portal in
// the lobby stands on the lobby's ground.
TEST(WorldPlansTest, WorldsLieApartAndTheirPortalsStandInTheLobby) {
    const auto plans = content::WorldPlans();
    for (std::size_t i = 0; i < plans.size(); ++i) {
        SCOPED_TRACE(plans[i].scene);
        EXPECT_EQ(content::FindWorldPlan(plans[i].scene), &plans[i]);
        EXPECT_GT(glm::length(plans[i].origin - content::LobbyArea::kOrigin), 100.0f);
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_GT(glm::length(plans[i].origin - plans[j].origin), 100.0f) << plans[j].scene;
        }
        EXPECT_LT(std::abs(plans[i].lobbyPortal.x), content::LobbyArea::kHalfSize);
        EXPECT_LT(std::abs(plans[i].lobbyPortal.z), content::LobbyArea::kHalfSize);
    }
    EXPECT_EQ(content::FindWorldPlan(content::kLobbyScene), nullptr);
}

// Every level of the table opens a world of its own, the first world from the start, each
// later one at the level after the one before it: levelling up always opens something new.
TEST(WorldPlansTest, EveryLevelUpToTheLastOpensTheNextWorld) {
    const auto& levels = content::PlayerLevelsAsset();
    const auto plans = content::WorldPlans();
    ASSERT_EQ(plans.size(), levels.experienceRequired.size());
    for (std::size_t i = 0; i < plans.size(); ++i) {
        SCOPED_TRACE(plans[i].scene);
        EXPECT_EQ(plans[i].requiredLevel, static_cast<int>(i) + 1);
        EXPECT_GE(plans[i].orbWorth, i == 0 ? 1 : plans[i - 1].orbWorth)
            << "a later world's orbs are worth no less";
    }
    EXPECT_TRUE(levels.IsMaxLevel(plans.back().requiredLevel));
}

// The lobby's portals stand apart, clear of one another's lock and of the platforms, so the
// runner can reach each one.
TEST(WorldPlansTest, LobbyPortalsStandClearOfEachOtherAndOfThePlatforms) {
    const auto plans = content::WorldPlans();
    const float clearance = content::PortalKit::kLockSize.x;
    const glm::vec3 fixtures[] = {content::LobbyArea::kSpawn, content::LobbyArea::kLevelUpPlatform,
                                  content::LobbyArea::kShopPlace, content::LobbyArea::kLightPad};
    for (std::size_t i = 0; i < plans.size(); ++i) {
        SCOPED_TRACE(plans[i].scene);
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_GT(glm::length(plans[i].lobbyPortal - plans[j].lobbyPortal), clearance + 1.0f)
                << plans[j].scene;
        }
        for (const glm::vec3& fixture : fixtures) {
            EXPECT_GT(glm::length(plans[i].lobbyPortal - fixture), clearance + 1.0f);
        }
        EXPECT_LT(std::abs(plans[i].lobbyPortal.x) + clearance * 0.5f,
                  content::LobbyArea::kHalfSize - 1.2f)
            << "inside the hedges";
    }
}

}  // namespace
