#pragma once

#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/base/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/SceneObject.h"

namespace content {

// The props of the later worlds, baked once per scene build like the park's (PropKit). Most
// take their colours from the caller, so one mesh dresses several worlds: a crystal glows
// cyan in the caves, a gumdrop is pink in the candy land. Props that stand in the way get a
// solid box; flat or low decoration gets none.
class WorldPropKit {
public:
    WorldPropKit();

    // A toadstool: a pale stem under a spotted cap.
    engine::SceneObject& Mushroom(engine::SceneObject& parent, glm::vec3 at, float scale,
                                  const engine::Color& cap);
    // A tree whose crown takes the given colour (autumn leaves, jungle green).
    engine::SceneObject& LeafTree(engine::SceneObject& parent, glm::vec3 at, float scale, float yaw,
                                  const engine::Color& crown);
    // A low round bush of three balls.
    engine::SceneObject& Bush(engine::SceneObject& parent, glm::vec3 at, float scale,
                              const engine::Color& color);
    // A saguaro: a tall trunk with two raised arms.
    engine::SceneObject& Cactus(engine::SceneObject& parent, glm::vec3 at, float scale, float yaw);
    // A low, wide mound of sand or snow: decoration, no collider.
    engine::SceneObject& Mound(engine::SceneObject& parent, glm::vec3 at, glm::vec2 size,
                               const engine::Color& color);
    // A flat-topped rock tower in layers, the top layer lighter.
    engine::SceneObject& Mesa(engine::SceneObject& parent, glm::vec3 at, glm::vec3 size,
                              const engine::Color& side, const engine::Color& top);
    // A cluster of three pointed crystals that glow a little.
    engine::SceneObject& Crystal(engine::SceneObject& parent, glm::vec3 at, float scale, float yaw,
                                 const engine::Color& color);
    // A big cone with a glowing crater: the volcano at a world's far end.
    engine::SceneObject& Volcano(engine::SceneObject& parent, glm::vec3 at, float scale);
    // A glowing flat stretch of lava or light on the ground (no collider: it is only shown).
    engine::SceneObject& GlowStrip(engine::SceneObject& parent, glm::vec3 centre, glm::vec2 size,
                                   float yaw, const engine::Color& color);
    // A striped lollipop on a white stick.
    engine::SceneObject& Lollipop(engine::SceneObject& parent, glm::vec3 at, float scale, float yaw,
                                  const engine::Color& color);
    // A sugared dome.
    engine::SceneObject& Gumdrop(engine::SceneObject& parent, glm::vec3 at, float scale,
                                 const engine::Color& color);
    // A shallow ring-walled dip in the ground: decoration, no collider.
    engine::SceneObject& Crater(engine::SceneObject& parent, glm::vec3 at, float radius,
                                const engine::Color& rim, const engine::Color& floor);
    // A flag on a pole.
    engine::SceneObject& Flag(engine::SceneObject& parent, glm::vec3 at, float yaw,
                              const engine::Color& cloth);
    // A rock in the given colour.
    engine::SceneObject& Boulder(engine::SceneObject& parent, glm::vec3 at, float scale, float yaw,
                                 const engine::Color& color);

private:
    std::shared_ptr<engine::Mesh> mushroomMesh;
    std::shared_ptr<engine::Mesh> leafTreeMesh;
    std::shared_ptr<engine::Mesh> bushMesh;
    std::shared_ptr<engine::Mesh> cactusMesh;
    std::shared_ptr<engine::Mesh> moundMesh;
    std::shared_ptr<engine::Mesh> mesaMesh;
    std::shared_ptr<engine::Mesh> crystalMesh;
    std::shared_ptr<engine::Mesh> volcanoMesh;
    std::shared_ptr<engine::Mesh> lollipopMesh;
    std::shared_ptr<engine::Mesh> gumdropMesh;
    std::shared_ptr<engine::Mesh> craterMesh;
    std::shared_ptr<engine::Mesh> flagMesh;
    std::shared_ptr<engine::Mesh> boulderMesh;
    std::shared_ptr<engine::Mesh> cube;

    std::shared_ptr<engine::Material> stem;
    std::shared_ptr<engine::Material> spots;
    std::shared_ptr<engine::Material> bark;
    std::shared_ptr<engine::Material> cactus;
    std::shared_ptr<engine::Material> ash;
    std::shared_ptr<engine::Material> lava;
    std::shared_ptr<engine::Material> stick;
    std::shared_ptr<engine::Material> pole;
};

}  // namespace content
