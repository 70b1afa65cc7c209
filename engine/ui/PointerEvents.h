#pragma once

#include <glm/vec2.hpp>

namespace engine {

// What every UI pointer event carries. Positions are screen pixels, origin bottom-left.
struct PointerEventData {
    int pointerId = 0;
    glm::vec2 position{0.0f};
    // Movement since the previous event of this pointer.
    glm::vec2 delta{0.0f};
    // Where the press began.
    glm::vec2 pressPosition{0.0f};
    // A drag of this press has begun.
    bool dragging = false;
};

// Handler interfaces. A behaviour on a UI object implements the ones it needs; the UI
// event system delivers each kind to the nearest object, from the hit one upward,
// that has an active and enabled behaviour implementing it.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& event) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& event) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& event) = 0;
};

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& event) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& event) = 0;
};

// Implementing this one makes an object a drag receiver.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& event) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& event) = 0;
};

// Keyboard focus (input fields): OnFocusFrame runs once per frame while focused, in
// the UI step, to read typed text; OnFocusLost when focus moves away.
class IKeyboardFocusHandler {
public:
    virtual ~IKeyboardFocusHandler() = default;
    virtual void OnFocusFrame() = 0;
    virtual void OnFocusLost() = 0;
};

}  // namespace engine
