#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/pets/PetLook.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {
class SceneObject;
}

namespace content {

// A kind's low-poly figure, baked once per scene build into one mesh with a sub-mesh per colour
// (body, belly, accent, eye whites, pupils, gold) and shared by every logic instance, view and
// shop figure of the kind. In the figure's space the feet stand at y = 0 and the face looks
// along +z; the look's size scales it.
class PetFigure {
public:
    PetFigure(const std::string& kind, const PetLook& look);

    // Adds the figure under parent as a child named "Model" and returns it.
    engine::SceneObject& Build(engine::SceneObject& parent) const;

    // Height of the top of the head (crowns sit there), before the look's size.
    float HeadTop() const { return headTop; }
    float Size() const { return size; }

private:
    std::shared_ptr<engine::Mesh> mesh;
    std::vector<std::shared_ptr<engine::Material>> materials;
    float headTop = 1.0f;
    float size = 1.0f;
};

}  // namespace content
