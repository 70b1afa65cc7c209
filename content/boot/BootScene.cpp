#include "content/boot/BootScene.h"

#include <optional>
#include <string>

#include "content/boot/BootUi.h"
#include "core/analytics/AutoAnalyticsInitializer.h"
#include "core/events/DefaultGameEventSystemManager.h"
#include "core/flow/DefaultLevelLoaderScriptable.h"
#include "core/flow/DefaultLevelManager.h"
#include "core/flow/DefaultUserManager.h"
#include "core/flow/GameManager.h"
#include "core/flow/LevelDefinitionScriptable.h"
#include "core/timing/UpdateService.h"
#include "engine/base/ContentPath.h"
#include "engine/base/Log.h"
#include "engine/base/ReadFile.h"
#include "engine/scene/World.h"

namespace content {

namespace {

std::string ReadText(const std::string& path) {
    std::optional<std::string> text = engine::ReadFile(path);
    if (!text) {
        engine::Log::Error("cannot read the level table '" + path + "'");
        return {};
    }
    return std::move(*text);
}

// The level table and its loader are data assets: one shared instance for the run.
LevelLoaderScriptable& LevelLoader() {
    static LevelDefinitionScriptable table{
        LoadLevelDefinitions(ReadText(engine::ContentPath("data/levels.json")))};
    static DefaultLevelLoaderScriptable loader{&table};
    return loader;
}

}  // namespace

void BuildBootScene(engine::World& world) {
    // The bus manager comes first: the user data manager registers on the bus.
    engine::SceneObject& managers = world.CreateObject("Game Managers");
    managers.AddBehaviour<DefaultGameEventSystemManager>();
    managers.AddBehaviour<DefaultUserManager>();
    managers.AddBehaviour<DefaultLevelManager>(&LevelLoader());
    managers.AddBehaviour<GameManager>();
    managers.AddBehaviour<AutoAnalyticsInitializer>();
    managers.MarkSurvivor();

    BuildUiService(world);
    BuildInputManager(world);

    // The boot scene's own timed action service; each level scene brings its own.
    world.CreateObject("Update Service").AddBehaviour<UpdateService>();
}

}  // namespace content
