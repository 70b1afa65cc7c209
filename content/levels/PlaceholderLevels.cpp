/*
 * Registers three small scenes under the names "Level 1" to "Level 3", each with a builder that
 * fills the world it is handed. Registration only stores the builders; the objects are made when a
 * builder is called. The scenes differ only in the number on their sign.
 */
#include "content/levels/PlaceholderLevels.h"

#include <memory>
#include <string>

#include "core/timing/UpdateService.h"
#include "engine/base/Color.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/TextLabel3D.h"
#include "engine/scene/World.h"

namespace content {

namespace {

void BuildPlaceholder(engine::World& world, int number) {
    world.CreateObject("Update Service").AddBehaviour<UpdateService>();
    world.CreateObject("Sun").AddBehaviour<engine::DirectionalLight>().Object().SetEulerAngles(
        {50.0f, 30.0f, 0.0f});
    engine::SceneObject& ground = world.CreateObject("Ground");
    // A unit cube stretched to a slab one unit thick; its centre at y = -0.5 puts the walking
    // surface at y = 0.
    ground.SetLocalScale({30.0f, 1.0f, 30.0f});
    ground.SetPosition({0.0f, -0.5f, 8.0f});
    ground.AddBehaviour<engine::MeshRenderer>(
        engine::Primitives::Cube(1.0f),
        std::make_shared<engine::Material>("Ground", engine::Color::FromHex("#7BD389")));
    engine::SceneObject& sign = world.CreateObject("Level Sign");
    sign.SetPosition({0.0f, 2.0f, 8.0f});
    auto& label = sign.AddBehaviour<engine::TextLabel3D>("Level " + std::to_string(number));
    label.SetFontSize(1.6f);
    label.SetBold(true);
    label.SetColor(engine::Color::FromHex("#1F2937"));
    engine::SceneObject& camera = world.CreateObject("Main Camera");
    camera.SetPosition({0.0f, 4.0f, -4.0f});
    // The direction from the camera to the sign: (0, 2, 8) - (0, 4, -4) = (0, -2, 12). Move either
    // one and this has to change too.
    camera.SetForward({0.0f, -2.0f, 12.0f});
    camera.AddBehaviour<engine::Camera>();
}

}  // namespace

void RegisterPlaceholderLevels(engine::World& world) {
    for (int number = 1; number <= 3; ++number) {
        // `number` is captured by value because the builder can run after the loop variable is
        // gone.
        world.RegisterScene("Level " + std::to_string(number),
                            [number](engine::World& w) { BuildPlaceholder(w, number); });
    }
}

}  // namespace content
