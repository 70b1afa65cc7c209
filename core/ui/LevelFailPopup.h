#pragma once

#include "core/ui/IPopUp.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// The result popup of a lost level: its button reloads the same level.
class LevelFailPopup : public IPopUp {
public:
    static constexpr const char* TEXT_FORMAT = "Level {0} Failed";

    // --- designer ---
    engine::Text* text = nullptr;
    engine::Button* retryButton = nullptr;

    // Shows the user's scene level counted from 1 and starts listening to the button.
    void Open() override;
    // The button's handler: closes the popup (once), then tells the bus.
    void OnClickNext();
};
