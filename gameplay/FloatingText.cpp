/*
 * Adds a small sine step to the local height each frame.
 */
#include "gameplay/FloatingText.h"

#include <cmath>

#include <glm/vec3.hpp>

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

void FloatingText::OnFirstFrame() {
    // Scaled once, so later changes to amplitude have no effect; 0.25 gives steps of at most
    // 0.0025.
    realAmplitude = amplitude / 100.0f;
}

void FloatingText::OnFrame() {
    const float swing = static_cast<float>(std::sin(engine::Time::Now() * speed)) * realAmplitude;
    Object().SetLocalPosition(Object().LocalPosition() + glm::vec3(0.0f, 1.0f, 0.0f) * swing);
}
