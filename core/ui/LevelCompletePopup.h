#pragma once

#include "core/ui/IPopUp.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// The result popup of a won level: its button moves the game on to the next level.
class LevelCompletePopup : public IPopUp {
public:
    static constexpr const char* TEXT_FORMAT = "Level {0} Completed!";

    // --- designer ---
    engine::Text* text = nullptr;
    engine::Button* nextLevelButton = nullptr;

    // Shows the user's scene level counted from 1 and starts listening to the button.
    void Open() override;
    // The button's handler: closes the popup (once), then tells the bus.
    void OnClickNext();
};
