/*
 * Moves a view to the anchor's pivot; it does not record which pet stands there.
 */
#include "pets/PetWorldSlot.h"

void PetWorldSlot::AddPet(engine::SceneObject& gameplayInstance) const {
    gameplayInstance.SetPosition(Pivot().Position());
}
