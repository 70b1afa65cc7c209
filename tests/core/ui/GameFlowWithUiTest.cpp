/*
 * Runs the game flow and the UI service together, from boot through a won level to the next one.
 * The Boot scene creates the managers and a UI with a black fade mask, and the level scenes only
 * note their names in a shared list, so that list shows which loads happened and in what order.
 * The tests then step frames around the 30-frame fades and check the mask, the saved user data and
 * the list against each other.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/events/ForceReloadLevelEvent.h"
#include "core/events/SuccessPopupClosedEvent.h"
#include "core/flow/DefaultLevelLoaderScriptable.h"
#include "core/flow/DefaultLevelManager.h"
#include "core/flow/GameManager.h"
#include "core/flow/LevelDefinitionScriptable.h"
#include "core/flow/SurviveSceneLoads.h"
#include "tests/core/ui/UiServiceFixture.h"

namespace {

using uiservicetest::kButtonCentre;

// Notes which level scene was built.
class SceneMarker : public engine::Behaviour {
public:
    SceneMarker(std::vector<std::string>& scenes, std::string scene)
        : scenes(scenes), scene(std::move(scene)) {}
    void OnCreate() override { scenes.push_back(scene); }

private:
    // Refers to the fixture's list, so markers from successive scenes all add to the same one.
    std::vector<std::string>& scenes;
    std::string scene;
};

// The real game flow with the real UI service: boot, a won level's popup, its button, and
// the fades around the next level's load.
class GameFlowWithUiTest : public EngineTest {
protected:
    GameFlowWithUiTest() {
        // Registers a popup under the path with its text and button wired up, so that opening the
        // success popup has something to build.
        engine::TemplateRegistry::Register(
            "Popups/Prefabs/LevelCompletePopup",
            engine::Template{"LevelCompletePopup",
                             [](engine::SceneObject& root) {
                                 uiservicetest::PopupRoot(root);
                                 auto& popup = root.AddBehaviour<LevelCompletePopup>();
                                 popup.text = &uiservicetest::MakeText(root);
                                 popup.nextLevelButton = &uiservicetest::MakeButton(root);
                             },
                             true});
        engine::World& world = StartApp().GetWorld();
        world.RegisterScene("Boot", [this](engine::World& w) {
            engine::SceneObject& managers = w.CreateObject("Managers");
            managers.AddBehaviour<SurviveSceneLoads>();
            managers.AddBehaviour<UpdateService>();
            managers.AddBehaviour<DefaultGameEventSystemManager>();
            managers.AddBehaviour<DefaultUserManager>();
            managers.AddBehaviour<DefaultLevelManager>(&loader);
            managers.AddBehaviour<GameManager>();
            engine::SceneObject& ui = w.CreateObject("UIService");
            ui.AddBehaviour<engine::Canvas>().SetSortOrder(100);
            engine::SceneObject& maskObject = w.CreateObject("FadeMask", &ui);
            engine::RectTransform::Of(maskObject).Stretch();
            mask = &maskObject.AddBehaviour<engine::RawImage>();
            mask->SetColor(engine::Color::Black());
            mask->SetRaycastTarget(false);
            UIService& service = ui.AddBehaviour<UIService>();
            service.fadeMask = mask;
            // Half a second, or 30 frames at 60 fps; the step counts in the tests are chosen
            // around this.
            service.fadeTime = 0.5f;
        });
        for (const char* scene : {"Lobby", "World1"}) {
            // The scene name is captured by value because the builder runs long after the loop
            // variable is gone.
            world.RegisterScene(scene, [this, scene](engine::World& w) {
                w.CreateObject(std::string(scene) + " root")
                    .AddBehaviour<SceneMarker>(scenes, scene);
            });
        }
    }
    // Press and release are both fed before the step, so a whole click falls within one frame.
    void Click(glm::vec2 at) {
        engine::Input::FeedPointerDown(0, at);
        engine::Input::FeedPointerUp(0, at);
        app->Step(1);
    }

    // Declared before the loader, which is given its address. Levels are indexed from 0: Lobby is
    // 0 and World1 is 1.
    LevelDefinitionScriptable table{
        std::vector<LevelDefinition>{LevelDefinition("Lobby"), LevelDefinition("World1")}};
    DefaultLevelLoaderScriptable loader{&table};
    std::vector<std::string> scenes;
    engine::RawImage* mask = nullptr;
};

TEST_F(GameFlowWithUiTest, TheNextLevelButtonSavesTheLevelFadesInLoadsItAndFadesOut) {
    app->GetWorld().LoadSceneNow("Boot");
    // Leaves time for the first level to load in a later frame and for the 30-frame fade-out that
    // reveals it.
    app->Step(40);
    ASSERT_EQ(scenes, std::vector<std::string>{"Lobby"});
    EXPECT_FALSE(mask->Object().ActiveSelf()) << "the first level is revealed by a fade-out";

    GameManager::Instance->OpenSuccessPopup();
    ASSERT_TRUE(UIService::Instance->ArePopupsOpen());
    // The text counts levels from 1, so winning the level at index 0 reads as Level 1.
    EXPECT_EQ(UIService::Instance->CurrentActivePopup()
                  ->Object()
                  .FindChild("Text")
                  ->GetBehaviour<engine::Text>()
                  ->GetText(),
              "Level 1 Completed!");

    Click(kButtonCentre);
    // The click saves the next level's index at once, before any fade or load has finished.
    EXPECT_EQ(store.GetString("UserData", ""), "{\"currentLevel\":1}");
    EXPECT_TRUE(mask->Object().ActiveSelf()) << "the fade-in has begun";
    // With the click's own frame this makes 21 of the fade's 30 frames, so the mask isn't opaque
    // yet.
    app->Step(20);
    EXPECT_EQ(scenes.size(), 1u) << "nothing loads before the mask is opaque";

    // Now 36 frames after the click, past the end of the fade-in, so the load has taken place.
    app->Step(15);
    EXPECT_EQ(scenes, (std::vector<std::string>{"Lobby", "World1"}));
    app->Step(35);
    EXPECT_FALSE(mask->Object().ActiveSelf());
    EXPECT_FALSE(UIService::Instance->ArePopupsOpen());
}

// Requests made while the first level still loads: its reveal must not cut off their fade-in,
// both share one load, and a later fade-in of someone else's loads nothing.
TEST_F(GameFlowWithUiTest, RequestsDuringALoadAreLoadedOnceBehindTheirFadeIn) {
    app->GetWorld().LoadSceneNow("Boot");
    app->Step(1);
    ASSERT_TRUE(scenes.empty()) << "the first level loads in a later frame";
    EventSystem::GameEventSystem& bus = DefaultGameEventSystemManager::Instance->GameEventSystem();
    // The closed popup moves on to level 1 and the reload asks for the current level; together
    // they must give a single load of World1.
    bus.Dispatch(EventSystem::SuccessPopupClosedEvent{});
    bus.Dispatch(ForceReloadLevelEvent{});
    app->Step(100);
    EXPECT_EQ(store.GetString("UserData", ""), "{\"currentLevel\":1}");
    EXPECT_EQ(scenes, (std::vector<std::string>{"Lobby", "World1"}));
    EXPECT_FALSE(mask->Object().ActiveSelf()) << "the level asked for is revealed";

    // This fade-in has no load request behind it. Its 40 frames outlast the fade, so a load left
    // over from before would show up as a third entry.
    UIService::Instance->StartFadeIn();
    app->Step(40);
    EXPECT_EQ(scenes.size(), 2u) << "nobody asked for a load";
}

}  // namespace
