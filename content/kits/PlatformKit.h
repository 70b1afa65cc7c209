#pragma once

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"

class ChangeMaterialOnPlayerEnter;

namespace Zipwell::Scripts {
class LevelUpBuilding;
}

namespace content {

// The pads the runner steps onto: the level-up platform (green checker top, greyed out until a
// level-up is ready, with a bobbing "READY!" hint) and the light pad, a material zone whose
// tiles and lamps light up while the runner stands on it. Both are flat enough to walk onto;
// their trigger volumes sit on top.
class PlatformKit {
public:
    PlatformKit();

    Zipwell::Scripts::LevelUpBuilding& LevelUpPlatform(engine::SceneObject& parent, glm::vec3 at);
    // The pad's tiles swap to the lit material, and so does every lamp given.
    ChangeMaterialOnPlayerEnter& LightPad(engine::SceneObject& parent, glm::vec3 at,
                                          const std::vector<engine::MeshRenderer*>& lamps,
                                          std::shared_ptr<engine::Material> lampOff,
                                          std::shared_ptr<engine::Material> lampOn);

    static constexpr float kLevelUpRadius = 1.9f;
    static constexpr float kPadSize = 3.3f;

private:
    std::shared_ptr<engine::Mesh> platformMesh;
    std::shared_ptr<engine::Mesh> arrowMesh;
    std::shared_ptr<engine::Mesh> tileMesh;
    std::shared_ptr<engine::Material> base;
    std::shared_ptr<engine::Material> top;
    std::shared_ptr<engine::Material> arrow;
    std::shared_ptr<engine::Material> tileIdle;
    std::shared_ptr<engine::Material> tileLit;
};

}  // namespace content
