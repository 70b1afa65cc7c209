// core/input: the game's touch input (taps, holds, swipes, drags) and the on-screen
// joysticks.
// Depends on: core/timing, core/ui (the designer's joystick switch).
// Start here (the one touch source gameplay listens to), then Joystick.h.

#pragma once

#include <glm/vec2.hpp>

#include "engine/base/CallbackList.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ObjectRef.h"
#include "engine/ui/PointerEvents.h"

// What a finished drag amounts to.
enum class SwipeType { Right = 0, Left = 1, Up = 2, Down = 3, None = 4 };

// The game's one touch source: turns the UI pointer events of its screen-space element into
// the tap, release, hold, swipe, drag and drag-delta lists that gameplay listens to. Lives on
// the boot scene's full-screen touch element (a hit target drawn below every screen button)
// and survives scene loads; a second copy destroys itself.
class InputManager : public engine::Behaviour,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
public:
    // Raised when a press begins (a second finger during a press is ignored).
    engine::CallbackList<> OnTapEv;
    // Raised at every pointer up, also for a finger that did not start the press.
    engine::CallbackList<> OnReleaseEv;
    // Raised once per frame while a press lasts.
    engine::CallbackList<> OnHoldEv;
    // Raised once when a drag ends.
    engine::CallbackList<SwipeType> OnSwipeEv;
    // The pointer's offset from where the drag began, in screen pixels.
    engine::CallbackList<glm::vec2> OnDragEv;
    // The pointer's movement since the previous drag event, in screen pixels.
    engine::CallbackList<glm::vec2> OnDragEvDelta;

    // Reads empty once the live instance is gone.
    static engine::ObjectRef<InputManager> Instance;

    // --- designer ---
    // Pixels a drag must cover along one axis to count as a swipe.
    float minSwipeDistance = 50.0f;

    // Empties the tap, release, hold, swipe and drag lists; OnDragEvDelta keeps its handlers.
    void Clear();
    // The per-frame step of a press, run by the timed action service.
    void HoldUpdate();

    bool IsHolding() const { return isHolding; }
    glm::vec2 StartDragPosition() const { return startDragPosition; }

    // The swipe from start to end: None unless |dx| or |dy| exceeds minDistance; horizontal
    // only when |dx| > |dy| (a tie counts as vertical).
    static SwipeType ClassifySwipe(glm::vec2 start, glm::vec2 end, float minDistance);

    void OnPointerDown(const engine::PointerEventData& event) override;
    void OnPointerUp(const engine::PointerEventData& event) override;
    void OnBeginDrag(const engine::PointerEventData& event) override;
    void OnDrag(const engine::PointerEventData& event) override;
    void OnEndDrag(const engine::PointerEventData& event) override;

    void OnCreate() override;
    void OnDisable() override;
    void OnDestroyed() override;

private:
    bool IsLive() const { return Instance.Get() == this; }
    void EndPress();

    bool isHolding = false;
    glm::vec2 startDragPosition{0.0f};
};
