/*
 * Replays a rise and fade from a remembered starting pose on each activation.
 */
#include "core/look/RisingLabel.h"

#include <glm/vec3.hpp>

#include "engine/base/MathUtil.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace look {

void RisingLabel::OnEnable() {
    engine::SceneObject& object = label->Object();
    // Captured on the first activation only: later ones find the label raised and faded by its
    // last run, and would start from there.
    if (!hasBase) {
        baseHeight = object.LocalPosition().y;
        baseColor = label->GetColor();
        hasBase = true;
    }
    age = 0.0f;
    glm::vec3 local = object.LocalPosition();
    local.y = baseHeight;
    object.SetLocalPosition(local);
    label->SetColor(baseColor);
    if (text) {
        label->SetText(text());
    }
}

void RisingLabel::OnFrame() {
    age += engine::Time::DeltaTime();
    engine::SceneObject& object = label->Object();
    glm::vec3 local = object.LocalPosition();
    local.y = baseHeight + riseSpeed * age;
    object.SetLocalPosition(local);
    engine::Color color = baseColor;
    // Halfway through lifeTime the alpha is half the base; past it the clamp holds it at zero.
    color.a = baseColor.a * (1.0f - engine::Clamp01(age / lifeTime));
    label->SetColor(color);
}

}  // namespace look
