#pragma once

namespace Zipwell::Scripts {

// The process-wide tuning values of the game. They live in memory only: every run starts
// from the defaults below, and the tuning page overwrites some of them at run time. Readers
// take the current value at the moment of use, so a change applies from the next use on.
class GlobalVariables {
public:
    GlobalVariables() = delete;

    // Speed range of the player; a new player starts at minSpeed and a reset returns there.
    static float minSpeed;
    static float maxSpeed;
    // What one ordinary orb yields, as coins, as experience and as speed energy alike.
    static int orbExperience;
    // Seconds from an orb's collection until it comes back.
    static float orbReactivationTime;
    // Coins one pet costs at the shop platform, and coins paid per sold pet.
    static int buyPetCost;
    static int sellPetPrice;
    // Income per second of an active pet, before the pet's own multiplier.
    static int petExperienceOverTime;
};

}  // namespace Zipwell::Scripts
