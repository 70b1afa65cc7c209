#pragma once

#include <glm/vec3.hpp>

#include "content/areas/GameplayScenes.h"
#include "content/pets/PetsContent.h"
#include "content/pets/ShopKit.h"

class TutorialArrow;
class TutorialLauncher;

namespace Zipwell::Scripts {
class LevelUpTutorial;
class SpeedOrbTutorial;
class TutorialArea;
class TutorialManager;
class TutorialPopup;
}  // namespace Zipwell::Scripts

namespace content {

// What the tutorials add to a gameplay scene, for tests.
struct TutorialScene {
    Zipwell::Scripts::TutorialManager* manager = nullptr;
    Zipwell::Scripts::TutorialPopup* popup = nullptr;
    TutorialArrow* arrow = nullptr;
    TutorialLauncher* launcher = nullptr;
    Zipwell::Scripts::TutorialArea* wayToTheBeach = nullptr;
    Zipwell::Scripts::SpeedOrbTutorial* orb = nullptr;
    // The tutorial's own shop: a second shop in the lobby, shown only while the tutorial buys.
    Shop shop;
    Zipwell::Scripts::LevelUpTutorial* levelUp = nullptr;
};

// The tutorials of a gameplay scene, over the pets they lead through. In the lobby, just
// outside the orb ring round the spawn: the launcher platform on the left, the tutorial's orb
// on the right, on the way to the tutorial's shop further right (the ordinary lobby shop stays
// where it is, ahead right), and a "GO!" pad on the way to the beach. The arrow rides with
// the runner, the popup sits on the HUD under the top panel, and the level-up tutorial sends
// the runner home, to the level-up platform and on to the second world.
class TutorialContent {
public:
    // In the lobby's frame, on the ground.
    static constexpr glm::vec3 kLauncher{-3.9f, 0.0f, 0.2f};
    static constexpr glm::vec3 kTutorialOrb{4.0f, 0.0f, 0.6f};
    static constexpr glm::vec3 kTutorialShop{7.5f, 0.0f, 1.5f};
    // On the way from the crossing to the first world's portal: the last step's arrow points at
    // it, and it gives under the runner's feet on the way in.
    static constexpr glm::vec3 kWayToTheBeach{-2.5f, 0.0f, 12.7f};
    // Its figures stand behind it on the right, clear of the orbs round the lobby's shop.
    static constexpr float kShopFiguresShift = 1.0f;
    // The tutorial's orb pays for the three pets the tutorial buys.
    static constexpr int kPetsPaidByTheOrb = 3;

    static TutorialScene Build(engine::World& world, const GameplayScene& scene,
                               const PetsScene& pets);
};

}  // namespace content
