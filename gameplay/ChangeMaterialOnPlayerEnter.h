#pragma once

#include <vector>

#include "engine/physics/Collider.h"
#include "engine/scene/Behaviour.h"
#include "gameplay/ChangeShaderData.h"

// A zone that swaps the materials of chosen renderers while the player stands in it. It
// counts the player bodies inside, so the look changes back only when the last one leaves.
class ChangeMaterialOnPlayerEnter : public engine::Behaviour {
public:
    static constexpr const char* kPlayerTag = "Player";

    // Set by the level designer.
    std::vector<ChangeShaderData> renderers;
    // Player bodies currently inside.
    int counter = 0;

    // The swapped materials while counter is not 0, else the normal ones.
    void UpdateMaterials();

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    static bool IsPlayer(const engine::Collider& other);
};
