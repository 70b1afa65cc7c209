#pragma once

#include "core/ui/IPopUp.h"

namespace engine {
class Button;
}

// A full-screen "tap anywhere" popup that just goes away at the first tap.
class TapToStartPopup : public IPopUp {
public:
    // --- designer ---
    engine::Button* tapAnywhereButton = nullptr;

    void Open() override;
    // The button's handler: closes the popup once; nothing is announced.
    void OnClickNext();
};
