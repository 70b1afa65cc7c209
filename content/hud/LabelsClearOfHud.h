#pragma once

#include <unordered_map>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace engine {
class Camera;
class RectTransform;
class TextLabel3D;
}  // namespace engine

namespace content {

// A world label (a portal's title, a shop's sign) that the camera shows under a piece of the
// HUD, or on a nearer label, is drawn faint, so the two never read on top of one another; it
// comes back whole once it is clear. The pieces, and the inventory room's camera (which shows the
// room's labels while it is on), are found by name when the scene starts.
class LabelsClearOfHud : public engine::Behaviour {
public:
    static constexpr float kFadedAlpha = 0.3f;
    static constexpr const char* kPieces[] = {"TopPanel",     "IncomePill",      "SoundButton",
                                              "DebugButton",  "InventoryButton", "TapToStart",
                                              "TutorialPopup"};

    // The park's camera.
    engine::Camera* camera = nullptr;

    void OnFirstFrame() override;
    void AfterFrame() override;

private:
    void RestoreAll();

    std::vector<const engine::RectTransform*> pieces_;
    engine::Camera* roomCamera_ = nullptr;
    // Faded labels and the alpha each had before.
    std::unordered_map<engine::TextLabel3D*, float> faded_;
};

}  // namespace content
