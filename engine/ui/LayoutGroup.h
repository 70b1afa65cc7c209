#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace engine {

class RectTransform;

struct Padding {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

// Base of the behaviours that place their object's children. The children's rects
// are set from the layout whenever one of them is read and once per frame, so they
// are right on the first frame and under hidden parents. Children whose own object is
// inactive take no place.
class LayoutGroup : public Behaviour {
public:
    const Padding& GetPadding() const { return padding_; }
    void SetPadding(const Padding& padding);
    // Places the children now (re-entry safe).
    void Apply();
    // The same, unless neither the children nor any rect changed since the last time.
    void ApplyIfStale();

protected:
    virtual void LayoutChildren(const std::vector<RectTransform*>& children) = 0;
    // Re-places the children after a setting changed.
    void SettingsChanged() { Apply(); }

    Padding padding_;

private:
    std::vector<RectTransform*> LayoutChildrenNow() const;

    bool applying_ = false;
    std::vector<RectTransform*> lastChildren_;
    std::uint64_t lastChangeCount_ = 0;
};

}  // namespace engine
