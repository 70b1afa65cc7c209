/*
 * Switches the trail by writing the emitter's rate over distance, and only when isMoving differs
 * from the state last applied. OnFirstFrame has to run before OnFrame, because it saves the rate
 * that OnFrame later restores.
 */
#include "gameplay/player/ActivateParticlesIfMoving.h"

#include "engine/base/Log.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/player/PlayerMovement.h"

void ActivateParticlesIfMoving::OnFirstFrame() {
    if (const auto* root = Zipwell::Scripts::GameplayManager::instance.Get()) {
        playerMovement = root->playerMovement;
    }
    if (playerMovement == nullptr) {
        engine::Log::Error("ActivateParticlesIfMoving: the gameplay root names no player movement");
    }
    if (particles == nullptr) {
        engine::Log::Error("ActivateParticlesIfMoving: no particle emitter is set");
        return;
    }
    // Read before the zero is written; in the other order aux would hold 0 and the trail would
    // never emit.
    aux = particles->RateOverDistance();
    particles->SetRateOverDistance(0.0f);
}

void ActivateParticlesIfMoving::OnFrame() {
    if (particles == nullptr || playerMovement == nullptr) {
        return;
    }
    if (playerMovement->isMoving && !active) {
        particles->SetRateOverDistance(aux);
        active = true;
    } else if (!playerMovement->isMoving && active) {
        particles->SetRateOverDistance(0.0f);
        active = false;
    }
}
