#pragma once

#include <glm/vec2.hpp>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Behaviour.h"

namespace look {

// Slides a renderer's texture along, so a portal's stripes swirl. Writes the renderer's own
// material instance, the one the portal tints, so colour and motion never fight.
class ScrollTexture : public engine::Behaviour {
public:
    ScrollTexture(engine::MeshRenderer& renderer, int materialIndex, glm::vec2 repeatsPerSecond)
        : renderer(&renderer), materialIndex(materialIndex), speed(repeatsPerSecond) {}

    engine::MeshRenderer* renderer;
    int materialIndex;
    glm::vec2 speed;

    void OnFrame() override;

private:
    glm::vec2 offset{0.0f};
};

}  // namespace look
