#pragma once

#include "engine/base/CallbackList.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ObjectRef.h"
#include "engine/ui/UiPainter.h"

namespace engine {

class RectTransform;

// Base of every behaviour that shows on a screen-space UI object or takes pointer
// hits there. The object's RectTransform gives the element its rectangle.
class UiElement : public Behaviour {
public:
    // Draws the element's look in screen pixels. Called in draw order for active,
    // enabled elements only.
    virtual void Paint(UiPainter& /*painter*/) const {}
    // Whether a press inside the rectangle hits this element (and so catches the
    // pointer for the object and its ancestors).
    virtual bool IsHitTarget() const { return false; }
    // Descendants are drawn and hit only inside this element's rectangle.
    virtual bool ClipsChildren() const { return false; }

    // The object's rect, added when missing.
    RectTransform& UiRect() const;
    // The rectangle in screen pixels.
    ScreenRect PixelRect() const;

    // Raised by every control the player presses, wherever and whenever it was made: a
    // button's click, a toggle's click, the press that starts a slider's or a colour picker's
    // drag, a text field taken for typing. Changes made from code raise nothing. For what hears
    // every control in the game (its UI sounds).
    static CallbackList<UiElement&>& OnAnyPress();

protected:
    // A control calls this when the player presses it.
    void Pressed() { OnAnyPress().Raise(*this); }

private:
    mutable ObjectRef<RectTransform> rect_;
};

}  // namespace engine
