#pragma once

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

// One renderer of a material zone and the two materials it swaps between.
class ChangeShaderData {
public:
    engine::MeshRenderer* renderer = nullptr;
    std::shared_ptr<engine::Material> normalMaterial;
    std::shared_ptr<engine::Material> toMaterial;

    // The material shown while no player is inside.
    void ToNormal() const;
    // The material shown while a player is inside.
    void ChangeMaterial() const;
};
