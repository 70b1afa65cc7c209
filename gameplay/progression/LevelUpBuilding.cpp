#include "gameplay/progression/LevelUpBuilding.h"

#include <glm/vec3.hpp>

#include "core/fx/FxsManager.h"
#include "engine/base/Callback.h"
#include "engine/base/Log.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/MaterialTweens.h"
#include "engine/tween/Tweens.h"
#include "gameplay/GameplayEvents.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/player/PlayerLevel.h"
#include "gameplay/player/PlayerSpeed.h"

namespace Zipwell::Scripts {

namespace {

constexpr float kColorDuration = 0.75f;
constexpr float kTextLifeTime = 3.0f;
// Above the platform's sign, so that the two never lie over each other.
constexpr float kTextHeight = 3.8f;
constexpr float kTextGrow = 0.5f;
constexpr float kTextRise = 1.2f;
constexpr float kTextRiseDuration = 1.6f;
constexpr float kTextShrink = 0.4f;
constexpr float kWarpBurstLifeTime = 1.0f;

}  // namespace

void LevelUpBuilding::OnCreate() {
    if (GameplayEvents* hub = GameplayEvents::ForJoining("LevelUpBuilding")) {
        hub->OnPlayerExperienceAdded.Add(
            engine::Bind(this, &LevelUpBuilding::OnPlayerExperienceAdded));
    }
    if (renderer != nullptr) {
        // Read before any change, so this is the authored colour.
        normalColor = renderer->GetColor(kColorMaterialIndex);
    }
    RefreshView();
}

void LevelUpBuilding::OnPlayerExperienceAdded(float /*experience*/) {
    RefreshView();
}

void LevelUpBuilding::RefreshView() {
    const GameplayManager* root = GameplayManager::instance.Get();
    if (root == nullptr || root->playerLevel == nullptr) {
        engine::Log::Error("LevelUpBuilding: no gameplay root with the player's level");
        return;
    }
    const bool available = root->playerLevel->CanLevelUp();
    if (levelUpText != nullptr) {
        levelUpText->SetActive(available);
    }
    if (renderer == nullptr) {
        return;
    }
    // Refreshes may overlap; no kill, so the newest tween writes last and wins.
    engine::TweenMaterialColor(*renderer, kColorMaterialIndex,
                               available ? normalColor : kUnavailableColor, kColorDuration)
        .SetEase(engine::Ease::OutCubic);
}

void LevelUpBuilding::OnTriggerEnter(engine::Collider& other) {
    engine::PhysicsBody* body = other.AttachedBody();
    if (body == nullptr) {
        return;
    }
    Player::PlayerLevel* level = body->Object().GetBehaviour<Player::PlayerLevel>();
    if (level == nullptr || !level->CanLevelUp()) {
        return;
    }
    // Level, experience and speed reach the file together: a kill never keeps the experience
    // of a level already gained.
    engine::PreferenceStore::Transaction move(engine::PreferenceStore::Current());
    level->LevelUp();

    const glm::vec3 playerPosition = body->Object().Position();
    if (FxsManagerSystem::FxsManager::Instance) {
        if (levelUpTextPrefab) {
            PlayLevelUpText(playerPosition);
        }
        if (warpDestinyParticlesPrefab) {
            FxsManagerSystem::FxsManager::Instance
                ->GetFx(warpDestinyParticlesPrefab, kWarpBurstLifeTime)
                .SetPosition(playerPosition);
        }
    }
    const GameplayManager* root = GameplayManager::instance.Get();
    if (root != nullptr && root->playerSpeed != nullptr) {
        root->playerSpeed->ResetSpeed();
    }
    RefreshView();
}

void LevelUpBuilding::PlayLevelUpText(const glm::vec3& playerPosition) {
    engine::SceneObject& text =
        FxsManagerSystem::FxsManager::Instance->GetFx(levelUpTextPrefab, kTextLifeTime);
    text.SetPosition(playerPosition + glm::vec3(0.0f, kTextHeight, 0.0f));
    // A pooled instance keeps the pose of its last use; every play starts from nothing.
    text.SetLocalScale(0.0f);
    const float top = text.Position().y + kTextRise;
    engine::Tweens::Sequence()
        .Append(engine::Tweens::ScaleTo(text, 1.0f, kTextGrow))
        .Join(engine::Tweens::MoveY(text, top, kTextRiseDuration))
        .Append(engine::Tweens::ScaleTo(text, 0.0f, kTextShrink));
}

}  // namespace Zipwell::Scripts
