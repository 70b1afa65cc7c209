/*
 * Lays a world's floor, trail and four banks under the given root, taking the colours from the
 * struct and the sizes from the constants here.
 */
#include "content/areas/WorldGround.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "content/kits/PropKit.h"
#include "content/look/Look.h"
#include "engine/render/MeshRenderer.h"

namespace content {

namespace {

// Ground runs on this far behind the back bank.
constexpr float kGroundApron = 6.0f;
constexpr float kGroundBankHeight = 1.0f;
constexpr float kGroundBankDepth = 1.4f;

}  // namespace

void WorldGround::Lay(PropKit& props, engine::SceneObject& root) const {
    using glm::vec3;
    // The slab is 36 wide and 42 deep. Moved back by 3, it spans z = -24 to 18, so the whole apron
    // lies behind the back edge.
    props.Ground(root, name, vec3(kHalfSize * 2.0f, 1.0f, kHalfSize * 2.0f + kGroundApron), ground,
                 vec3(0.0f, 0.0f, -kGroundApron * 0.5f));
    props.Strip(root, "Trail", vec3(0.0f, 0.0f, -4.0f), glm::vec2(2.4f, 18.0f), 0.0f, trail);
    // 18 - 0.7 = 17.3 puts each bank's outer face on the field's edge.
    const float edge = kHalfSize - kGroundBankDepth * 0.5f;
    const float length = kHalfSize * 2.0f;
    const auto bank = FlatMaterial("Bank", banks);
    for (const float side : {-1.0f, 1.0f}) {
        for (engine::SceneObject* wall :
             {&props.Hedge(root, vec3(0.0f, 0.0f, edge * side),
                           vec3(length, kGroundBankHeight, kGroundBankDepth)),
              &props.Hedge(root, vec3(edge * side, 0.0f, 0.0f),
                           vec3(kGroundBankDepth, kGroundBankHeight, length))}) {
            // Hedge must return an object with its own MeshRenderer, as the result is used
            // unchecked.
            wall->GetBehaviour<engine::MeshRenderer>()->SetSharedMaterial(bank);
        }
    }
}

}  // namespace content
