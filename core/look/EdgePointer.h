#pragma once

#include <array>
#include <memory>

#include <glm/vec2.hpp>

#include "engine/scene/Behaviour.h"
#include "engine/ui/UiPainter.h"

namespace engine {
class Camera;
class Canvas;
class Image;
class SceneObject;
}  // namespace engine

namespace look {

// An arrow at the screen's edge toward something worth running to that is out of sight (the
// level-up platform when a level-up is ready): while `target` is active but off screen, or
// behind the camera, the arrow image stands at the edge on the line from the screen's middle
// toward it and points that way; once the target comes into view, goes, or lies beyond
// maxDistance, so does the arrow. Sits on a screen object of `canvas` that stays active; `arrow` is
// on a child.
class EdgePointer : public engine::Behaviour {
public:
    // Pointing right, then each a further 45 degrees counter-clockwise.
    using Arrows = std::array<std::shared_ptr<const engine::UiTexture>, 8>;

    engine::Camera* camera = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::SceneObject* target = nullptr;
    engine::Image* arrow = nullptr;
    Arrows arrows;
    // Reference units kept clear at the sides and bottom, and at the top (under the HUD panel).
    float edgeInset = 70.0f;
    float topInset = 230.0f;
    // Farther from the camera than this (in another area), the target is not pointed at.
    float maxDistance = 80.0f;

    // The direction index (0..7) the arrow shows, for tests and views.
    int Direction() const { return direction; }

    void AfterFrame() override;

private:
    int direction = 0;
};

}  // namespace look
