/*
 * Each frame the pass clears the flags, scans the sight line, marks the blockers in one shared
 * list, steps every listed renderer toward its goal opacity and then drops the finished entries.
 * The list carries a renderer through its fade back after it has stopped blocking, so marking
 * comes before stepping and dropping comes last. Disabling the component restores the listed
 * renderers at once.
 */
#include "core/camera/OccluderFade.h"

#include <algorithm>

#include "core/camera/SimpleFollowCamera.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

bool OccluderFade::IsInTheWay(const engine::MeshRenderer& renderer) const {
    for (const Faded& entry : faded) {
        if (entry.renderer.Get() == &renderer) {
            return entry.inTheWay;
        }
    }
    return false;
}

// The reference points into the vector, so it holds only until the next new entry is added.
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
    // With no target or an inactive camera nothing gets marked, so whatever was faded comes back.
    if (target != nullptr && camera->IsActiveAndEnabled()) {
        const glm::vec3 feet = target->Position();
        const BlockerScan::Sight sight{camera->Object().Position(),
                                       feet + glm::vec3(0.0f, kTargetLow, 0.0f),
                                       feet + glm::vec3(0.0f, kTargetHigh, 0.0f)};
        scan.Scan(GetWorld().Live<engine::MeshRenderer>().Items(), sight, target, blocking);
        for (engine::MeshRenderer* renderer : blocking) {
            Track(*renderer).inTheWay = true;
        }
    }
    const float step = kFadeSpeed * engine::Time::DeltaTime();
    for (Faded& entry : faded) {
        if (engine::MeshRenderer* renderer = entry.renderer.Get()) {
            const float goal = entry.inTheWay ? kFadedOpacity : 1.0f;
            const float opacity = renderer->Opacity();
            // The clamp stops at the goal: with a step of 0.1, opacity 0.3 heading for 0.25 lands
            // on 0.25, not 0.2.
            renderer->SetOpacity(opacity < goal ? std::min(goal, opacity + step)
                                                : std::max(goal, opacity - step));
        }
    }
    // Comparing with 1.0 works because the clamp yields the goal itself. Entries whose renderer is
    // gone leave here too.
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
