#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"

namespace engine {
class SceneObject;
}

namespace Zipwell::Scripts {
class GameplayEvents;
}

namespace content {

// Switches screen parts off while the inventory room is open and back on when it closes: the
// HUD's hint holder, whose hint (tap and drag to run) means nothing in the room and would lie
// over the sell button. What the gameplay does with the parts inside (the root hides the hint
// for good after the first drag) is left alone.
class HideWhileRoomOpen : public engine::Behaviour {
public:
    std::vector<engine::SceneObject*> targets;

    void OnCreate() override;
    void OnDestroyed() override;

private:
    void OnInventoryOpened(bool open);

    Zipwell::Scripts::GameplayEvents* hub = nullptr;
};

}  // namespace content
