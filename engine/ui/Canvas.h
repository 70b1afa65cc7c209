// engine/ui: screen-space controls: rect layout, images, text, buttons, sliders, toggles,
// grid and vertical layout, scroll view, input field, colour picker, frame-time graph.
// Depends on: engine/input, engine/scene, stb (font rasterising). Draws through UiPainter,
// which the renderer implements.
// Start here (the root of a UI tree), then UiElement.h, RectTransform.h and UiEventSystem.h
// (how pointer events reach controls).

#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/Behaviour.h"
#include "engine/ui/UiPainter.h"

namespace engine {

class SceneObject;

// The root of a screen-space UI tree. The canvas places its object at the screen's
// centre and scales it so that one reference unit is ScaleFactor() pixels, where
//   ScaleFactor = min(screen width / reference width, screen height / reference height)
// (the whole reference area always fits on screen; at 720 x 1280 on a 720 x 1280
// screen it is 1). Its rect is the screen in reference units, centred on its origin,
// so a child's world position reads in pixels, origin bottom-left.
//
// Draw order: canvases with a higher sort order draw above (and are hit before) lower
// ones; equal orders keep creation order, later on top. Within a canvas, later siblings
// draw above earlier ones and children above their parent. A canvas below another
// canvas is just part of that canvas's tree.
class Canvas : public Behaviour {
public:
    static constexpr float kReferenceWidth = 720.0f;
    static constexpr float kReferenceHeight = 1280.0f;

    int SortOrder() const { return sortOrder_; }
    void SetSortOrder(int order) { sortOrder_ = order; }
    glm::vec2 ReferenceSize() const { return referenceSize_; }
    void SetReferenceSize(glm::vec2 size);
    float ScaleFactor() const;
    // The screen in reference units, centred on the canvas origin.
    ScreenRect LocalRect() const;
    // True when no ancestor carries a canvas.
    bool IsRoot() const;

    // Places the canvas object for the current screen size.
    void Sync() const;
    // Brings every rect of this canvas's visible tree up to date and applies layouts.
    void UpdateLayout() const;
    // Paints the visible tree in draw order.
    void Paint(UiPainter& painter) const;

    // Active root canvases, bottom first (draw order).
    static std::vector<Canvas*> RootCanvases();
    // UpdateLayout of every active root canvas.
    static void UpdateAllLayouts();
    // Paints every active root canvas, bottom first. The renderer calls this once per
    // frame after the 3D view.
    static void PaintAll(UiPainter& painter);

    void OnCreate() override { Sync(); }
    // Enabled canvases are kept in the world's list (World::Live); roots are picked from it.
    void OnEnable() final;
    void OnDisable() final;

private:
    int sortOrder_ = 0;
    glm::vec2 referenceSize_{kReferenceWidth, kReferenceHeight};
};

}  // namespace engine
