#pragma once

#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Template.h"

class TutorialArrow;
class TutorialLauncher;

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace Zipwell::Scripts {
class TutorialArea;
class TutorialPopup;
}  // namespace Zipwell::Scripts

namespace content {

// What the tutorials are furnished from: the launcher platform and the tutorial area (a round
// stone base whose top, a coloured button with a figure, sinks and greys when pressed), the gold
// arrow that lies on the ground ahead of the runner, the message popup on the HUD, and the
// templates of the markers the script makes: the screen hand and ring for the HUD buttons and
// the room's tapping hand with its ring.
class TutorialKit {
public:
    static constexpr float kPlatformRadius = 1.2f;
    // The popup at the 720 x 1280 reference: under the top panel and its row of keys. On a
    // 1280 x 720 screen: top right, beside the top panel; four lines of the longest message.
    static constexpr float kPopupTop = 330.0f;
    // In the room, left of the corner button (150 wide, 24 from the edges) and over the income
    // pill in the bottom-left corner (its top 125 up).
    static constexpr float kPopupBottom = 140.0f;
    static constexpr glm::vec2 kPopupRoomSize{510.0f, 200.0f};
    static constexpr glm::vec2 kPopupRoomSideSize{430.0f, 230.0f};
    static constexpr float kPopupWidth = 660.0f;
    static constexpr float kPopupHeight = 190.0f;
    static constexpr float kPopupMargin = 18.0f;
    static constexpr float kPopupSideWidth = 540.0f;
    static constexpr float kPopupSideHeight = 200.0f;
    static constexpr float kPopupSideTop = 322.0f;
    static constexpr int kPopupFont = 34;

    TutorialKit();

    // Set the launcher's tutorialManager after.
    TutorialLauncher& Launcher(engine::SceneObject& parent, glm::vec3 at) const;
    // A pad of the same make that only takes the pressed look.
    Zipwell::Scripts::TutorialArea& Area(engine::SceneObject& parent, glm::vec3 at,
                                         const char* caption) const;
    // Rides with `follow` (the runner's object, at its capsule's centre).
    TutorialArrow& Arrow(engine::World& world, engine::SceneObject& follow) const;
    // Hidden (scale 0) until a message shows.
    static Zipwell::Scripts::TutorialPopup& Popup(engine::SceneObject& hudCanvas);

    // A hand pointing down from its origin, for a HUD button.
    static engine::Template PointingHandUI();
    // A pulsing gold ring round the HUD button it is made under.
    static engine::Template ButtonRing();
    // The room's hand (a Pointer) with its ring as a child.
    engine::Template RoomPointer() const;

private:
    template <typename Pressed>
    Pressed& Platform(engine::SceneObject& parent, glm::vec3 at, const char* name,
                      const char* caption, float signShift) const;

    std::shared_ptr<engine::Mesh> baseMesh;
    std::shared_ptr<engine::Mesh> buttonMesh;
    std::shared_ptr<engine::Mesh> figureMesh;
    std::shared_ptr<engine::Mesh> arrowMesh;
    std::shared_ptr<engine::Mesh> handMesh;
    std::shared_ptr<engine::Mesh> ringMesh;
    std::shared_ptr<engine::Material> stone;
    std::shared_ptr<engine::Material> button;
    std::shared_ptr<engine::Material> figure;
    std::shared_ptr<engine::Material> gold;
    std::shared_ptr<engine::Material> skin;
};

}  // namespace content
