#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/ObjectRef.h"
#include "engine/ui/Text.h"

class PlayerActivePets;

// The HUD label "+{0}/sec": the summed income of the active pets, refreshed at every change of
// the active slots.
//
// Content: text = a screen label near the coins; activePets = the player's PlayerActivePets.
class EnergyPerSecUI : public engine::Behaviour {
public:
    engine::Text* text = nullptr;
    PlayerActivePets* activePets = nullptr;

    void Refresh();

    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    // The slots may go first at the end of a scene.
    engine::ObjectRef<PlayerActivePets> listened;
};
