#pragma once

#include <string>

#include "debugmenu/items/EasyDebugBase.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

// A heading row whose height grows by the spacing it is given.
class DebugDivider : public EasyDebugBase {
public:
    // Set on the template.
    engine::Text* valueLabel = nullptr;
    engine::RectTransform* dividerRT = nullptr;
    // The row's height without extra spacing.
    float defaultHeight = 0.0f;

    void Init(const std::string& description, float spacing);
    DebugDivider& SetItemDescription(const std::string& description);
    // Height = defaultHeight + spacing; the width stays.
    DebugDivider& SetSpacing(float newSpacing);

protected:
    void ShowDescription(const std::string& description) override;
};
