/*
 * Drives a hand through one endless tween sequence built from view positions read once, when
 * pointing starts, while a separate ring hops ahead of it. Point can be called again: it drops the
 * old sequence before building the next. The ring leaves the hand's hierarchy, so hiding and
 * destroying have to treat the two objects one by one.
 */
#include "tutorial/Pointer.h"

#include <algorithm>

#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "pets/PetSelectable.h"

namespace Zipwell::Scripts {

namespace {

// The order views are visited in, back to the first: 0, 1, 2, 1 for three (or more: the first
// three are walked), 0, 1 for two, 0 for one.
std::vector<std::size_t> Walk(std::size_t views) {
    switch (std::min<std::size_t>(views, 3)) {
        case 0:
            return {};
        case 1:
            return {0};
        case 2:
            return {0, 1};
        default:
            return {0, 1, 2, 1};
    }
}

}  // namespace

void Pointer::Point(const std::vector<PetSelectable*>& target, glm::vec3 offset,
                    glm::vec3 direction) {
    selectables.assign(target.begin(), target.end());
    sequence.Kill();
    if (ring != nullptr) {
        ring->SetParent(nullptr, /*keepWorldPose=*/true);
    }
    std::vector<glm::vec3> positions;
    for (PetSelectable* view : target) {
        positions.push_back(view != nullptr ? view->Object().Position() : glm::vec3(0.0f));
    }
    const std::vector<std::size_t> walk = Walk(positions.size());
    if (walk.empty()) {
        SetActive(false);
        return;
    }

    Object().SetPosition(positions[0] + offset);
    RingTo(0);
    const float tap = animationSpeed;
    const float move = animationSpeed * 0.5f;
    sequence = engine::Tweens::Sequence();
    for (std::size_t step = 0; step < walk.size(); ++step) {
        const glm::vec3 at = positions[walk[step]] + offset;
        if (step > 0) {
            sequence.Append(engine::Tweens::Move(Object(), at, move));
        }
        // Two yoyo loops make one tap: out along direction and back to the hover point, 2 *
        // animationSpeed seconds in total.
        sequence.Append(engine::Tweens::Move(Object(), at + direction, tap)
                            .SetLoops(2, engine::LoopType::Yoyo));
        // For three views the walk has four steps, so the ring goes to 1, 2, 1 and, by the modulo,
        // back to 0.
        const std::size_t next = walk[(step + 1) % walk.size()];
        sequence.AppendCallback([this, next] { RingTo(next); });
    }
    // Returns to the first hover point so that the loop restarts without a jump.
    sequence.Append(engine::Tweens::Move(Object(), positions[0] + offset, move));
    sequence.SetLoops(-1);
}

void Pointer::RingTo(std::size_t view) {
    if (ring == nullptr || view >= selectables.size()) {
        return;
    }
    if (const PetSelectable* selectable = selectables[view].Get()) {
        ring->SetPosition(selectable->Object().Position());
    }
}

void Pointer::SetActive(bool active) {
    if (ring != nullptr) {
        ring->SetActive(active);
    }
    Object().SetActive(active);
}

void Pointer::DestroyPointer() {
    sequence.Kill();
    if (ring != nullptr) {
        GetWorld().Destroy(*ring);
        ring = nullptr;
    }
    GetWorld().Destroy(Object());
}

void Pointer::OnDestroyed() {
    // The sequence's callbacks hold a raw this, so it must not outlive the hand.
    sequence.Kill();
}

}  // namespace Zipwell::Scripts
