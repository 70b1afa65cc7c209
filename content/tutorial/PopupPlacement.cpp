/*
 * Moves its object between two sets of screen positions as the inventory opens and closes. It
 * listens to the gameplay hub from creation to destruction, and does nothing if there was no hub
 * to join.
 */
#include "content/tutorial/PopupPlacement.h"

#include "engine/base/Callback.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/GameplayEvents.h"

namespace content {

void PopupPlacement::OnCreate() {
    hub = Zipwell::Scripts::GameplayEvents::ForJoining("PopupPlacement");
    if (hub != nullptr) {
        hub->OnInventoryOpened.Add(engine::Bind(this, &PopupPlacement::OnInventoryOpened));
    }
}

void PopupPlacement::OnDestroyed() {
    // The hub goes with its gameplay root, which may have gone first.
    if (hub != nullptr && Zipwell::Scripts::GameplayEvents::instance == hub) {
        hub->OnInventoryOpened.Remove(engine::Bind(this, &PopupPlacement::OnInventoryOpened));
    }
}

void PopupPlacement::OnInventoryOpened(bool open) {
    if (auto* placement = Object().GetBehaviour<look::OrientedPlacement>()) {
        // Both orientations are passed at once, so the placement has the right one whichever way
        // the screen is turned.
        const Placements& use = open ? room : park;
        placement->Use(use.portrait, use.landscape);
    }
}

}  // namespace content
