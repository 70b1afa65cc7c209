#pragma once

#include "gameplay/GlobalVariables.h"

// Puts the tuning values (the debug menu's tuning page sets them) back to what they were when
// a test is done with them, so that a test's own values never reach the next one.
class TuningGuard {
public:
    using GlobalVariables = Zipwell::Scripts::GlobalVariables;

    TuningGuard()
        : minSpeed(GlobalVariables::minSpeed),
          maxSpeed(GlobalVariables::maxSpeed),
          orbExperience(GlobalVariables::orbExperience),
          orbReactivationTime(GlobalVariables::orbReactivationTime),
          buyPetCost(GlobalVariables::buyPetCost),
          sellPetPrice(GlobalVariables::sellPetPrice),
          petExperienceOverTime(GlobalVariables::petExperienceOverTime) {}
    ~TuningGuard() {
        GlobalVariables::minSpeed = minSpeed;
        GlobalVariables::maxSpeed = maxSpeed;
        GlobalVariables::orbExperience = orbExperience;
        GlobalVariables::orbReactivationTime = orbReactivationTime;
        GlobalVariables::buyPetCost = buyPetCost;
        GlobalVariables::sellPetPrice = sellPetPrice;
        GlobalVariables::petExperienceOverTime = petExperienceOverTime;
    }
    TuningGuard(const TuningGuard&) = delete;
    TuningGuard& operator=(const TuningGuard&) = delete;

private:
    float minSpeed, maxSpeed;
    int orbExperience;
    float orbReactivationTime;
    int buyPetCost, sellPetPrice, petExperienceOverTime;
};
