#pragma once

#include "engine/base/Color.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"

namespace Zipwell::Scripts {

// The level-up platform. While the player's experience has reached the current requirement
// it shows its own colour and a hint; stepping onto it then raises the player one level,
// plays a floating level-up text and a burst, and drops the speed back to the minimum.
// Otherwise it is greyed out and does nothing. Its object carries the trigger volume.
class LevelUpBuilding : public engine::Behaviour {
public:
    static constexpr engine::Color kUnavailableColor{0.5f, 0.5f, 0.5f, 1.0f};
    // The renderer's material that carries the platform colour.
    static constexpr int kColorMaterialIndex = 1;

    // Set by the level designer (normalColor is captured from the renderer on creation).
    engine::SceneObject* levelUpText = nullptr;
    engine::MeshRenderer* renderer = nullptr;
    engine::Template warpDestinyParticlesPrefab;
    engine::Color normalColor;
    engine::Template levelUpTextPrefab;

    void OnCreate() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void OnPlayerExperienceAdded(float experience);
    void RefreshView();
    void PlayLevelUpText(const glm::vec3& playerPosition);
};

}  // namespace Zipwell::Scripts
