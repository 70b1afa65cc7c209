#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"

namespace engine {
class SceneObject;
class UiGraphic;
}  // namespace engine

namespace content {

// The tap-to-start hint sits where a thumb lands: while the joystick is shown under it (the
// player is doing what it says) the hint is drawn faint, so the joystick reads.
class HintClearOfJoystick : public engine::Behaviour {
public:
    static constexpr float kFadedAlpha = 0.15f;

    const engine::SceneObject* joystick = nullptr;

    void OnFirstFrame() override;
    void AfterFrame() override;

private:
    std::vector<engine::UiGraphic*> graphics_;
};

}  // namespace content
