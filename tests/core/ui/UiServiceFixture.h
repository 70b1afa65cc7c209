/*
 * Builds the scene in which a UI service is tested: boot managers, a service root with canvas,
 * confetti and fade mask, and popup templates that hold no more than the popup logic touches.
 * SetUp registers the templates, starts the app, adds the managers, builds the service and steps
 * one frame, so a test body starts with all of them running. When a template is copied its builder
 * attaches the popup class and hands it its label, its button or the fixture's journal. Small
 * helpers turn a press, a pause or a wait into stepped frames.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/events/DefaultGameEventSystemManager.h"
#include "core/flow/DefaultUserManager.h"
#include "core/timing/UpdateService.h"
#include "core/ui/IPopUp.h"
#include "core/ui/LevelCompletePopup.h"
#include "core/ui/LevelFailPopup.h"
#include "core/ui/TapToStartPopup.h"
#include "core/ui/UIService.h"
#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineTest.h"

namespace uiservicetest {

using Journal = std::vector<std::string>;

// A popup that notes when it is told it is (or is no longer) the top, interactive popup.
class JournalPopup : public IPopUp {
public:
    // Writes down the name the object has at the time of the call, so a popup that is renamed
    // later appears under both names.
    void Activate() override { journal->push_back(Object().Name() + ":activate"); }
    void Deactivate() override { journal->push_back(Object().Name() + ":deactivate"); }

    // Not owned. The template builder sets it as soon as the component has been added; it has to
    // be set before the first Activate or Deactivate, which use it unchecked.
    Journal* journal = nullptr;
};

// The popups' designer look reduced to what the logic touches: a screen-filling root with
// its popup and an animator, a label and a button at a known place.
inline constexpr glm::vec2 kButtonCentre{360.0f, 400.0f};

// Both anchors sit at (0, 0), so the position counts from one corner of the root and kButtonCentre
// can serve both to place the button and to aim a click. The tests find the object by its name,
// "Button".
inline engine::Button& MakeButton(engine::SceneObject& root) {
    engine::SceneObject& object = root.GetWorld().CreateObject("Button", &root);
    engine::RectTransform& rect = engine::RectTransform::Of(object);
    rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect.SetSizeDelta({200.0f, 100.0f});
    rect.SetAnchoredPosition(kButtonCentre);
    object.AddBehaviour<engine::Image>();
    return object.AddBehaviour<engine::Button>();
}

// The tests look the label up by the object name "Text", so the name is part of what they rely on.
inline engine::Text& MakeText(engine::SceneObject& root) {
    return root.GetWorld().CreateObject("Text", &root).AddBehaviour<engine::Text>();
}

// The states have no motion, because a test reads just the name of the current one. Firing
// IPopUp's exit trigger leads to "Exit", which shows that a closing popup started its animation.
inline std::shared_ptr<const engine::AnimatorController> TwoStateAnimation() {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState("Enter", {});
    controller->AddState("Exit", {});
    controller->AddTransition(
        {"", "Exit", {{IPopUp::TRANSITION_OUT_TRIGGER, engine::AnimatorCondition::Mode::Trigger}}});
    return controller;
}

inline void PopupRoot(engine::SceneObject& root) {
    engine::RectTransform::Of(root).Stretch();
    root.AddBehaviour<engine::Animator>(TwoStateAnimation());
}

// The boot managers (timed actions, bus, user data) and a UI service root built as the boot
// content builds it, over a fresh in-memory store, with popup templates registered.
class UiServiceFixture : public EngineTest {
protected:
    void SetUp() override {
        RegisterTemplates();
        engine::World& world = StartApp().GetWorld();
        engine::SceneObject& managers = world.CreateObject("Managers");
        managers.AddBehaviour<UpdateService>();
        managers.AddBehaviour<DefaultGameEventSystemManager>();
        managers.AddBehaviour<DefaultUserManager>();
        service = &BuildService("UIService");
        app->Step(1);
    }

    // Returns the new service and leaves the member service alone, so a test can call it again to
    // build a rival copy beside the first.
    UIService& BuildService(const std::string& name) {
        engine::World& world = app->GetWorld();
        engine::SceneObject& root = world.CreateObject(name);
        root.AddBehaviour<engine::Canvas>().SetSortOrder(100);
        engine::SceneObject& confettiObject = world.CreateObject("Confetti", &root);
        auto& emitter = confettiObject.AddBehaviour<engine::ParticleEmitter>();
        // Activation must not start the emitter, or the confetti test would find it playing before
        // it asked for that.
        emitter.SetPlayOnActivate(false);
        emitter.Stop(true);
        engine::SceneObject& maskObject = world.CreateObject("FadeMask", &root);
        engine::RectTransform::Of(maskObject).Stretch();
        auto& mask = maskObject.AddBehaviour<engine::RawImage>();
        // Three different colour channels let a fade test notice when anything but the alpha is
        // written.
        mask.SetColor({0.1f, 0.2f, 0.3f, 1.0f});
        // The mask is stretched over the whole root, so as a raycast target it could take the
        // presses meant for a popup's button.
        mask.SetRaycastTarget(false);
        auto& ui = root.AddBehaviour<UIService>();
        // The fields are filled in after AddBehaviour has returned: they are in place before the
        // first stepped frame, but not yet while the component is being added.
        ui.fadeMask = &mask;
        ui.fadeTime = 0.5f;
        ui.confetti = &emitter;
        ui.joystickEnabled = false;
        return ui;
    }

    void RegisterTemplates() {
        // The builder captures the fixture, so it is usable just as long as this fixture lives;
        // SetUp registers it anew for the next test.
        Register("Journal", [this](engine::SceneObject& root) {
            PopupRoot(root);
            root.AddBehaviour<JournalPopup>().journal = &journal;
        });
        Register("LevelCompletePopup", [](engine::SceneObject& root) {
            PopupRoot(root);
            auto& popup = root.AddBehaviour<LevelCompletePopup>();
            popup.text = &MakeText(root);
            popup.nextLevelButton = &MakeButton(root);
        });
        Register("LevelFailPopup", [](engine::SceneObject& root) {
            PopupRoot(root);
            auto& popup = root.AddBehaviour<LevelFailPopup>();
            popup.text = &MakeText(root);
            popup.retryButton = &MakeButton(root);
        });
        Register("TapToStartPopup", [](engine::SceneObject& root) {
            PopupRoot(root);
            root.AddBehaviour<TapToStartPopup>().tapAnywhereButton = &MakeButton(root);
        });
        // Has the root and animator of a popup but no IPopUp, for the case in which the service
        // must refuse a template that exists.
        Register("NotAPopup", [](engine::SceneObject& root) { PopupRoot(root); });
    }

    // The key is the service's path prefix plus the name, so that OpenPopup("Journal", false)
    // finds the entry registered as "Journal".
    static void Register(const std::string& name, std::function<void(engine::SceneObject&)> build) {
        engine::TemplateRegistry::Register(std::string(UIService::POPUPS_PATH) + name,
                                           engine::Template{name, std::move(build), true});
    }

    // Enough frames for a popup transition to end.
    void PassTransition() { app->Step(43); }

    // Press and release are both fed before the single step, so one frame sees the whole click.
    void Click(glm::vec2 at) {
        engine::Input::FeedPointerDown(0, at);
        engine::Input::FeedPointerUp(0, at);
        app->Step(1);
    }

    // Casting to a reference throws std::bad_cast if the app runs on another platform, so a wrong
    // setup fails here and not later. The step lets the app act on the change before the caller
    // checks.
    void Pause(bool paused) {
        dynamic_cast<engine::HeadlessPlatform&>(app->GetPlatform()).SimulatePause(paused);
        app->Step(1);
    }

    EventSystem::GameEventSystem& Bus() {
        return DefaultGameEventSystemManager::Instance->GameEventSystem();
    }

    engine::RawImage& Mask() const { return *service->fadeMask; }

    Journal journal;
    UIService* service = nullptr;
};

}  // namespace uiservicetest
