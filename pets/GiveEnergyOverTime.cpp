/*
 * Pays a pet's income on a repeating timer for as long as its object is enabled. Enabling
 * registers GiveExperience with the update service and disabling cancels it, so the two calls must
 * stay paired. Every tick works out one whole number and gives that same amount to each of the
 * three player parts that is present.
 */
#include "pets/GiveEnergyOverTime.h"

#include "core/timing/UpdateService.h"
#include "engine/base/Callback.h"
#include "gameplay/GameplayEvents.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/GlobalVariables.h"
#include "gameplay/Wallet.h"
#include "gameplay/player/PlayerLevel.h"
#include "gameplay/player/PlayerSpeed.h"

namespace {

constexpr float kTickSeconds = 1.0f;

}  // namespace

// Multiplier 3 with a petExperienceOverTime of 2 gives 6.
int GiveEnergyOverTime::energyPerSecond() const {
    return energyMultiplier * Zipwell::Scripts::GlobalVariables::petExperienceOverTime;
}

void GiveEnergyOverTime::Bind() {
    if (UpdateService::Instance) {
        UpdateService::Instance->RepeatActionAfter(
            kTickSeconds, engine::Bind(this, &GiveEnergyOverTime::GiveExperience));
    }
}

void GiveEnergyOverTime::UnBind() {
    if (UpdateService::Instance) {
        // The action is found by its callback, so this must bind the same object and method that
        // Bind registered.
        UpdateService::Instance->CancelAction(
            engine::Bind(this, &GiveEnergyOverTime::GiveExperience));
    }
}

void GiveEnergyOverTime::GiveExperience() {
    Zipwell::Scripts::GameplayManager* root = Zipwell::Scripts::GameplayManager::instance.Get();
    if (root == nullptr) {
        return;
    }
    const int e = energyPerSecond();
    if (root->playerLevel != nullptr) {
        root->playerLevel->AddExperience(static_cast<float>(e));
    }
    if (root->playerSpeed != nullptr) {
        root->playerSpeed->AddEnergy(static_cast<float>(e));
    }
    if (root->wallet != nullptr) {
        root->wallet->AddCoins(e);
    }
    // Raised after the payments, so listeners see the new totals.
    if (Zipwell::Scripts::GameplayEvents::instance != nullptr) {
        Zipwell::Scripts::GameplayEvents::instance->OnPetIncome.Raise();
    }
}

void GiveEnergyOverTime::OnEnable() {
    Bind();
}

void GiveEnergyOverTime::OnDisable() {
    UnBind();
}
