/*
 * Handles the pointer frame by frame in a fixed order: end a drag that has lost its room or pet,
 * pick a view on press, move the held view, settle it on release, then press world buttons.
 * draggable carries the drag between frames, and startPosition and startInput remember where it
 * began. A release ends in a new slot, a selection or a return to the start, depending on what
 * lies under the pointer and whether PetsInventoryWorld accepts the move.
 */
#include "pets/DragManager.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/input/Input.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "pets/PetSelectable.h"
#include "pets/PetWorldSlot.h"
#include "pets/PetsInventoryWorld.h"
#include "pets/PetsManager.h"
#include "pets/RaycastButton.h"

namespace {

constexpr float kSlotRayLength = 100.0f;
constexpr float kButtonRayLength = 80.0f;

template <typename T>
T* HitBehaviour(const engine::RaycastHit& hit) {
    return hit.object != nullptr ? hit.object->GetBehaviour<T>() : nullptr;
}

}  // namespace

using Zipwell::Scripts::PetSelectable;
using Zipwell::Scripts::PetsManager;

void DragManager::OnCreate() {
    // The plane is level and fixed here; moving this object later does not move it.
    plane = engine::Plane(glm::vec3(0.0f, 1.0f, 0.0f), Object().Position());
    slotLayer = engine::Layers::Mask("Slot");
}

void DragManager::EndDrag() {
    if (PetSelectable* view = draggable.Get()) {
        view->Object().SetPosition(startPosition);
    }
    draggable = nullptr;
}

void DragManager::OnFrame() {
    if (inventoryCamera == nullptr || !inventoryCamera->Object().ActiveInHierarchy()) {
        // The room closed under the finger: the view goes back where it was picked.
        if (draggable) {
            EndDrag();
        }
        return;
    }
    // A view whose pet was sold, merged or reset is gone from the maps before its object
    // goes at the end of the frame: its drag ends here.
    if (PetSelectable* view = draggable.Get()) {
        const PetsManager* manager = PetsManager::instance.Get();
        // The reference is dropped without EndDrag, because a view that has lost its pet has no
        // place to go back to.
        if (manager == nullptr || manager->GetPetLogic(&view->Object()) == nullptr) {
            draggable = nullptr;
        }
    }
    if (!engine::PhysicsWorld::HasCurrent() || petsInventoryWorld == nullptr) {
        return;
    }
    engine::PhysicsWorld& physics = engine::PhysicsWorld::Current();
    const glm::vec3 pointer = engine::Input::PointerPosition();
    const engine::Ray ray = inventoryCamera->ScreenPointToRay(glm::vec2(pointer));
    engine::RaycastHit hit;

    if (engine::Input::PointerDown() && physics.Raycast(ray, hit)) {
        if (auto* view = HitBehaviour<PetSelectable>(hit)) {
            startPosition = view->Object().Position();
            draggable = view;
            startInput = glm::vec3(pointer.x, pointer.y, 0.0f);
        }
    }

    if (PetSelectable* view = draggable.Get()) {
        engine::SceneObject& object = view->Object();
        glm::vec3 target = object.Position();
        // Over a slot the view is drawn to the slot's pivot, which shows where it would land;
        // elsewhere it follows the pointer across the plane.
        if (physics.Raycast(ray, hit, kSlotRayLength, slotLayer)) {
            if (const auto* slot = HitBehaviour<PetWorldSlot>(hit)) {
                target = slot->Pivot().Position();
            }
        } else if (float enter = 0.0f; plane.Raycast(ray, enter)) {
            target = ray.GetPoint(enter);
        }
        // Each frame covers a share of the remaining distance: 0.02 s at dragSpeed 4 gives 0.08.
        // The clamp keeps a slow frame, such as 0.3 s giving 1.2, from overshooting the target.
        const float t = std::clamp(engine::Time::DeltaTime() * dragSpeed, 0.0f, 1.0f);
        object.SetPosition(object.Position() + (target - object.Position()) * t);
    }

    if (engine::Input::PointerUp()) {
        PetSelectable* view = draggable.Get();
        if (view == nullptr) {
            petsInventoryWorld->DeselectPets();
            return;
        }
        if (physics.Raycast(ray, hit, kSlotRayLength, slotLayer)) {
            if (auto* slot = HitBehaviour<PetWorldSlot>(hit)) {
                if (petsInventoryWorld->ChangePetSlot(view->Object(), *slot)) {
                    view->Object().SetPosition(slot->Pivot().Position());
                    // Clearing the reference directly, not through EndDrag, keeps the view in its
                    // new slot.
                    draggable = nullptr;
                    return;
                }
                const glm::vec3 moved = glm::vec3(pointer.x, pointer.y, 0.0f) - startInput;
                // The slot change was refused, so a short movement counts as a tap. With
                // minDistance 50, an offset of (30, 30) is about 42 and selects; (30, 40) is
                // exactly 50 and does not.
                if (glm::length(moved) < minDistance && !view->IsSelected()) {
                    petsInventoryWorld->SelectPet(*view);
                }
            }
        }
        EndDrag();
    }

    if (engine::Input::PointerDown() && physics.Raycast(ray, hit, kButtonRayLength)) {
        if (auto* button = HitBehaviour<RaycastButton>(hit)) {
            button->Press();
        }
    }
}
