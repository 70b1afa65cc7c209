#pragma once

#include "engine/scene/ObjectRef.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiElement.h"

namespace engine {

class RectTransform;

// A vertical scrolling viewport: its own rectangle shows part of a content rect (a
// descendant), which drags move up and down within range, and nothing below it is
// drawn or hit outside the viewport (when clipping). The behaviour's enabled flag
// turns scrolling on and off; clipping stays as set. Offsets are in screen pixels.
class ScrollView : public UiElement,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    RectTransform* Content() const { return content_.Get(); }
    void SetContent(RectTransform* content) { content_ = content; }
    bool Clip() const { return clip_; }
    void SetClip(bool clip) { clip_ = clip; }

    // How far the content's top is above the viewport's top (0: at the top).
    float ScrollOffset() const;
    // Clamped into 0..MaxScroll().
    void SetScrollOffset(float pixels);
    // How far the content can scroll: its height beyond the viewport's, or 0.
    float MaxScroll() const;
    bool IsDragging() const { return dragging_; }

    void OnBeginDrag(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    void OnEndDrag(const PointerEventData& event) override;
    bool IsHitTarget() const override { return true; }
    bool ClipsChildren() const override { return clip_; }

private:
    ObjectRef<RectTransform> content_;
    bool clip_ = true;
    bool dragging_ = false;
};

}  // namespace engine
