/*
 * Computes a rect on demand from its parent's rect and keeps it in step with the object's local
 * position. A setter first calls Adopt, which takes in a position written from outside, then
 * changes its field and calls Changed, which writes the new position and re-places the children
 * when the size may differ. Outside a fresh scope, reading the pixel rectangle first brings the
 * ancestors in line, from the root down. One global epoch guards the caches and tells layout
 * groups whether anything changed.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/input/Screen.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

namespace {

int gFreshScopes = 0;
// Bumped by every rect change and at every outermost fresh scope: local rects cached
// under an older value are stale.
std::uint64_t gEpoch = 1;

glm::vec2 SizeOf(const ScreenRect& r) {
    return r.max - r.min;
}

ScreenRect ScreenInPixels() {
    return {glm::vec2(0.0f), Screen::Size()};
}

// Gives null for a nested canvas, so an object carrying one is laid out like an ordinary rect.
Canvas* RootCanvasOn(const SceneObject& object) {
    Canvas* canvas = object.GetBehaviour<Canvas>();
    return canvas != nullptr && canvas->IsRoot() ? canvas : nullptr;
}

}  // namespace

RectTransform::FreshLayoutScope::FreshLayoutScope() {
    // Adopt takes in a direct move without raising the epoch, so each outermost scope raises it to
    // drop rects cached in an earlier scope. Nested scopes leave it alone and share the caches.
    if (gFreshScopes++ == 0) {
        ++gEpoch;
    }
}

RectTransform::FreshLayoutScope::~FreshLayoutScope() {
    --gFreshScopes;
}

std::uint64_t RectTransform::ChangeCount() {
    return gEpoch;
}

bool RectTransform::LayoutIsFresh() {
    return gFreshScopes > 0;
}

RectTransform& RectTransform::Of(SceneObject& object) {
    if (RectTransform* rect = object.GetBehaviour<RectTransform>()) {
        return *rect;
    }
    return object.AddBehaviour<RectTransform>();
}

// Behaviour counts reveal additions and removals without a new search. The had flags separate a
// lookup that found nothing from one whose result has gone since, as both references read as gone.
bool RectTransform::Links::StillHolds(const SceneObject& object) const {
    if (!valid || parent != object.Parent() || ownCount != object.Behaviours().size() ||
        (parent != nullptr && parentCount != parent->Behaviours().size())) {
        return false;
    }
    // A found behaviour that is gone means the lookup must be redone.
    return ownCanvas.IsGone() == !hadOwnCanvas && parentCanvas.IsGone() == !hadParentCanvas &&
           parentRect.IsGone() == !hadParentRect && parentLayout.IsGone() == !hadParentLayout;
}

const RectTransform::Links& RectTransform::GetLinks() const {
    const SceneObject& object = Object();
    if (links_.StillHolds(object)) {
        return links_;
    }
    links_ = Links{};
    links_.valid = true;
    links_.ownCount = object.Behaviours().size();
    links_.ownCanvas = RootCanvasOn(object);
    links_.hadOwnCanvas = links_.ownCanvas.Get() != nullptr;
    if (SceneObject* parent = object.Parent()) {
        links_.parent = parent;
        links_.parentCount = parent->Behaviours().size();
        links_.parentCanvas = RootCanvasOn(*parent);
        links_.hadParentCanvas = links_.parentCanvas.Get() != nullptr;
        // ParentLocalRect prefers a canvas on the parent, so the parent's rect is looked up only
        // without one.
        if (!links_.hadParentCanvas) {
            links_.parentRect = parent->GetBehaviour<RectTransform>();
            links_.hadParentRect = links_.parentRect.Get() != nullptr;
        }
        links_.parentLayout = parent->GetBehaviour<LayoutGroup>();
        links_.hadParentLayout = links_.parentLayout.Get() != nullptr;
    }
    return links_;
}

bool RectTransform::IsCanvasRoot() const {
    return GetLinks().hadOwnCanvas;
}

ScreenRect RectTransform::ParentLocalRect() const {
    const Links& links = GetLinks();
    if (const Canvas* canvas = links.parentCanvas.Get()) {
        // Whatever lays out under the canvas needs the canvas itself in place.
        canvas->Sync();
        return canvas->LocalRect();
    }
    if (const RectTransform* rect = links.parentRect.Get()) {
        return rect->LocalRect();
    }
    // A free root (or a child of a non-UI object) lays out in the screen itself.
    return ScreenInPixels();
}

// With anchors 0 and 1 in a parent 800 wide, a size delta of -20 gives a width of 780.
glm::vec2 RectTransform::SizeIn(const ScreenRect& parent) const {
    return (anchorMax_ - anchorMin_) * SizeOf(parent) + sizeDelta_;
}

glm::vec2 RectTransform::AnchorPivotPoint(const ScreenRect& parent) const {
    const glm::vec2 size = SizeOf(parent);
    const glm::vec2 low = parent.min + anchorMin_ * size;
    const glm::vec2 high = parent.min + anchorMax_ * size;
    return low + (high - low) * pivot_;
}

void RectTransform::EnsureParentLayout() const {
    if (LayoutIsFresh()) {
        return;
    }
    if (LayoutGroup* layout = GetLinks().parentLayout.Get();
        layout != nullptr && layout->Enabled()) {
        layout->ApplyIfStale();
    }
}

void RectTransform::Adopt() const {
    const glm::vec2 local(Object().LocalPosition());
    // A local position equal to the last one written is this rect's own work; a different one was
    // set from outside and must be taken in.
    if (hasWritten_ && local == lastWritten_) {
        return;
    }
    if (!hasWritten_ && local == glm::vec2(0.0f)) {
        // A fresh object: start at its anchor, like any new rect.
        anchoredPosition_ = glm::vec2(0.0f);
        lastWritten_ = local;
        hasWritten_ = true;
        Write();
        return;
    }
    // The inverse of Write: with the anchor point at 100, a local x of 130 becomes an anchored x
    // of 30.
    anchoredPosition_ = local - AnchorPivotPoint(ParentLocalRect());
    lastWritten_ = local;
    hasWritten_ = true;
}

void RectTransform::Write() const {
    const glm::vec2 local = AnchorPivotPoint(ParentLocalRect()) + anchoredPosition_;
    SceneObject& object = Object();
    const glm::vec3 current = object.LocalPosition();
    // Only x and y belong to the rect; z is passed through, and an object already in place is not
    // touched.
    if (current.x != local.x || current.y != local.y) {
        object.SetLocalPosition({local.x, local.y, current.z});
    }
    // Without this record the next Adopt would take the rect's own write for an outside move.
    lastWritten_ = local;
    hasWritten_ = true;
}

void RectTransform::Sync() const {
    if (IsCanvasRoot()) {
        return;
    }
    // The parent's layout goes first, as it may set this rect's properties. Adopt must precede
    // Write, which would otherwise pull a directly moved object back to its old anchored position.
    EnsureParentLayout();
    Adopt();
    Write();
}

void RectTransform::SyncSubtree() const {
    Sync();
    // The group on this object places its children before each is synced below, so they settle on
    // their new values.
    if (LayoutGroup* layout = Object().GetBehaviour<LayoutGroup>();
        layout != nullptr && layout->Enabled() && !LayoutIsFresh()) {
        layout->Apply();
    }
    for (const SceneObject* child : Object().Children()) {
        if (const RectTransform* rect = child->GetBehaviour<RectTransform>()) {
            rect->SyncSubtree();
        }
    }
}

void RectTransform::SyncChain() const {
    std::vector<const SceneObject*> chain;
    for (const SceneObject* o = &Object(); o != nullptr; o = o->Parent()) {
        chain.push_back(o);
    }
    // The chain was gathered upward and is walked in reverse, because each object's place depends
    // on its parent's rect.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (const Canvas* canvas = RootCanvasOn(**it)) {
            canvas->Sync();
        } else if (const RectTransform* rect = (*it)->GetBehaviour<RectTransform>()) {
            rect->Sync();
        }
    }
}

void RectTransform::Changed(bool childrenToo) {
    // Raised before the children are visited, so that inside a fresh scope they do not lay out
    // against this rect's cached old size.
    ++gEpoch;
    Write();
    // A move alone keeps the size and the local rect, and children are placed relative to this
    // object's origin, so they follow without being rewritten.
    if (!childrenToo) {
        return;
    }
    if (LayoutGroup* layout = Object().GetBehaviour<LayoutGroup>();
        layout != nullptr && layout->Enabled()) {
        layout->Apply();
    }
    for (const SceneObject* child : Object().Children()) {
        if (const RectTransform* rect = child->GetBehaviour<RectTransform>()) {
            rect->SyncSubtree();
        }
    }
}

glm::vec2 RectTransform::AnchoredPosition() const {
    // Sync never places a canvas root from its anchors, so its local position is not read back as
    // an anchored one.
    if (!IsCanvasRoot()) {
        Adopt();
    }
    return anchoredPosition_;
}

glm::vec2 RectTransform::OffsetMin() const {
    return AnchoredPosition() - sizeDelta_ * pivot_;
}

glm::vec2 RectTransform::OffsetMax() const {
    return AnchoredPosition() + sizeDelta_ * (glm::vec2(1.0f) - pivot_);
}

void RectTransform::SetAnchorMin(glm::vec2 value) {
    SetAnchors(value, anchorMax_);
}

void RectTransform::SetAnchorMax(glm::vec2 value) {
    SetAnchors(anchorMin_, value);
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    // A pending outside move has to be measured against the old anchors; once they change, the
    // same local position would give a different anchored value.
    Adopt();
    if (min == anchorMin_ && max == anchorMax_) {
        return;
    }
    anchorMin_ = min;
    anchorMax_ = max;
    Changed(true);
}

void RectTransform::SetPivot(glm::vec2 value) {
    Adopt();
    if (value == pivot_) {
        return;
    }
    pivot_ = value;
    Changed(true);
}

void RectTransform::SetAnchoredPosition(glm::vec2 value) {
    Adopt();
    if (value == anchoredPosition_) {
        return;
    }
    anchoredPosition_ = value;
    Changed(false);
}

void RectTransform::SetSizeDelta(glm::vec2 value) {
    Adopt();
    if (value == sizeDelta_) {
        return;
    }
    sizeDelta_ = value;
    Changed(true);
}

void RectTransform::SetOffsetMin(glm::vec2 value) {
    Adopt();
    const glm::vec2 shift = value - (anchoredPosition_ - sizeDelta_ * pivot_);
    if (shift == glm::vec2(0.0f)) {
        return;
    }
    // Moves the low edges and keeps the high ones. With size delta 100, pivot 0.5 and anchored
    // position 0, raising the low offset from -50 to -30 gives size delta 80 and anchored position
    // 10, so the high offset stays 10 + 40 = 50.
    sizeDelta_ -= shift;
    anchoredPosition_ += shift * (glm::vec2(1.0f) - pivot_);
    Changed(true);
}

void RectTransform::SetOffsetMax(glm::vec2 value) {
    Adopt();
    const glm::vec2 shift = value - (anchoredPosition_ + sizeDelta_ * (glm::vec2(1.0f) - pivot_));
    if (shift == glm::vec2(0.0f)) {
        return;
    }
    sizeDelta_ += shift;
    // The mirror of SetOffsetMin: the pivot moves by its own share of the shift, which leaves the
    // low offset unchanged.
    anchoredPosition_ += shift * pivot_;
    Changed(true);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Adopt();
    const int i = axis == Axis::Horizontal ? 0 : 1;
    const glm::vec2 parentSize = SizeOf(ParentLocalRect());
    // The anchors already supply part of the size: a width of 200 with anchors 0 and 1 in a parent
    // 800 wide needs a size delta of -600.
    const float delta = size - parentSize[i] * (anchorMax_[i] - anchorMin_[i]);
    if (delta == sizeDelta_[i]) {
        return;
    }
    sizeDelta_[i] = delta;
    Changed(true);
}

void RectTransform::Stretch() {
    Adopt();
    anchorMin_ = glm::vec2(0.0f);
    anchorMax_ = glm::vec2(1.0f);
    // Both offsets zero: no size delta, and the pivot sits at the parent's pivot place.
    sizeDelta_ = glm::vec2(0.0f);
    anchoredPosition_ = glm::vec2(0.0f);
    Changed(true);
}

ScreenRect RectTransform::LocalRect() const {
    if (const Canvas* canvas = GetLinks().ownCanvas.Get()) {
        return canvas->LocalRect();
    }
    const bool fresh = LayoutIsFresh();
    // The cache is used only inside a scope, since outside one the parent or its layout may need
    // work before the size is right.
    if (fresh && cachedEpoch_ == gEpoch) {
        return cachedLocal_;
    }
    EnsureParentLayout();
    const glm::vec2 size = SizeIn(ParentLocalRect());
    // The pivot is the origin: a size of 200 by 100 with pivot (0.5, 0) runs from (-100, 0) to
    // (100, 100).
    const ScreenRect local{-pivot_ * size, (glm::vec2(1.0f) - pivot_) * size};
    if (fresh) {
        cachedLocal_ = local;
        cachedEpoch_ = gEpoch;
    }
    return local;
}

ScreenRect RectTransform::Rect() const {
    // Under a fresh scope the frame's pass has already placed everything.
    const bool fresh = LayoutIsFresh();
    if (fresh && rectEpoch_ == gEpoch) {
        return cachedRect_;
    }
    if (!fresh) {
        // The world matrix below builds on the ancestors' local positions, so they must be in
        // place first.
        SyncChain();
    }
    const ScreenRect local = LocalRect();
    const glm::mat4 world = Object().WorldMatrix();
    const glm::vec4 a = world * glm::vec4(local.min, 0.0f, 1.0f);
    const glm::vec4 b = world * glm::vec4(local.max, 0.0f, 1.0f);
    // A negative scale swaps the transformed corners, so min and max are sorted out again.
    const ScreenRect rect{{std::min(a.x, b.x), std::min(a.y, b.y)},
                          {std::max(a.x, b.x), std::max(a.y, b.y)}};
    if (fresh) {
        cachedRect_ = rect;
        rectEpoch_ = gEpoch;
    }
    return rect;
}

}  // namespace engine
