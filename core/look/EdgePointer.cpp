/*
 * Decides afresh on each pass whether the target needs an arrow, then projects it to screen pixels
 * and tests it against a free area inset from the screen's borders. For a target outside, the line
 * toward it is cut at that area's border to place the arrow, and its angle picks one of eight
 * textures. The work stays in pixels until the last step converts to canvas units.
 */
#include "core/look/EdgePointer.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace look {

void EdgePointer::AfterFrame() {
    if (arrow == nullptr) {
        return;
    }
    const bool wanted =
        camera != nullptr && canvas != nullptr && target != nullptr &&
        target->ActiveInHierarchy() && camera->IsActiveAndEnabled() &&
        glm::distance(camera->Object().Position(), target->Position()) <= maxDistance;
    if (!wanted) {
        arrow->Object().SetActive(false);
        return;
    }
    const glm::vec2 screen = engine::Screen::Size();
    const float scale = canvas->ScaleFactor();
    const glm::vec3 seen = camera->WorldToScreenPoint(target->Position());
    const glm::vec2 low(edgeInset * scale);
    const glm::vec2 high = screen - glm::vec2(edgeInset, topInset) * scale;
    const glm::vec2 at(seen.x, seen.y);
    const bool inView =
        seen.z > 0.0f && at.x >= low.x && at.y >= low.y && at.x <= high.x && at.y <= high.y;
    arrow->Object().SetActive(!inView);
    if (inView) {
        return;
    }
    // From the middle of the free area toward the target; a target behind the camera projects
    // mirrored through the middle, so its way is the opposite.
    const glm::vec2 middle = (low + high) * 0.5f;
    glm::vec2 way = at - middle;
    if (seen.z <= 0.0f) {
        way = -way;
    }
    // With no usable direction the arrow would stand in the middle pointing right, so it goes to
    // the bottom edge.
    if (glm::length(way) < 1e-3f) {
        way = glm::vec2(0.0f, -1.0f);
    }
    const glm::vec2 half = (high - low) * 0.5f;
    // The nearer border sets the stretch: half (300, 500) and way (600, 500) give min(0.5, 1), so
    // the edge lies (300, 250) from the middle.
    const float reach = std::min(std::abs(way.x) > 1e-6f ? half.x / std::abs(way.x) : 1e9f,
                                 std::abs(way.y) > 1e-6f ? half.y / std::abs(way.y) : 1e9f);
    const glm::vec2 edge = middle + way * reach;

    // Straight down is -2 eighths of a turn; adding 8 before the remainder makes it index 6.
    const float turns = std::atan2(way.y, way.x) / (glm::pi<float>() * 0.25f);
    direction = (static_cast<int>(std::lround(turns)) + 8) % 8;
    if (arrows[static_cast<std::size_t>(direction)]) {
        arrow->SetTexture(arrows[static_cast<std::size_t>(direction)]);
    }
    // The canvas's rect is the screen in reference units about its middle.
    engine::RectTransform& rect = engine::RectTransform::Of(arrow->Object());
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetAnchoredPosition((edge - screen * 0.5f) / scale);
}

}  // namespace look
