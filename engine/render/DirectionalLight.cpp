/*
 * Gives the object's forward axis as the light's direction and keeps the light in the world's live
 * list while enabled.
 */
#include "engine/render/DirectionalLight.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {

glm::vec3 DirectionalLight::Direction() const {
    return Object().Forward();
}

void DirectionalLight::OnEnable() {
    GetWorld().Live<DirectionalLight>().Add(*this);
}

void DirectionalLight::OnDisable() {
    GetWorld().Live<DirectionalLight>().Remove(*this);
}

}  // namespace engine
