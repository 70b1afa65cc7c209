#pragma once

#include <gtest/gtest.h>

#include "core/input/InputManager.h"
#include "core/timing/UpdateService.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "tests/support/EngineTest.h"

namespace inputtest {

// A real app with the timed action service and a touch input on a clear, screen-wide hit
// target, fed through the engine's input and UI event routing.
class InputFixture : public EngineTest {
protected:
    InputFixture() {
        StartApp().GetWorld().CreateObject("Services").AddBehaviour<UpdateService>();
        input = &BuildInput("InputManager");
        app->Step(1);
    }
    InputManager& BuildInput(const std::string& name) {
        engine::SceneObject& root = app->GetWorld().CreateObject(name);
        root.AddBehaviour<engine::Canvas>().SetSortOrder(-100);
        engine::SceneObject& area = app->GetWorld().CreateObject("TouchArea", &root);
        engine::RectTransform::Of(area).Stretch();
        area.AddBehaviour<engine::RawImage>().SetColor(engine::Color::Clear());
        auto& manager = root.AddBehaviour<InputManager>();
        manager.minSwipeDistance = 50.0f;
        return manager;
    }

    // Each feed is applied by the next frame.
    void Down(glm::vec2 at, int id = 0) {
        engine::Input::FeedPointerDown(id, at);
        app->Step(1);
    }
    void Move(glm::vec2 at, int id = 0) {
        engine::Input::FeedPointerMove(id, at);
        app->Step(1);
    }
    void Up(glm::vec2 at, int id = 0) {
        engine::Input::FeedPointerUp(id, at);
        app->Step(1);
    }
    // A drag from `from` by `offset` in `steps` even moves, then the release.
    void Drag(glm::vec2 from, glm::vec2 offset, int steps = 30) {
        Down(from);
        for (int i = 1; i <= steps; ++i) {
            Move(from + offset * (static_cast<float>(i) / static_cast<float>(steps)));
        }
        Up(from + offset);
    }

    InputManager* input = nullptr;
};

}  // namespace inputtest
