/*
 * Turns the frame's pointer changes into handler calls on scene objects and keeps the keyboard
 * focus. Each frame lays out the root canvases, replays the changes in order, refreshes hover for
 * pointers that had none, and then serves the focused behaviour. A press picks its receivers for
 * down, click and drag, and later moves and the release go to those rather than to whatever lies
 * under the pointer. All of it shares one state, held per pointer id.
 */
#include "engine/ui/UiEventSystem.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/BehaviourCast.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiElement.h"

namespace engine {

namespace {

// Grows whenever a behaviour of the object is disabled (deactivation, disabling and
// destruction all disable), so a receiver that went away and came back is not taken
// for the one that was pressed.
std::uint64_t Stamp(const SceneObject& object) {
    // Counts of 2 and 1 give 3; disabling either behaviour gives 4, and it stays changed after
    // enabling it again.
    std::uint64_t sum = 0;
    for (const auto& behaviour : object.Behaviours()) {
        sum += behaviour->DisableCount();
    }
    return sum;
}

// A receiver remembered across frames. It reads as null once the object is destroyed, inactive, or
// has had a behaviour disabled since it was stamped.
struct Target {
    ObjectRef<SceneObject> object;
    std::uint64_t stamp = 0;

    static Target Of(SceneObject* o) { return o ? Target{o, Stamp(*o)} : Target{}; }
    SceneObject* Get() const {
        SceneObject* o = object.Get();
        if (o == nullptr || !o->ActiveInHierarchy() || Stamp(*o) != stamp) {
            return nullptr;
        }
        return o;
    }
};

// What one mouse or finger is doing. The three targets are set on a press and cleared on release;
// hover holds the hit object and its ancestors, innermost first.
struct PointerState {
    glm::vec2 position{0.0f};
    glm::vec2 lastPosition{0.0f};
    glm::vec2 pressPosition{0.0f};
    bool pressed = false;
    bool dragging = false;
    bool eligibleForClick = false;
    Target press;
    Target click;
    Target drag;
    std::vector<ObjectRef<SceneObject>> hover;
};

struct State {
    float dragThreshold = UiEventSystem::kDefaultDragThreshold;
    std::map<int, PointerState> pointers;
    ObjectRef<Behaviour> focused;
    // The same object as the focused behaviour, seen through its handler interface. It is a plain
    // pointer, so use it only after the reference beside it proves alive.
    IKeyboardFocusHandler* focusHandler = nullptr;
    // The root canvases, looked up once per frame (nothing is destroyed mid-frame).
    bool inFrame = false;
    std::vector<Canvas*> frameRoots;
};

State& S() {
    static State state;
    return state;
}

// Disabled behaviours do not count, so a search for a receiver passes on to the parent.
template <typename I>
bool HasHandler(const SceneObject& object) {
    for (const auto& behaviour : object.Behaviours()) {
        if (behaviour->IsActiveAndEnabled() && dynamic_cast<I*>(behaviour.get()) != nullptr) {
            return true;
        }
    }
    return false;
}

template <typename I>
SceneObject* FindHandler(SceneObject* start) {
    for (SceneObject* o = start; o != nullptr; o = o->Parent()) {
        if (HasHandler<I>(*o)) {
            return o;
        }
    }
    return nullptr;
}

template <typename I>
void Deliver(SceneObject& object, void (I::*method)(const PointerEventData&),
             const PointerEventData& data) {
    // Handlers may add or remove behaviours; run over the ones present now.
    std::vector<std::pair<ObjectRef<Behaviour>, I*>> handlers;
    for (const auto& behaviour : object.Behaviours()) {
        if (auto* handler = dynamic_cast<I*>(behaviour.get())) {
            handlers.emplace_back(behaviour.get(), handler);
        }
    }
    // Checked just before each call, because an earlier handler may have destroyed or disabled a
    // later one.
    for (auto& [ref, handler] : handlers) {
        if (ref && ref->IsActiveAndEnabled()) {
            (handler->*method)(data);
        }
    }
}

// True also when both are the same object; a null start contains nothing.
bool ChainContains(const SceneObject* from, const SceneObject* wanted) {
    for (const SceneObject* o = from; o != nullptr; o = o->Parent()) {
        if (o == wanted) {
            return true;
        }
    }
    return false;
}

// Depth first: children come before their parent and later siblings before earlier ones, so the
// first hit found wins. An inactive object hides its whole subtree.
SceneObject* HitIn(SceneObject& object, glm::vec2 p) {
    if (!object.ActiveSelf()) {
        return nullptr;
    }
    bool clipped = false;
    for (const auto& behaviour : object.Behaviours()) {
        if (const auto* element = BehaviourCast<const UiElement>(behaviour.get())) {
            if (element->ClipsChildren() && !element->PixelRect().Contains(p)) {
                clipped = true;
            }
        }
    }
    // Clipping shuts out the descendants only; the object's own elements are still tested below.
    if (!clipped) {
        const auto& children = object.Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            if (SceneObject* hit = HitIn(**it, p)) {
                return hit;
            }
        }
    }
    for (const auto& behaviour : object.Behaviours()) {
        if (const auto* element = BehaviourCast<const UiElement>(behaviour.get())) {
            if (element->IsActiveAndEnabled() && element->IsHitTarget() &&
                element->PixelRect().Contains(p)) {
                return &object;
            }
        }
    }
    return nullptr;
}

PointerEventData MakeData(int id, const PointerState& st, glm::vec2 position) {
    PointerEventData data;
    data.pointerId = id;
    data.position = position;
    data.delta = position - st.lastPosition;
    // Without a press there is no press position, so the current one stands in.
    data.pressPosition = st.pressed ? st.pressPosition : position;
    data.dragging = st.dragging;
    return data;
}

void UpdateHover(PointerState& st, SceneObject* hit, const PointerEventData& data) {
    std::vector<ObjectRef<SceneObject>> chain;
    for (SceneObject* o = hit; o != nullptr; o = o->Parent()) {
        chain.emplace_back(o);
    }
    const std::vector<ObjectRef<SceneObject>> old = std::move(st.hover);
    // The new chain is stored before any handler runs, so the handlers see hover already up to
    // date.
    st.hover = chain;
    for (const ObjectRef<SceneObject>& ref : old) {
        SceneObject* o = ref.Get();
        if (o == nullptr || !o->ActiveInHierarchy()) {
            continue;
        }
        // Ancestors shared by both chains get no exit: moving between two children of a panel
        // leaves the panel hovered.
        if (std::find(chain.begin(), chain.end(), ref) == chain.end()) {
            Deliver<IPointerExitHandler>(*o, &IPointerExitHandler::OnPointerExit, data);
        }
    }
}

// A press on the focused object or its descendants keeps the focus; a press elsewhere, or on
// nothing, drops it.
void LoseFocusUnlessUnder(SceneObject* hit) {
    State& s = S();
    Behaviour* focused = s.focused.Get();
    if (focused != nullptr && !ChainContains(hit, &focused->Object())) {
        UiEventSystem::ClearFocus();
    }
}

void HandleMove(int id, glm::vec2 pos) {
    auto [it, fresh] = S().pointers.try_emplace(id);
    PointerState& st = it->second;
    if (fresh) {
        // A pointer seen for the first time has not travelled, so its first delta is zero.
        st.lastPosition = pos;
    }
    // Built before the positions are updated, as the delta is measured from the last one.
    PointerEventData data = MakeData(id, st, pos);
    st.position = pos;
    UpdateHover(st, UiEventSystem::Raycast(pos), data);
    if (st.pressed) {
        if (!st.dragging) {
            SceneObject* dragObject = st.drag.Get();
            // Distance is from the press, not from the last move. With a threshold of 10, a press
            // at (0, 0) starts dragging at (6, 8), and coming back does not undo it.
            if (dragObject != nullptr && glm::length(pos - st.pressPosition) >= S().dragThreshold) {
                st.dragging = true;
                data.dragging = true;
                SceneObject* pressObject = st.press.Get();
                // When another object takes over the drag, as a scrolling parent does from a
                // button, the pressed one gets its up now and the click is dropped. An object that
                // handles both keeps its click.
                if (pressObject != dragObject) {
                    st.press = {};
                    st.eligibleForClick = false;
                    if (pressObject != nullptr) {
                        Deliver<IPointerUpHandler>(*pressObject, &IPointerUpHandler::OnPointerUp,
                                                   data);
                    }
                }
                // Fetched again, since the up handler may have disabled it. The move that begins a
                // drag also delivers the first drag below.
                if (SceneObject* o = st.drag.Get()) {
                    Deliver<IBeginDragHandler>(*o, &IBeginDragHandler::OnBeginDrag, data);
                }
            }
        }
        if (st.dragging) {
            if (SceneObject* o = st.drag.Get()) {
                Deliver<IDragHandler>(*o, &IDragHandler::OnDrag, data);
            }
        }
    }
    st.lastPosition = pos;
}

void HandleDown(int id, glm::vec2 pos) {
    auto [it, fresh] = S().pointers.try_emplace(id);
    PointerState& st = it->second;
    if (fresh) {
        st.lastPosition = pos;
    }
    if (st.pressed) {
        return;  // Input never repeats a down without an up; nothing sensible to do.
    }
    const PointerEventData hoverData = MakeData(id, st, pos);
    st.position = pos;
    SceneObject* hit = UiEventSystem::Raycast(pos);
    UpdateHover(st, hit, hoverData);
    // Focus goes before the down is delivered, so a down handler that takes focus keeps it.
    LoseFocusUnlessUnder(hit);

    st.pressed = true;
    st.dragging = false;
    st.eligibleForClick = true;
    st.pressPosition = pos;
    // Each kind of handler is searched for on its own, so a press may click a button while its
    // drag goes to an ancestor. All three are found before any down handler can change the tree.
    SceneObject* downObject = FindHandler<IPointerDownHandler>(hit);
    SceneObject* clickObject = FindHandler<IPointerClickHandler>(hit);
    SceneObject* dragObject = FindHandler<IDragHandler>(hit);
    const PointerEventData data = MakeData(id, st, pos);
    if (downObject != nullptr) {
        Deliver<IPointerDownHandler>(*downObject, &IPointerDownHandler::OnPointerDown, data);
    }
    // Stamped after the down, so what the down handler itself changes does not count.
    st.press = Target::Of(downObject ? downObject : clickObject);
    st.click = Target::Of(clickObject);
    st.drag = Target::Of(dragObject);
    st.lastPosition = pos;
}

void HandleUp(int id, glm::vec2 pos) {
    auto it = S().pointers.find(id);
    if (it == S().pointers.end() || !it->second.pressed) {
        return;
    }
    // A release at a new place counts as a move first, so that a drag can start or reach its end
    // point before the up.
    if (pos != it->second.lastPosition) {
        HandleMove(id, pos);
    }
    PointerState& st = it->second;
    const PointerEventData data = MakeData(id, st, pos);
    SceneObject* hit = UiEventSystem::Raycast(pos);
    if (SceneObject* o = st.press.Get()) {
        Deliver<IPointerUpHandler>(*o, &IPointerUpHandler::OnPointerUp, data);
    }
    // The click needs the release over the same object or a descendant of it, with no drag having
    // taken the press away.
    if (SceneObject* o = st.click.Get();
        o != nullptr && st.eligibleForClick && ChainContains(hit, o)) {
        Deliver<IPointerClickHandler>(*o, &IPointerClickHandler::OnPointerClick, data);
    }
    // The dragged object hears of the end last, after any up and click, and wherever the pointer
    // is.
    if (st.dragging) {
        if (SceneObject* o = st.drag.Get()) {
            Deliver<IEndDragHandler>(*o, &IEndDragHandler::OnEndDrag, data);
        }
    }
    st.pressed = false;
    st.dragging = false;
    st.eligibleForClick = false;
    st.press = {};
    st.click = {};
    st.drag = {};
    // The mouse stays on screen after a release, so its entry and its hover are kept.
    if (id != Input::kMousePointerId) {
        // A lifted finger is nowhere any more.
        UpdateHover(st, nullptr, data);
        S().pointers.erase(id);
    }
}

}  // namespace

void UiEventSystem::ProcessFrame() {
    Input::CloseFrameInput();
    if (!World::HasCurrent()) {
        return;
    }
    State& s = S();
    // Held for the whole replay, so that each raycast need not collect the canvases again.
    s.frameRoots = Canvas::RootCanvases();
    s.inFrame = true;
    for (const Canvas* canvas : s.frameRoots) {
        // Done before any event, so hits are tested against this frame's layout.
        canvas->UpdateLayout();
    }
    std::set<int> moved;
    for (const PointerChange& change : Input::PointerChanges()) {
        moved.insert(change.id);
        switch (change.kind) {
            case PointerChange::Kind::Down:
                HandleDown(change.id, change.position);
                break;
            case PointerChange::Kind::Move:
                HandleMove(change.id, change.position);
                break;
            case PointerChange::Kind::Up:
                HandleUp(change.id, change.position);
                break;
        }
    }
    // The UI may have moved, appeared or gone under a pointer that stood still.
    for (auto& [id, st] : S().pointers) {
        // Pointers with a change this frame had their hover updated by its handler.
        if (moved.count(id) == 0) {
            UpdateHover(st, Raycast(st.position), MakeData(id, st, st.position));
        }
    }

    // The saved list ends here; raycasts made by the focus handler look the canvases up afresh.
    s.inFrame = false;
    s.frameRoots.clear();
    if (Behaviour* focused = s.focused.Get()) {
        // A focused behaviour that was disabled is told it lost focus; one that was destroyed
        // simply reads as null.
        if (focused->IsActiveAndEnabled()) {
            s.focusHandler->OnFocusFrame();
        } else {
            ClearFocus();
        }
    }
}

float UiEventSystem::DragThreshold() {
    return S().dragThreshold;
}

void UiEventSystem::SetDragThreshold(float pixels) {
    // Negative values become 0, with which the first move after a press starts a drag.
    S().dragThreshold = std::max(pixels, 0.0f);
}

// Tries the root canvases from last to first. It can be called outside frame processing too, when
// it collects the roots itself.
SceneObject* UiEventSystem::Raycast(glm::vec2 position) {
    const RectTransform::FreshLayoutScope fresh;
    const State& s = S();
    const std::vector<Canvas*> roots = s.inFrame ? s.frameRoots : Canvas::RootCanvases();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        if (!(*it)->IsActiveAndEnabled()) {
            continue;  // switched off by a handler earlier this frame
        }
        if (SceneObject* hit = HitIn((*it)->Object(), position)) {
            return hit;
        }
    }
    return nullptr;
}

bool UiEventSystem::IsPointerOverUi(int pointerId) {
    const auto it = S().pointers.find(pointerId);
    // An unknown id, such as a finger already lifted, is over nothing.
    return it != S().pointers.end() && Raycast(it->second.position) != nullptr;
}

void UiEventSystem::SetFocus(Behaviour& behaviour) {
    auto* handler = dynamic_cast<IKeyboardFocusHandler*>(&behaviour);
    // A behaviour that takes no keyboard focus is ignored and the present focus stays.
    if (handler == nullptr) {
        return;
    }
    State& s = S();
    if (s.focused.Get() == &behaviour) {
        return;
    }
    // The old holder hears of its loss before the new one is stored.
    ClearFocus();
    s.focused = &behaviour;
    s.focusHandler = handler;
}

void UiEventSystem::ClearFocus() {
    State& s = S();
    Behaviour* focused = s.focused.Get();
    IKeyboardFocusHandler* handler = s.focusHandler;
    // Emptied before the call below, so a handler that clears focus again finds nothing and is not
    // called twice.
    s.focused = nullptr;
    s.focusHandler = nullptr;
    if (focused != nullptr && handler != nullptr) {
        handler->OnFocusLost();
    }
}

Behaviour* UiEventSystem::Focused() {
    return S().focused.Get();
}

void UiEventSystem::Reset() {
    // Drops pointers and focus without telling any handler, and puts the drag threshold back to
    // its default.
    S() = State{};
}

}  // namespace engine
