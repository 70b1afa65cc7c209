#include "content/gameplay/PunchOnCoinGain.h"

#include <glm/vec3.hpp>

#include "engine/base/Callback.h"
#include "engine/tween/Tweens.h"
#include "gameplay/GameplayEvents.h"

namespace content {

void PunchOnCoinGain::OnCreate() {
    if (auto* hub = Zipwell::Scripts::GameplayEvents::ForJoining("PunchOnCoinGain")) {
        hub->OnCoinCollected.Add(engine::Bind(this, &PunchOnCoinGain::OnCoinCollected));
    }
}

void PunchOnCoinGain::OnCoinCollected(int /*amount*/) {
    // A punch ends where it began; one started mid-wobble would end there, so the label would
    // creep. Finish the last one first.
    engine::Tweens::Kill(punch, /*complete=*/true);
    punch = engine::Tweens::Punch(Object(), glm::vec3(strength), duration, 6, 0.6f);
}

}  // namespace content
