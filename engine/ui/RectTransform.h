#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/scene/Behaviour.h"
#include "engine/scene/ObjectRef.h"
#include "engine/ui/UiPainter.h"

namespace engine {

class Canvas;
class LayoutGroup;
class SceneObject;

// The rectangle of a screen-space UI object, laid out inside its parent's rectangle.
//
// Units: the canvas scales reference units to pixels (see Canvas), so the properties
// below (anchored position, size delta, offsets, LocalRect, Width, Height) are in the
// parent's local units; Rect() is the resolved rectangle in screen pixels.
//
// The one model for positions: the object's local position is the pivot's place in
// the parent's local space, so its world Position() reads in screen pixels. The
// anchored position is kept in step with it both ways:
//   - changing a rect property writes the object's local position at once;
//   - writing the object's position directly (SetPosition, tweens, SetParent keeping
//     the world pose) is picked up the next time the rect is read, as a new anchored
//     position; the object stays where it was put.
// A rect added to an object that was never moved (local position zero) starts at its
// anchors (anchored position zero); one added to a placed object keeps its place.
// Everything is computed on demand from the parent's rect, so sizes are right on the
// first frame and on hidden objects. Children are re-placed when a property of this
// rect changes, and every visible rect is brought up to date once per frame (after a
// screen size change the canvas moves everything under it).
class RectTransform : public Behaviour {
public:
    enum class Axis { Horizontal, Vertical };

    // The rect of an object, added when missing.
    static RectTransform& Of(SceneObject& object);

    glm::vec2 AnchorMin() const { return anchorMin_; }
    glm::vec2 AnchorMax() const { return anchorMax_; }
    glm::vec2 Pivot() const { return pivot_; }
    glm::vec2 AnchoredPosition() const;
    glm::vec2 SizeDelta() const { return sizeDelta_; }
    // The edges' distances from the anchors: bottom-left and top-right.
    glm::vec2 OffsetMin() const;
    glm::vec2 OffsetMax() const;

    void SetAnchorMin(glm::vec2 value);
    void SetAnchorMax(glm::vec2 value);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetPivot(glm::vec2 value);
    void SetAnchoredPosition(glm::vec2 value);
    void SetSizeDelta(glm::vec2 value);
    void SetOffsetMin(glm::vec2 value);
    void SetOffsetMax(glm::vec2 value);
    // Sets the size along one axis and leaves the other as it is.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors (0,0)-(1,1), both offsets 0: fills the parent.
    void Stretch();

    // In local units, relative to the pivot (the object's local origin).
    ScreenRect LocalRect() const;
    float Width() const { return LocalRect().Width(); }
    float Height() const { return LocalRect().Height(); }
    // The resolved rectangle in screen pixels (scale included).
    ScreenRect Rect() const;

    // Brings the object's local position in line with the rect (picking up direct
    // position writes first), then does the same for every descendant.
    void SyncSubtree() const;
    // The same for this object alone (its parent's layout applied first).
    void Sync() const;

    // While one of these lives, layouts are taken as current: they are not redone on
    // every read, local rects are cached until the next rect change, and Rect() does
    // not re-place ancestors (the once-per-frame pass, painting and hit tests).
    class FreshLayoutScope {
    public:
        FreshLayoutScope();
        ~FreshLayoutScope();
        FreshLayoutScope(const FreshLayoutScope&) = delete;
        FreshLayoutScope& operator=(const FreshLayoutScope&) = delete;
    };
    static bool LayoutIsFresh();
    // Grows with every change of any rect's properties (layouts use it to skip work
    // when nothing changed).
    static std::uint64_t ChangeCount();

private:
    friend class Canvas;

    // Who this rect lays out in, found along the hierarchy and kept while the parent
    // and the behaviours on both objects stay the same. (A canvas moved under another
    // canvas at run time is not noticed by rects that already looked.)
    struct Links {
        ObjectRef<Canvas> ownCanvas;     // a root canvas on this object
        ObjectRef<Canvas> parentCanvas;  // a root canvas on the parent
        ObjectRef<RectTransform> parentRect;
        ObjectRef<LayoutGroup> parentLayout;
        bool hadOwnCanvas = false;
        bool hadParentCanvas = false;
        bool hadParentRect = false;
        bool hadParentLayout = false;
        const SceneObject* parent = nullptr;
        std::size_t ownCount = 0;
        std::size_t parentCount = 0;
        bool valid = false;

        bool StillHolds(const SceneObject& object) const;
    };
    const Links& GetLinks() const;
    ScreenRect ParentLocalRect() const;
    glm::vec2 SizeIn(const ScreenRect& parent) const;
    glm::vec2 AnchorPivotPoint(const ScreenRect& parent) const;
    // A canvas on this object owns its placement.
    bool IsCanvasRoot() const;
    void EnsureParentLayout() const;
    void Adopt() const;
    void Write() const;
    void Changed(bool childrenToo);
    // Brings every ancestor (canvas first) and this object in line, so world
    // transforms read right.
    void SyncChain() const;

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 sizeDelta_{100.0f};
    mutable glm::vec2 anchoredPosition_{0.0f};
    mutable glm::vec2 lastWritten_{0.0f};
    mutable bool hasWritten_ = false;
    // Caches that hold only within fresh scopes (see FreshLayoutScope).
    mutable ScreenRect cachedLocal_;
    mutable std::uint64_t cachedEpoch_ = 0;
    mutable ScreenRect cachedRect_;
    mutable std::uint64_t rectEpoch_ = 0;
    mutable Links links_;
};

}  // namespace engine
