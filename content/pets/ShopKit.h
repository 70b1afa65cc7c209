#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/Mesh.h"
#include "pets/PetDefinition.h"

class BuyArea;

namespace engine {
class SceneObject;
}

namespace Zipwell::Scripts {
class BuyPetsShop;
}

namespace content {

// A pet shop platform: a round stone base with a golden top that carries a paw (the part the
// press pushes down and greys), pedestals behind it with a figure of every kind on offer under
// a "PET SHOP" sign, and above it the fill gauge (a 3D bar that fills from the left), the
// spent-coins sign and the error text. The trigger volume sits on the platform's root with the
// shop. Walk-on height, like the level-up platform.
struct ShopPlan {
    std::string name;
    // On the ground, in the parent's frame.
    glm::vec3 at{0.0f};
    std::vector<const PetDefinition*> offer;
    // Where the row of figures is centred across, from the platform's middle: to the left
    // (negative) or the right of the space behind it, wherever the area leaves room.
    float previewShift = -1.0f;
};

struct Shop {
    engine::SceneObject* root = nullptr;
    Zipwell::Scripts::BuyPetsShop* shop = nullptr;
    BuyArea* area = nullptr;
    engine::SceneObject* gauge = nullptr;
    engine::SceneObject* gaugeFill = nullptr;
};

class ShopKit {
public:
    static constexpr float kRadius = 1.9f;
    // How far behind the platform (further from the camera) the figures stand.
    static constexpr float kPreviewRow = 2.5f;

    ShopKit();

    // Build after the gameplay root and the pet manager (the shop reads both on creation).
    Shop Build(engine::SceneObject& parent, const ShopPlan& plan) const;

private:
    std::shared_ptr<engine::Mesh> baseMesh;
    std::shared_ptr<engine::Mesh> topMesh;
    std::shared_ptr<engine::Mesh> pawMesh;
    std::shared_ptr<engine::Mesh> pedestalMesh;
    std::shared_ptr<engine::Mesh> cube;
};

}  // namespace content
