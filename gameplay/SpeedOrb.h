#pragma once

#include "engine/physics/Collider.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"

namespace Zipwell::Scripts {

// A speed orb lying about the lobby and the worlds. Collecting it announces it once on the
// hub (coins, experience and speed energy follow from there), hides it, plays a burst where
// it was and brings it back with an elastic grow after orbReactivationTime seconds. Its
// object carries the orb's physics body, through which the gatherer recognises it.
class SpeedOrb : public engine::Behaviour {
public:
    // Set by the level designer: the collider whose object is switched off while the orb is
    // away, the burst played on collection, and whether floor snapping leaves the orb alone.
    engine::Collider* collider = nullptr;
    engine::Template collectFX;
    bool ignoreDistance = false;
    // Set by the level designer: how many ordinary orbs this one is worth (later worlds lay
    // richer orbs).
    int worth = 1;

    // The yield of one collection: the current orbExperience times worth for a plain orb.
    virtual int EnergyAmount() const;

    // Announces, hides, schedules the return and plays the burst, in that order. An orb that
    // is away (its collider's object switched off) ignores the call.
    void Collect();

    // Floor snapping, a content build step ("CheckDistance"): every orb not marked
    // ignoreDistance that has something below it within 100 units is moved to 1 unit above
    // the hit point.
    static void CheckDistance(engine::World& world);

private:
    void Return();
};

}  // namespace Zipwell::Scripts
