#include "engine/render/DirectionalLight.h"

#include "engine/scene/SceneObject.h"

namespace engine {

glm::vec3 DirectionalLight::Direction() const {
    return Object().Forward();
}

}  // namespace engine
