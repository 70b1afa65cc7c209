/*
 * Listens to the gameplay hub for the inventory opening or closing and sets its targets inactive
 * or active to match. Without a hub at creation it never subscribes and the targets stay as they
 * are.
 */
#include "content/pets/HideWhileRoomOpen.h"

#include "engine/base/Callback.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/GameplayEvents.h"

namespace content {

void HideWhileRoomOpen::OnCreate() {
    hub = Zipwell::Scripts::GameplayEvents::ForJoining("HideWhileRoomOpen");
    if (hub != nullptr) {
        hub->OnInventoryOpened.Add(engine::Bind(this, &HideWhileRoomOpen::OnInventoryOpened));
    }
}

void HideWhileRoomOpen::OnDestroyed() {
    // The hub goes with its gameplay root, which may have gone first.
    if (hub != nullptr && Zipwell::Scripts::GameplayEvents::instance == hub) {
        // Binds the same object and method as OnCreate did, which is how the handler to remove is
        // identified.
        hub->OnInventoryOpened.Remove(engine::Bind(this, &HideWhileRoomOpen::OnInventoryOpened));
    }
}

void HideWhileRoomOpen::OnInventoryOpened(bool open) {
    for (engine::SceneObject* target : targets) {
        target->SetActive(!open);
    }
}

}  // namespace content
