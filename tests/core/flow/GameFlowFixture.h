#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/events/DefaultGameEventSystemManager.h"
#include "core/events/LevelLoadedEvent.h"
#include "core/flow/DefaultLevelLoaderScriptable.h"
#include "core/flow/DefaultLevelManager.h"
#include "core/flow/DefaultUserManager.h"
#include "core/flow/GameManager.h"
#include "core/flow/IGameFlowUI.h"
#include "core/flow/LevelDefinitionScriptable.h"
#include "core/flow/SurviveSceneLoads.h"
#include "tests/support/EngineTest.h"

namespace flowtest {

using Journal = std::vector<std::string>;

// Stands in for the UI service: notes every call the game flow makes, and completes a
// fade-in only when the test says so.
class RecordingUI : public engine::Behaviour, public IGameFlowUI {
public:
    explicit RecordingUI(Journal& journal) : journal(journal) {}

    void OnCreate() override { IGameFlowUI::Attach(*this, *this); }

    void StartFadeIn() override { journal.push_back("fadeIn"); }
    void StartFadeOut() override { journal.push_back("fadeOut"); }
    engine::CallbackList<>& FadeInCompleted() override { return onFadeInCompleted; }
    void OpenGameFlowPopup(const std::string& popUpName, bool closeOthers) override {
        journal.push_back("popup:" + popUpName + (closeOthers ? ",closeOthers" : ""));
    }

    void CompleteFadeIn() { onFadeInCompleted.Raise(); }

private:
    Journal& journal;
    engine::CallbackList<> onFadeInCompleted;
};

// Notes the creation of a level scene's content.
class SceneMarker : public engine::Behaviour {
public:
    SceneMarker(Journal& journal, std::string scene) : journal(journal), scene(std::move(scene)) {}
    void OnCreate() override { journal.push_back("scene:" + scene); }

private:
    Journal& journal;
    std::string scene;
};

// The boot scene's managers on one surviving object, a three-level table and placeholder level
// scenes, over a fresh in-memory preference store. The journal shows the order of fades, bus
// announcements and scene builds.
class GameFlowFixture : public EngineTest {
protected:
    // Builds the app and its scenes; withUI false leaves the game flow with no UI at all. The
    // app reads and writes `prefs` (the fixture's fresh store unless told).
    void StartGame(bool withUI, engine::PreferenceStore& prefs) {
        engine::AppOptions options;
        options.store = &prefs;
        engine::World& world = StartApp(options).GetWorld();
        world.RegisterScene("Boot", [this, withUI](engine::World& w) {
            engine::SceneObject& managers = w.CreateObject("Managers");
            managers.AddBehaviour<SurviveSceneLoads>();
            managers.AddBehaviour<DefaultGameEventSystemManager>();
            managers.AddBehaviour<DefaultUserManager>();
            managers.AddBehaviour<DefaultLevelManager>(&loader);
            managers.AddBehaviour<GameManager>();
            if (withUI) {
                ui = &managers.AddBehaviour<RecordingUI>(journal);
            }
        });
        for (const LevelDefinition& row : table.definitions) {
            const std::string scene = row.sceneToLoad;
            world.RegisterScene(scene, [this, scene](engine::World& w) {
                w.CreateObject(scene + " root").AddBehaviour<SceneMarker>(journal, scene);
            });
        }
    }

    // Boots, hears the bus's level-loaded announcements, and runs the first frames until the
    // first level's scene is in.
    void Boot(bool withUI = true) { Boot(withUI, store); }
    void Boot(bool withUI, engine::PreferenceStore& prefs) {
        StartGame(withUI, prefs);
        app->GetWorld().LoadSceneNow("Boot");
        Bus().AddEventListener<EventSystem::LevelLoadedEvent>(
            engine::Callback<void()>([this] { journal.push_back("levelLoaded"); }));
        app->Step(2);
    }

    EventSystem::GameEventSystem& Bus() {
        return DefaultGameEventSystemManager::Instance->GameEventSystem();
    }
    std::string StoredUserData() const { return store.GetString("UserData", "(none)"); }
    int CurrentLevel() const { return DefaultUserManager::Instance->UserData().CurrentLevel(); }

    // The app goes in TearDown: data assets outlive every scene.
    LevelDefinitionScriptable table{std::vector<LevelDefinition>{
        LevelDefinition("Lobby"), LevelDefinition("World1"), LevelDefinition("World2")}};
    DefaultLevelLoaderScriptable loader{&table};
    Journal journal;
    RecordingUI* ui = nullptr;
};

}  // namespace flowtest
