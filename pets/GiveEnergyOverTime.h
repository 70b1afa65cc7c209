#pragma once

#include "engine/scene/Behaviour.h"

// On every pet's logic instance: while it is active (in an active slot), adds its income once
// a second as experience, as speed energy and as coins.
//
// Content: energyMultiplier per kind (PetsCatalogue::LogicTemplate sets it from the catalogue).
class GiveEnergyOverTime : public engine::Behaviour {
public:
    int energyMultiplier = 1;

    // energyMultiplier x petExperienceOverTime, read at each use.
    int energyPerSecond() const;

    void Bind();
    void UnBind();
    // One income tick.
    void GiveExperience();

    void OnEnable() override;
    void OnDisable() override;
};
