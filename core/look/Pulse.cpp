/*
 * Derives the scale from the clock and the stored base, so no error builds up between frames.
 */
#include "core/look/Pulse.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace look {

void Pulse::OnCreate() {
    baseScale = Object().LocalScale().x;
}

void Pulse::OnFrame() {
    const double turn = engine::Time::Now() * glm::two_pi<double>() / period;
    // The sine is shifted to 0..2 and halved: amount 0.06 gives 1 to 1.06 times the base.
    Object().SetLocalScale(baseScale *
                           (1.0f + amount * 0.5f * (1.0f + static_cast<float>(std::sin(turn)))));
}

}  // namespace look
