/*
 * Works out after each frame where the world's 3D labels fall on the screen, and dims those that
 * meet an active HUD piece or a nearer undimmed label. OnFirstFrame collects the pieces and the
 * room camera that AfterFrame relies on. AfterFrame projects the labels, sorts them by depth and
 * settles them from near to far. The faded_ map links one frame to the next: it marks which labels
 * are already dimmed and holds the alpha to give back.
 */
#include "content/hud/LabelsClearOfHud.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLabel3D.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"

namespace content {

namespace {

// The renderer draws a billboard no taller than this share of the screen's height.
constexpr float kMaxLabelScreenHeight = 0.06f;

// Strict comparisons: rectangles that merely share an edge do not overlap.
bool Overlap(const engine::ScreenRect& a, const engine::ScreenRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// Where the label's glyphs fall on the screen and how far ahead of the camera it stands; false
// when it is behind the camera or beside the screen.
bool LabelRect(const engine::Camera& camera, const engine::TextLabel3D& label,
               engine::ScreenRect& out, float& depth) {
    // Most labels stand in other worlds, behind the camera or screens away: one projection of
    // the label's origin tells, before its glyphs are looked at.
    const glm::vec2 screen = engine::Renderer::CurrentScreenSize();
    const engine::SceneObject& object = label.Object();
    const glm::vec3 origin = object.Position();
    const glm::vec3 centre = camera.WorldToScreenPoint(origin, screen);
    depth = centre.z;
    // The margin is a full screen on each side, since a label's glyphs can reach into view from an
    // origin outside it. On a 720-wide screen, origins from -720 to 1440 pass.
    if (depth <= 0.0f || centre.x < -screen.x || centre.x > 2.0f * screen.x ||
        centre.y < -screen.y || centre.y > 2.0f * screen.y) {
        return false;
    }
    const engine::TextLayoutResult& layout = label.Layout();
    if (layout.quads.empty()) {
        return false;
    }
    glm::vec2 low = layout.quads.front().p0;
    glm::vec2 high = layout.quads.front().p1;
    for (const engine::GlyphQuad& q : layout.quads) {
        // Takes both corners of the quad, so it does not matter which of p0 and p1 is the lower.
        low = glm::min(low, glm::min(q.p0, q.p1));
        high = glm::max(high, glm::max(q.p0, q.p1));
    }
    const glm::vec3 scale = object.LossyScale();
    // A billboard is measured with the camera's rotation, as its own does not decide how it faces.
    const glm::quat facing = label.Billboard() ? camera.Object().Rotation() : object.Rotation();
    bool first = true;
    // All four corners are needed because a turned label projects to a slanted shape; the result
    // is the upright box around it.
    for (const glm::vec2 corner : {low, high, glm::vec2(low.x, high.y), glm::vec2(high.x, low.y)}) {
        const glm::vec3 world =
            origin + facing * glm::vec3(corner.x * scale.x, corner.y * scale.y, 0.0f);
        const glm::vec3 at = camera.WorldToScreenPoint(world, screen);
        if (at.z <= 0.0f) {
            return false;
        }
        const glm::vec2 p(at);
        // The first corner seeds the box; starting from the caller's zeroed rectangle would
        // stretch it to the screen's origin.
        out.min = first ? p : glm::min(out.min, p);
        out.max = first ? p : glm::max(out.max, p);
        first = false;
    }
    if (label.Billboard()) {
        const float cap = kMaxLabelScreenHeight * screen.y;
        if (out.Height() > cap) {
            const glm::vec2 middle = (out.min + out.max) * 0.5f;
            // Both axes shrink alike about the middle: on a 1280-high screen the cap is 76.8, so a
            // 400 x 153.6 box becomes 200 x 76.8.
            const float shrink = cap / out.Height();
            out.min = middle + (out.min - middle) * shrink;
            out.max = middle + (out.max - middle) * shrink;
        }
    }
    // Off the screen it meets nothing there.
    return out.max.x > 0.0f && out.max.y > 0.0f && out.min.x < screen.x && out.min.y < screen.y;
}

}  // namespace

void LabelsClearOfHud::OnFirstFrame() {
    if (engine::SceneObject* room = GetWorld().FindObject("InventoryCamera", true)) {
        roomCamera_ = room->GetBehaviour<engine::Camera>();
    }
    for (const char* name : kPieces) {
        // Goes through all objects because several may share a name. This runs once, so a piece
        // created later is not noticed.
        for (engine::SceneObject* object : GetWorld().Objects()) {
            if (object->Name() != name) {
                continue;
            }
            if (const engine::RectTransform* rect = object->GetBehaviour<engine::RectTransform>()) {
                pieces_.push_back(rect);
            }
        }
    }
}

void LabelsClearOfHud::RestoreAll() {
    for (const auto& [label, alpha] : faded_) {
        // Reads the current colour and replaces just the alpha, which keeps any change made to the
        // other channels while the label was faint.
        engine::Color color = label->GetColor();
        color.a = alpha;
        label->SetColor(color);
    }
    faded_.clear();
}

void LabelsClearOfHud::AfterFrame() {
    const engine::Camera* seeing =
        roomCamera_ != nullptr && roomCamera_->IsActiveAndEnabled() ? roomCamera_ : camera;
    if (seeing == nullptr || !seeing->IsActiveAndEnabled()) {
        // With no active camera nothing can be tested, so labels must not be left faint.
        RestoreAll();
        return;
    }
    std::vector<engine::ScreenRect> shown;
    for (const engine::RectTransform* piece : pieces_) {
        if (piece->Object().ActiveInHierarchy()) {
            shown.push_back(piece->Rect());
        }
    }
    struct Seen {
        engine::TextLabel3D* label;
        engine::ScreenRect rect;
        float depth;
        bool onScreen;
    };
    std::vector<Seen> seen;
    for (engine::TextLabel3D* label : GetWorld().Live<engine::TextLabel3D>().Items()) {
        Seen entry{label, {}, 0.0f, false};
        // Labels that fail the test stay in the list, so that one dimmed earlier still reaches the
        // restoring branch below.
        entry.onScreen = LabelRect(*seeing, *label, entry.rect, entry.depth);
        seen.push_back(entry);
    }
    // Nearest first: of two labels on one another, the nearer reads and the farther gives way.
    std::stable_sort(seen.begin(), seen.end(),
                     [](const Seen& a, const Seen& b) { return a.depth < b.depth; });
    // Boxes of the labels left undimmed so far. A dimmed label is not added, so it does not dim
    // another one behind it.
    std::vector<engine::ScreenRect> whole;
    for (const Seen& entry : seen) {
        const auto meets = [&entry](const engine::ScreenRect& other) {
            return Overlap(entry.rect, other);
        };
        const bool under = entry.onScreen && (std::any_of(shown.begin(), shown.end(), meets) ||
                                              std::any_of(whole.begin(), whole.end(), meets));
        engine::TextLabel3D* label = entry.label;
        const auto found = faded_.find(label);
        engine::Color color = label->GetColor();
        // The alpha without dimming, so that a label's own fading is judged and not the effect of
        // this class. Labels at 0.01 or less are practically invisible and block nothing.
        const float alpha = found == faded_.end() ? color.a : found->second;
        if (entry.onScreen && !under && alpha > 0.01f) {
            whole.push_back(entry.rect);
        }
        // Acts only when the state changes. Dimming on each frame would multiply again and again:
        // 1, 0.3, 0.09.
        if (under && found == faded_.end()) {
            faded_.emplace(label, color.a);
            color.a *= kFadedAlpha;
            label->SetColor(color);
        } else if (!under && found != faded_.end()) {
            color.a = found->second;
            label->SetColor(color);
            faded_.erase(found);
        }
    }
}

}  // namespace content
