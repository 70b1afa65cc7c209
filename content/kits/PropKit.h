#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"

namespace content {

// The scenery catalogue: low-poly props baked once per scene build into shared meshes (one
// renderer per prop, a sub-mesh per colour), so a park full of trees costs a few draw calls.
// Props that stand in the way get a solid box the runner bumps into; flat decoration gets none.
class PropKit {
public:
    PropKit();

    // --- every area ---
    // A slab whose top is at `centre`; `checker` gives the lawn its mown squares.
    engine::SceneObject& Ground(engine::SceneObject& parent, const char* name, glm::vec3 size,
                                const engine::Color& color, glm::vec3 centre = glm::vec3(0.0f),
                                bool checker = false);
    // A flat strip laid on the ground (paths, shore), no collider.
    engine::SceneObject& Strip(engine::SceneObject& parent, const char* name, glm::vec3 centre,
                               glm::vec2 size, float yaw, const engine::Color& color);
    // An invisible wall: keeps the runner on its island.
    engine::SceneObject& Wall(engine::SceneObject& parent, glm::vec3 centre, glm::vec3 size);
    engine::SceneObject& Rock(engine::SceneObject& parent, glm::vec3 at, float scale, float yaw);
    engine::SceneObject& Label(engine::SceneObject& parent, const char* text, glm::vec3 at,
                               float size, const engine::Color& color, bool floating = true);

    // --- the lobby park ---
    engine::SceneObject& Tree(engine::SceneObject& parent, glm::vec3 at, float scale, float yaw);
    engine::SceneObject& Hedge(engine::SceneObject& parent, glm::vec3 centre, glm::vec3 size);
    engine::SceneObject& Flowers(engine::SceneObject& parent, glm::vec3 at, float yaw);
    // A lamp post whose head is a renderer of its own, so a material zone can switch it on.
    engine::MeshRenderer& LampPost(engine::SceneObject& parent, glm::vec3 at);
    std::shared_ptr<engine::Material> LampOff() const { return lampOff; }
    std::shared_ptr<engine::Material> LampOn() const { return lampOn; }

    // --- the beach ---
    engine::SceneObject& Palm(engine::SceneObject& parent, glm::vec3 at, float scale, float yaw);
    engine::SceneObject& Umbrella(engine::SceneObject& parent, glm::vec3 at, float yaw);
    engine::SceneObject& Sandcastle(engine::SceneObject& parent, glm::vec3 at, float yaw);
    engine::SceneObject& Towel(engine::SceneObject& parent, glm::vec3 at, float yaw,
                               const engine::Color& color);

    // --- the snowfield ---
    engine::SceneObject& Pine(engine::SceneObject& parent, glm::vec3 at, float scale, float yaw);
    engine::SceneObject& Snowman(engine::SceneObject& parent, glm::vec3 at, float yaw);

private:
    engine::SceneObject& Prop(engine::SceneObject& parent, const char* name, glm::vec3 at,
                              float scale, float yaw, const std::shared_ptr<engine::Mesh>& mesh,
                              std::vector<std::shared_ptr<engine::Material>> materials);
    static void Block(engine::SceneObject& prop, glm::vec3 size, glm::vec3 centre);

    std::shared_ptr<engine::Mesh> cube;
    std::shared_ptr<engine::Mesh> treeMesh;
    std::shared_ptr<engine::Mesh> rockMesh;
    std::shared_ptr<engine::Mesh> flowersMesh;
    std::shared_ptr<engine::Mesh> lampPostMesh;
    std::shared_ptr<engine::Mesh> lampHeadMesh;
    std::shared_ptr<engine::Mesh> palmMesh;
    std::shared_ptr<engine::Mesh> umbrellaMesh;
    std::shared_ptr<engine::Mesh> castleMesh;
    std::shared_ptr<engine::Mesh> pineMesh;
    std::shared_ptr<engine::Mesh> snowmanMesh;

    std::shared_ptr<engine::Material> trunk;
    std::shared_ptr<engine::Material> leaf;
    std::shared_ptr<engine::Material> hedge;
    std::shared_ptr<engine::Material> rock;
    std::shared_ptr<engine::Material> stone;
    std::shared_ptr<engine::Material> flowerPink;
    std::shared_ptr<engine::Material> flowerYellow;
    std::shared_ptr<engine::Material> lampOff;
    std::shared_ptr<engine::Material> lampOn;
    std::shared_ptr<engine::Material> palmTrunk;
    std::shared_ptr<engine::Material> palmLeaf;
    std::shared_ptr<engine::Material> coconut;
    std::shared_ptr<engine::Material> umbrella;
    std::shared_ptr<engine::Material> castle;
    std::shared_ptr<engine::Material> pine;
    std::shared_ptr<engine::Material> snow;
    std::shared_ptr<engine::Material> coal;
    std::shared_ptr<engine::Material> carrot;
    std::shared_ptr<engine::Material> scarf;
};

}  // namespace content
