#pragma once

#include <glm/vec2.hpp>

namespace engine {

class Behaviour;
class SceneObject;

// Routes raw pointer changes to screen-space UI elements, once per frame.
//
// Hits: the topmost active hit target under the pointer (canvases by sort order,
// later siblings above earlier ones, children above their parent, nothing outside a
// clipping scroll view) catches the pointer. Each event kind then goes to the nearest
// object, from the hit one upward, with an active and enabled handler of that kind;
// a hit target with no such handler above it swallows the event (panels block what
// lies beneath).
//
// Rules for one press of one pointer (every touch is its own pointer):
//   - down goes to the nearest down handler; up goes to the object that received the
//     down (or, with no down handler, to the click handler), wherever the release is;
//   - the nearest drag handler (IDragHandler) becomes the drag receiver; once the
//     pointer is DragThreshold() pixels or more from the press position it gets begin
//     drag, then a drag at every move, and end drag at the release. If the drag
//     receiver is not the pressed object, the pressed object gets its up at that
//     moment and the press can no longer click (dragging a list does not press its
//     buttons);
//   - click goes to the nearest click handler when the release is over it (or over a
//     descendant) and it was the click handler of the press; controls check their own
//     interactable flag;
//   - exit goes to the objects the pointer leaves: those under the previous hit but
//     not under the new one, when the pointer moves, when a touch ends, or when the UI
//     changes under a still pointer;
//   - at a release the order is: (a move to the release position first, if it moved)
//     up, click, end drag, exits;
//   - a receiver whose object is destroyed, deactivated or has a behaviour disabled
//     after the press gets nothing more from that press, even if it comes back.
// Each event's delta is the movement since the previous change of that pointer.
class UiEventSystem {
public:
    static constexpr float kDefaultDragThreshold = 10.0f;

    // Routes this frame's Input::PointerChanges(), then gives the focused element its
    // keyboard frame. The app calls it right after feeding the platform's events.
    static void ProcessFrame();

    static float DragThreshold();
    static void SetDragThreshold(float pixels);

    // The object of the topmost hit target under a screen point, or nullptr.
    static SceneObject* Raycast(glm::vec2 position);
    // Whether a UI hit target is under the pointer (last known position).
    static bool IsPointerOverUi(int pointerId);

    // Keyboard focus: the behaviour must also implement IKeyboardFocusHandler. The old
    // focus gets OnFocusLost first. A press outside the focused object clears it.
    static void SetFocus(Behaviour& behaviour);
    static void ClearFocus();
    static Behaviour* Focused();

    // Forgets every pointer and the focus (app start, tests).
    static void Reset();
};

}  // namespace engine
