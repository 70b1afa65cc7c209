#pragma once

namespace engine {
class Button;
class SceneObject;
class Text;
}  // namespace engine

namespace content {

// The HUD's pet controls, added to the gameplay HUD canvas: the inventory button in the
// bottom-right corner (a paw and "PETS" on a white key), the back button in its place while the
// room is open (orange, so it reads over the room and the sky alike), and the income pill
// "+{0}/sec" just under the coins. The two buttons are the HUD's only hit
// targets: a press on one opens or closes the room and never reaches the joystick; every other
// press falls through to the touch input as before. Both work with the mouse and with touches.
struct PetsHud {
    static constexpr float kButtonSize = 150.0f;
    static constexpr float kCornerMargin = 24.0f;

    engine::Button* inventoryButton = nullptr;
    engine::Button* backButton = nullptr;
    engine::Text* incomeText = nullptr;

    // The back button starts hidden. The income pill sits in the bottom-left corner, level
    // with the PETS key.
    static PetsHud Build(engine::SceneObject& hudCanvas);
};

}  // namespace content
