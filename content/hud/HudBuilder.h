#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/base/Gradient.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiKit.h"
#include "engine/ui/UiPainter.h"

namespace engine {
class Image;
class SceneObject;
class Text;
class World;
}  // namespace engine

namespace Zipwell::Scripts {
class NewJoystick;
class Wallet;
namespace Player {
class PlayerLevel;
}
}  // namespace Zipwell::Scripts

namespace look {
class EdgePointer;
class HudBar;
}  // namespace look

namespace content {

// The HUD's parts that other pieces of the scene point at.
struct Hud {
    engine::SceneObject* root = nullptr;
    engine::Text* coinsText = nullptr;
    look::HudBar* experienceBar = nullptr;
    engine::Text* experienceText = nullptr;
    engine::Text* levelText = nullptr;
    look::HudBar* speedBar = nullptr;
    engine::Image* speedFill = nullptr;
    // The "SPEED" caption and the speed bar, to show and hide them together.
    engine::SceneObject* speedRow = nullptr;
    engine::SceneObject* tapToStart = nullptr;
    // Holds the hints (the tap-to-start hint) over the whole screen, to hide them all at once.
    engine::SceneObject* hints = nullptr;
    // Shown only while progress cannot be saved or the store has notices.
    engine::SceneObject* saveProblem = nullptr;
    Zipwell::Scripts::NewJoystick* joystick = nullptr;
    // The arrow at the screen's edge toward the level-up platform; the scene gives it the
    // camera and the platform's hint to follow.
    look::EdgePointer* levelUpPointer = nullptr;
};

// The gameplay screen: a panel at the top with the coins (gold coin and a big number), the
// experience bar with "LVL: n" on its left and "{exp}/{required}" on it, and below them the
// speed bar; the tap-to-start hint near the bottom; the floating joystick that appears under
// the finger; under the panel, only while progress is not being saved or a saved value is kept
// aside, a red banner that says why. It draws above the surviving touch input and takes no presses
// itself, so every touch reaches the input. Sizes are at the 720 x 1280 reference; no text under 24
// px.
class HudBuilder {
public:
    // The wallet's and the experience views join the gameplay hub on creation, so the gameplay
    // root must have been built before this.
    static Hud Build(engine::World& world, Zipwell::Scripts::Wallet& wallet,
                     Zipwell::Scripts::Player::PlayerLevel& level);

    // The HUD's captions: bold, dark, on one line. Its pictures (engine::Picture) take no
    // presses: the touch input under the HUD must get them; a button's key turns that back on.
    static engine::LabelStyle TextStyle(int size, engine::TextAlignment alignment);

    // The speed bar's colour along its fill: blue, then green, then yellow at full speed.
    static engine::Gradient SpeedGradient();

    static constexpr float kJoystickRadius = 150.0f;
};

}  // namespace content
