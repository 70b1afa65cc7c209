/*
 * Turns raw pointer events into taps, holds, releases, drags and swipes for whoever listens. A
 * press raises the tap and registers HoldUpdate with the update service, which repeats the hold
 * until EndPress cancels it, on pointer up or when the element is disabled. Drags share
 * startDragPosition with the press, and isHolding lets only one press run at a time.
 */
#include "core/input/InputManager.h"

#include <cmath>

#include "core/timing/UpdateService.h"
#include "engine/base/Callback.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

engine::ObjectRef<InputManager> InputManager::Instance;

void InputManager::OnCreate() {
    // The first manager survives scene loads, so a later copy destroys its own object and returns
    // before it can take over Instance.
    if (Instance && Instance.Get() != this) {
        GetWorld().Destroy(Object());
        return;
    }
    Instance = this;
    Object().MarkSurvivor();
}

void InputManager::OnDisable() {
    // Switching the element off mid-press (the inventory room does) drops the press's pointer
    // up. Ending the press here keeps the hold step from running on for good and lets the
    // next press be heard.
    if (isHolding) {
        EndPress();
    }
}

void InputManager::OnDestroyed() {
    // The registered step is bound to this object, so it has to leave the service before the
    // object goes.
    if (UpdateService::Instance) {
        UpdateService::Instance->CancelAction(engine::Bind(this, &InputManager::HoldUpdate));
    }
}

void InputManager::Clear() {
    OnTapEv.Clear();
    OnReleaseEv.Clear();
    OnHoldEv.Clear();
    OnSwipeEv.Clear();
    OnDragEv.Clear();
}

void InputManager::HoldUpdate() {
    OnHoldEv.Raise();
}

void InputManager::OnPointerDown(const engine::PointerEventData& event) {
    // A second copy waiting for its destruction at the end of the frame hears nothing.
    if (!IsLive() || isHolding) {
        return;
    }
    startDragPosition = event.position;
    isHolding = true;
    OnTapEv.Raise();
    if (UpdateService::Instance) {
        UpdateService::Instance->AddActionToUpdate(engine::Bind(this, &InputManager::HoldUpdate));
    } else {
        engine::Log::Error("InputManager: there is no timed action service; holds are not heard");
    }
}

void InputManager::OnPointerUp(const engine::PointerEventData& /*event*/) {
    if (!IsLive()) {
        return;
    }
    EndPress();
}

void InputManager::EndPress() {
    if (UpdateService::Instance) {
        UpdateService::Instance->CancelAction(engine::Bind(this, &InputManager::HoldUpdate));
    }
    // Cleared before the release is raised, so a handler that disables this element does not end
    // the same press again through OnDisable.
    isHolding = false;
    OnReleaseEv.Raise();
}

void InputManager::OnBeginDrag(const engine::PointerEventData& event) {
    if (!IsLive()) {
        return;
    }
    // Replaces the press position, so drag offsets and the swipe are measured from where the drag
    // began.
    startDragPosition = event.position;
}

void InputManager::OnDrag(const engine::PointerEventData& event) {
    if (!IsLive()) {
        return;
    }
    // The first list hears the whole offset from the drag's start, the second the event's own
    // delta.
    OnDragEv.Raise(event.position - startDragPosition);
    OnDragEvDelta.Raise(event.delta);
}

void InputManager::OnEndDrag(const engine::PointerEventData& event) {
    if (!IsLive()) {
        return;
    }
    // Raised at the end of short drags too, so handlers must expect None.
    OnSwipeEv.Raise(ClassifySwipe(startDragPosition, event.position, minSwipeDistance));
}

SwipeType InputManager::ClassifySwipe(glm::vec2 start, glm::vec2 end, float minDistance) {
    const float dx = std::fabs(end.x - start.x);
    const float dy = std::fabs(end.y - start.y);
    // One axis has to exceed the minimum; a move of exactly minDistance is still None.
    if (!(dx > minDistance) && !(dy > minDistance)) {
        return SwipeType::None;
    }
    // With a minimum of 50, going from (100, 100) to (160, 70) gives dx 60 and dy 30, hence Right.
    // Equal distances count as vertical.
    if (dx > dy) {
        return end.x < start.x ? SwipeType::Left : SwipeType::Right;
    }
    return end.y < start.y ? SwipeType::Down : SwipeType::Up;
}
