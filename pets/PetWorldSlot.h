#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"

// One anchor of the inventory room: an active slot or a grid cell.
//
// Content: on each anchor object, with a solid collider on the "Slot" layer (what a drag
// drops on); pivot = the point where a view stands.
class PetWorldSlot : public engine::Behaviour {
public:
    engine::SceneObject* pivot = nullptr;

    // Puts the view at the pivot (this object when no pivot is set).
    void AddPet(engine::SceneObject& gameplayInstance) const;
    engine::SceneObject& Pivot() const { return pivot != nullptr ? *pivot : Object(); }
};
