#pragma once

#include "core/look/OrientedPlacement.h"
#include "engine/scene/Behaviour.h"

namespace Zipwell::Scripts {
class GameplayEvents;
}

namespace content {

// Where the tutorial's popup stands: in the park under the HUD's top panel (upright) or at the
// top right (on its side); in the inventory room at the bottom left, beside BACK, where the
// room has nothing to show while the tutorial runs (its sell button is away), so that the
// room's title, its grid and the pets the tutorial points at stay in sight.
//
// Content: on the popup's panel, beside its look::OrientedPlacement.
class PopupPlacement : public engine::Behaviour {
public:
    struct Placements {
        look::OrientedPlacement::Placement portrait;
        look::OrientedPlacement::Placement landscape;
    };

    Placements park;
    Placements room;

    void OnCreate() override;
    void OnDestroyed() override;

private:
    void OnInventoryOpened(bool open);

    Zipwell::Scripts::GameplayEvents* hub = nullptr;
};

}  // namespace content
