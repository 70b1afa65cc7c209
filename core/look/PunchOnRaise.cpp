#include "core/look/PunchOnRaise.h"

#include <glm/vec3.hpp>

#include "engine/tween/Tweens.h"

namespace look {

void PunchOnRaise::OnCreate() {
    if (join) {
        join(*this);
    }
}

void PunchOnRaise::Punch() {
    // A punch ends where it began; one started mid-wobble would end there, so the object would
    // creep. Finish the last one first.
    engine::Tweens::Kill(punch, /*complete=*/true);
    punch = engine::Tweens::Punch(Object(), glm::vec3(strength), duration, 6, 0.6f);
}

}  // namespace look
