/*
 * Shows the sum of energyPerSecond over the occupied active slots. Refresh is subscribed to the
 * slots' change event on the first frame and adds everything up again at each call, so there is no
 * running total to keep right.
 */
#include "pets/EnergyPerSecUI.h"

#include "engine/base/Callback.h"
#include "engine/base/Format.h"
#include "pets/GiveEnergyOverTime.h"
#include "pets/Pet.h"
#include "pets/PlayerActivePets.h"

void EnergyPerSecUI::OnFirstFrame() {
    listened = activePets;
    if (activePets != nullptr) {
        activePets->OnPetChange.Add(engine::Bind(this, &EnergyPerSecUI::Refresh));
    }
}

void EnergyPerSecUI::OnDestroyed() {
    // Asked through listened, since the raw activePets pointer would dangle once the slots object
    // is destroyed.
    if (PlayerActivePets* slots = listened.Get()) {
        slots->OnPetChange.Remove(engine::Bind(this, &EnergyPerSecUI::Refresh));
    }
}

void EnergyPerSecUI::Refresh() {
    if (text == nullptr || activePets == nullptr) {
        return;
    }
    int sum = 0;
    for (const PetSlot& slot : activePets->petSlot) {
        if (slot.petInstance == nullptr) {
            continue;
        }
        if (const auto* income = slot.petInstance->Object().GetBehaviour<GiveEnergyOverTime>()) {
            sum += income->energyPerSecond();
        }
    }
    text->SetText(engine::Format("+{0}/sec", sum));
}
