#include "core/camera/OccluderFade.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

#include "core/camera/SimpleFollowCamera.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace {

// The distance from a point to the segment a-b.
float DistanceToSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 ab = b - a;
    const float lengthSquared = glm::dot(ab, ab);
    const float t =
        lengthSquared > 0.0f ? std::clamp(glm::dot(p - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return glm::distance(p, a + ab * t);
}

// Whether the segment a-b (in the box's space) passes through the box grown by `grow`.
bool SegmentHitsBox(const glm::vec3& a, const glm::vec3& b, const engine::MeshBounds& box,
                    const glm::vec3& grow) {
    const glm::vec3 d = b - a;
    float enter = 0.0f;
    float exit = 1.0f;
    for (int axis = 0; axis < 3; ++axis) {
        const float low = box.min[axis] - grow[axis];
        const float high = box.max[axis] + grow[axis];
        if (std::abs(d[axis]) < 1e-6f) {
            if (a[axis] < low || a[axis] > high) {
                return false;
            }
            continue;
        }
        float t0 = (low - a[axis]) / d[axis];
        float t1 = (high - a[axis]) / d[axis];
        if (t0 > t1) {
            std::swap(t0, t1);
        }
        enter = std::max(enter, t0);
        exit = std::min(exit, t1);
        if (enter > exit) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool OccluderFade::Blocks(const engine::MeshRenderer& renderer, const glm::vec3& eye,
                          const glm::vec3& low, const glm::vec3& high) const {
    if (!renderer.Visible() || !renderer.HasMesh()) {
        return false;
    }
    const engine::MeshBounds bounds = renderer.GetMesh()->Bounds();
    const glm::mat4 model = renderer.Object().WorldMatrix();
    const glm::vec3 scale(glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                          glm::length(glm::vec3(model[2])));
    const float radius = glm::length(bounds.Extents() * scale);
    if (radius < kMinRadius) {
        return false;
    }
    // A cheap sphere test first: most renderers are nowhere near the line.
    const glm::vec3 centre(model * glm::vec4(bounds.Center(), 1.0f));
    if (DistanceToSegment(centre, eye, low) > radius + kMargin &&
        DistanceToSegment(centre, eye, high) > radius + kMargin) {
        return false;
    }
    const glm::mat4 toLocal = glm::inverse(model);
    const glm::vec3 localEye(toLocal * glm::vec4(eye, 1.0f));
    const glm::vec3 grow = kMargin / glm::max(scale, glm::vec3(1e-4f));
    return SegmentHitsBox(localEye, glm::vec3(toLocal * glm::vec4(low, 1.0f)), bounds, grow) ||
           SegmentHitsBox(localEye, glm::vec3(toLocal * glm::vec4(high, 1.0f)), bounds, grow);
}

bool OccluderFade::IsInTheWay(const engine::MeshRenderer& renderer) const {
    for (const Faded& entry : faded) {
        if (entry.renderer.Get() == &renderer) {
            return entry.inTheWay;
        }
    }
    return false;
}

OccluderFade::Faded& OccluderFade::Track(engine::MeshRenderer& renderer) {
    for (Faded& entry : faded) {
        if (entry.renderer.Get() == &renderer) {
            return entry;
        }
    }
    faded.push_back(Faded{engine::ObjectRef<engine::MeshRenderer>(renderer), false});
    return faded.back();
}

void OccluderFade::AfterFrame() {
    for (Faded& entry : faded) {
        entry.inTheWay = false;
    }
    const engine::SceneObject* target = follow->Target();
    if (target != nullptr && camera->IsActiveAndEnabled()) {
        const glm::vec3 eye = camera->Object().Position();
        const glm::vec3 feet = target->Position();
        const glm::vec3 low = feet + glm::vec3(0.0f, kTargetLow, 0.0f);
        const glm::vec3 high = feet + glm::vec3(0.0f, kTargetHigh, 0.0f);
        for (engine::MeshRenderer* renderer : GetWorld().Live<engine::MeshRenderer>().Items()) {
            const engine::SceneObject& object = renderer->Object();
            if (&object == target || object.IsDescendantOf(*target)) {
                continue;
            }
            if (Blocks(*renderer, eye, low, high)) {
                Track(*renderer).inTheWay = true;
            }
        }
    }
    const float step = kFadeSpeed * engine::Time::DeltaTime();
    for (Faded& entry : faded) {
        if (engine::MeshRenderer* renderer = entry.renderer.Get()) {
            const float goal = entry.inTheWay ? kFadedOpacity : 1.0f;
            const float opacity = renderer->Opacity();
            renderer->SetOpacity(opacity < goal ? std::min(goal, opacity + step)
                                                : std::max(goal, opacity - step));
        }
    }
    std::erase_if(faded, [](const Faded& entry) {
        return !entry.renderer || (!entry.inTheWay && entry.renderer->Opacity() >= 1.0f);
    });
}

void OccluderFade::OnDisable() {
    for (const Faded& entry : faded) {
        if (engine::MeshRenderer* renderer = entry.renderer.Get()) {
            renderer->SetOpacity(1.0f);
        }
    }
    faded.clear();
}
