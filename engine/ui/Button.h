#pragma once

#include "engine/base/CallbackList.h"
#include "engine/scene/ObjectRef.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiElement.h"

namespace engine {

class UiGraphic;

// A clickable control: a click on it raises OnClick when it is interactable. It draws
// nothing itself; it tints its target graphic (by default the first graphic on its
// object, which is also what catches the presses) for the pressed and disabled looks.
// The pointer handlers are virtual so a derived button can add to them.
class Button : public UiElement,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public IPointerExitHandler {
public:
    static constexpr Color kPressedTint{0.78f, 0.78f, 0.78f, 1.0f};
    static constexpr Color kDisabledTint{0.78f, 0.78f, 0.78f, 0.5f};

    // Every click raises OnAnyPress (UiElement.h) first, while the button is surely there.
    CallbackList<>& OnClick() { return onClick_; }
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    // Held down by a pointer that is still over it.
    bool IsPressed() const { return pressed_ && inside_; }
    UiGraphic* TargetGraphic() const;
    void SetTargetGraphic(UiGraphic* graphic);

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void OnPointerClick(const PointerEventData& event) override;
    void OnPointerExit(const PointerEventData& event) override;

protected:
    void OnDisable() override;
    // A click: OnAnyPress, then OnClick. For a derived button that clicks on other moments.
    void Click();

private:
    void UpdateLook();

    CallbackList<> onClick_;
    bool interactable_ = true;
    bool pressed_ = false;
    bool inside_ = false;
    ObjectRef<UiGraphic> target_;
    bool hasTarget_ = false;
};

}  // namespace engine
