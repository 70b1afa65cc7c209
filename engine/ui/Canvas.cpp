/*
 * Lays out and paints the UI trees below the root canvases. Enabled canvases register in the
 * world's live list, from which RootCanvases picks and sorts the roots afresh at each call. Layout
 * places the canvas object first and then works down the tree; painting walks the same tree and
 * expects that layout to be done.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/input/Screen.h"
#include "engine/scene/BehaviourCast.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiElement.h"

namespace engine {

namespace {

// Works from the top down: an object's rect is synced and its layout group applied before its
// children are visited, so they work from a parent that is already settled.
void UpdateObject(const SceneObject& object) {
    if (const RectTransform* rect = object.GetBehaviour<RectTransform>()) {
        rect->Sync();
    }
    if (LayoutGroup* layout = object.GetBehaviour<LayoutGroup>();
        layout != nullptr && layout->Enabled()) {
        layout->Apply();
    }
    for (const SceneObject* child : object.Children()) {
        if (child->ActiveSelf()) {
            UpdateObject(*child);
        }
    }
}

void PaintObject(const SceneObject& object, UiPainter& painter) {
    if (!object.ActiveSelf()) {
        return;
    }
    bool clip = false;
    ScreenRect clipRect;
    for (const auto& behaviour : object.Behaviours()) {
        if (const auto* element = BehaviourCast<const UiElement>(behaviour.get())) {
            if (element->IsActiveAndEnabled()) {
                element->Paint(painter);
            }
            // The first element that clips supplies the rect. The clip is pushed only after this
            // loop, so it limits the children and not the object's own elements.
            if (element->ClipsChildren() && !clip) {
                clip = true;
                clipRect = element->PixelRect();
            }
        }
    }
    if (clip) {
        painter.PushClip(clipRect);
    }
    for (const SceneObject* child : object.Children()) {
        PaintObject(*child, painter);
    }
    if (clip) {
        painter.PopClip();
    }
}

}  // namespace

void Canvas::SetReferenceSize(glm::vec2 size) {
    // The floor of 1 on each axis keeps ScaleFactor from dividing by zero.
    referenceSize_ = glm::max(size, glm::vec2(1.0f));
}

float Canvas::ScaleFactor() const {
    const glm::vec2 screen = Screen::Size();
    // The smaller ratio wins. With the default reference, a 1440 x 1280 screen gives min(2, 1) =
    // 1, and LocalRect then spans -720..720 by -640..640, wider than the reference area.
    return std::min(screen.x / referenceSize_.x, screen.y / referenceSize_.y);
}

ScreenRect Canvas::LocalRect() const {
    const glm::vec2 half = Screen::Size() / ScaleFactor() * 0.5f;
    return {-half, half};
}

bool Canvas::IsRoot() const {
    for (const SceneObject* o = Object().Parent(); o != nullptr; o = o->Parent()) {
        if (o->GetBehaviour<Canvas>() != nullptr) {
            return false;
        }
    }
    return true;
}

void Canvas::Sync() const {
    SceneObject& object = Object();
    const glm::vec3 centre(Screen::Size() * 0.5f, 0.0f);
    // Position and scale are written only when they differ, so a call with nothing changed leaves
    // the transform alone.
    if (object.Position() != centre) {
        object.SetPosition(centre);
    }
    float scale = ScaleFactor();
    if (const SceneObject* parent = object.Parent()) {
        const float parentScale = parent->LossyScale().x;
        // Dividing out the parent's scale makes the world scale come to ScaleFactor: a factor of
        // 1.5 under a parent scaled by 2 gives a local 0.75. Only the parent's x scale is read,
        // and a zero scale skips the division.
        scale = parentScale != 0.0f ? scale / parentScale : scale;
    }
    const glm::vec3 wanted(scale, scale, 1.0f);
    if (object.LocalScale() != wanted) {
        object.SetLocalScale(wanted);
    }
}

void Canvas::UpdateLayout() const {
    const RectTransform::FreshLayoutScope fresh;
    // The canvas object must be placed before the walk, since the rects below it build on its
    // position and scale.
    Sync();
    UpdateObject(Object());
}

void Canvas::Paint(UiPainter& painter) const {
    const RectTransform::FreshLayoutScope fresh;
    PaintObject(Object(), painter);
}

std::vector<Canvas*> Canvas::RootCanvases() {
    std::vector<Canvas*> roots;
    if (!World::HasCurrent()) {
        return roots;
    }
    // Rootness is read now rather than kept: re-parenting, or a canvas added to or
    // removed from an ancestor, changes it without any hook on this canvas.
    for (Canvas* canvas : World::Current().Live<Canvas>().Items()) {
        if (!canvas->IsDestroyPending() && !canvas->Object().IsDestroyPending() &&
            canvas->IsRoot()) {
            roots.push_back(canvas);
        }
    }
    // The list is in attach order; ties keep the order the objects were made in.
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        if (a->SortOrder() != b->SortOrder()) {
            return a->SortOrder() < b->SortOrder();
        }
        return a->Object().CreationOrder() < b->Object().CreationOrder();
    });
    return roots;
}

void Canvas::UpdateAllLayouts() {
    for (const Canvas* canvas : RootCanvases()) {
        canvas->UpdateLayout();
    }
}

void Canvas::PaintAll(UiPainter& painter) {
    // One list serves both passes, and every root is laid out before the first is painted.
    // Painting in ascending sort order puts the higher canvases on top.
    const std::vector<Canvas*> roots = RootCanvases();
    for (const Canvas* canvas : roots) {
        canvas->UpdateLayout();
    }
    for (const Canvas* canvas : roots) {
        canvas->Paint(painter);
    }
}

void Canvas::OnEnable() {
    GetWorld().Live<Canvas>().Add(*this);
}

void Canvas::OnDisable() {
    GetWorld().Live<Canvas>().Remove(*this);
}

}  // namespace engine
