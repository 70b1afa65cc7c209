/*
 * Leads the player through a first level-up with popup messages, an arrow and locked portals.
 * Filling the experience bar starts the sequence; from then on each message's condition and its
 * start and complete listeners move it forward, sharing the flags waitForWarp and levelUp, which
 * the gameplay events set. Once the last message completes, or from creation if the stored flag is
 * already set, the messages give way to guiding: OnFrame then keeps the arrow on the way to the
 * platform whenever a level-up is possible.
 */
#include "tutorial/LevelUpTutorial.h"

#include <glm/geometric.hpp>

#include "engine/base/Callback.h"
#include "engine/prefs/PreferenceStore.h"
#include "gameplay/GameplayEvents.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/player/PlayerLevel.h"
#include "gameplay/progression/LevelTeleport.h"
#include "tutorial/TutorialArrow.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialPopup.h"

namespace Zipwell::Scripts {

// A store without the key reads as 0, so the tutorial counts as unseen until 1 is written.
bool LevelUpTutorial::LevelUpTutorialHasSeen() {
    return engine::PreferenceStore::Current().GetInt(LEVEL_UP_TUTORIAL_HAS_SEEN_KEY, 0) == 1;
}

void LevelUpTutorial::MarkLevelUpTutorialAsSeen() {
    engine::PreferenceStore::Current().SetInt(LEVEL_UP_TUTORIAL_HAS_SEEN_KEY, 1);
}

TutorialArrow* LevelUpTutorial::Arrow() const {
    const TutorialManager* manager = TutorialManager::Current();
    return manager != nullptr ? manager->tutorialArrow : nullptr;
}

TutorialPopup* LevelUpTutorial::Popup() const {
    const TutorialManager* manager = TutorialManager::Current();
    return manager != nullptr ? manager->tutorialPopup : nullptr;
}

void LevelUpTutorial::PointArrow(engine::SceneObject* target) const {
    if (TutorialArrow* arrow = Arrow()) {
        arrow->SetTarget(target);
    }
}

void LevelUpTutorial::Lock(LevelTeleport* portal, bool locked) {
    if (portal != nullptr) {
        portal->LockWithOutViewChanges(locked);
    }
}

void LevelUpTutorial::OnCreate() {
    const GameplayManager* root = GameplayManager::instance.Get();
    if (LevelUpTutorialHasSeen()) {
        // No listener is added on this path, so the messages never run and only OnFrame works.
        guiding = true;
        playerLevel = root != nullptr ? root->playerLevel : nullptr;
        return;
    }
    playerLevel = root != nullptr ? root->playerLevel : nullptr;
    if (playerLevel != nullptr) {
        playerLevel->OnReachMaxExperience.Add(
            engine::Bind(this, &LevelUpTutorial::ShowLevelUpTutorial));
    }
    // Listening starts at creation, not with the platform message, so a level-up that comes early
    // still fulfils that message's condition.
    if (GameplayEvents* hub = GameplayEvents::instance) {
        hub->OnPlayerLevelUp.Add(engine::Bind(this, &LevelUpTutorial::OnLevelUp));
    }
}

void LevelUpTutorial::OnFrame() {
    if (!guiding || playerLevel == nullptr || !TutorialManager::TutorialHasSeen()) {
        return;
    }
    engine::SceneObject* way = nullptr;
    if (playerLevel->CanLevelUp()) {
        way = GetNearestPortal();
        // With the platform itself as the nearest entry there is no portal left to take, so the
        // arrow gets no target.
        if (way == levelUpPlatform) {
            way = nullptr;
        }
    }
    // The arrow is set only when the target changes, which includes the change to null once the
    // player can no longer level up.
    if (way != guidedTo) {
        guidedTo = way;
        PointArrow(way);
    }
}

void LevelUpTutorial::OnDestroyed() {
    // While guiding, the listener was either never added or already removed by
    // ShowLevelUpTutorial. The manager is checked because playerLevel is a plain pointer obtained
    // from it.
    if (!guiding && playerLevel != nullptr && GameplayManager::instance) {
        playerLevel->OnReachMaxExperience.Remove(
            engine::Bind(this, &LevelUpTutorial::ShowLevelUpTutorial));
    }
}

// Scans by straight-line distance, skipping null entries; on a tie the earlier entry stays, so
// distances 5, 3, 3 give the second. Without a player to measure from it falls back to the first
// entry, and an empty list gives null.
engine::SceneObject* LevelUpTutorial::GetNearestPortal() const {
    const GameplayManager* root = GameplayManager::instance.Get();
    if (root == nullptr || root->playerLevel == nullptr) {
        return portals.empty() ? nullptr : portals.front();
    }
    const glm::vec3 player = root->playerLevel->Object().Position();
    engine::SceneObject* best = nullptr;
    float bestDistance = 0.0f;
    for (engine::SceneObject* portal : portals) {
        if (portal == nullptr) {
            continue;
        }
        const float d = glm::distance(portal->Position(), player);
        if (best == nullptr || d < bestDistance) {
            best = portal;
            bestDistance = d;
        }
    }
    return best;
}

void LevelUpTutorial::ShowLevelUpTutorial() {
    TutorialPopup* popup = Popup();
    // The first-run tutorial talks through the same popup: this one waits for a full bar after
    // that tutorial has been seen.
    if (popup == nullptr || !TutorialManager::TutorialHasSeen()) {
        // The listener is still registered here, so a later full bar tries again.
        return;
    }
    running = true;
    // The way home stays open: a runner who goes home before the way is asked is spared that
    // message (the portal would look open and not warp).
    playerLevel->OnReachMaxExperience.Remove(
        engine::Bind(this, &LevelUpTutorial::ShowLevelUpTutorial));

    // This portal stays locked until OnNextWorldComplete opens it.
    Lock(level1, true);
    // Where the player is is read once this message has gone: a warp that was under way when
    // the bar filled (the first-run tutorial's last step ends in one) has landed by then.
    popup->ShowText("Wow! You have enough experience to level up!")
        .OnCompleteAddListener(engine::Bind(this, &LevelUpTutorial::AskTheWay));
}

void LevelUpTutorial::AskTheWay() {
    TutorialPopup* popup = Popup();
    if (popup == nullptr) {
        return;
    }
    // Kept for OnBackStart to point at; the message's own condition measures afresh, since the
    // player moves meanwhile.
    nearest = GetNearestPortal();
    Lock(level1, true);
    if (nearest != levelUpPlatform) {
        waitForWarp = false;
        // A warp home that was under way when the way was asked counts as well.
        popup
            ->ShowText("Let's go back to the lobby.",
                       [this] { return waitForWarp || GetNearestPortal() == levelUpPlatform; })
            .OnStartAddListener(engine::Bind(this, &LevelUpTutorial::OnBackStart))
            .OnCompleteAddListener(engine::Bind(this, &LevelUpTutorial::OnBackComplete));
    }
    // levelUp is not reset between steps, so if the player has already levelled up this condition
    // holds at once.
    popup->ShowText("Go to the green platform to level up and rebirth!", [this] { return levelUp; })
        .OnStartAddListener(engine::Bind(this, &LevelUpTutorial::OnPlatformStart))
        .OnCompleteAddListener(engine::Bind(this, &LevelUpTutorial::OnPlatformComplete));
    popup->ShowText("Amazing! The next world has been unlocked!");
    popup->ShowText("Let's go!", [this] { return waitForWarp; })
        .OnStartAddListener(engine::Bind(this, &LevelUpTutorial::OnNextWorldStart))
        .OnCompleteAddListener(engine::Bind(this, &LevelUpTutorial::OnNextWorldComplete));
}

void LevelUpTutorial::OnLevelUp(Player::PlayerLevel& /*level*/) {
    levelUp = true;
    if (GameplayEvents* hub = GameplayEvents::instance) {
        hub->OnPlayerLevelUp.Remove(engine::Bind(this, &LevelUpTutorial::OnLevelUp));
    }
}

// Serves both the way back and the last step; each clears waitForWarp beforehand so that an
// earlier warp cannot complete it.
void LevelUpTutorial::OnWarpHeard() {
    waitForWarp = true;
    PointArrow(nullptr);
}

void LevelUpTutorial::OnBackStart() {
    Lock(level1ToHome, false);
    PointArrow(nearest);
    if (GameplayEvents* hub = GameplayEvents::instance) {
        hub->OnWarp.Add(engine::Bind(this, &LevelUpTutorial::OnWarpHeard));
    }
}

void LevelUpTutorial::OnBackComplete() {
    Lock(level1, true);
    if (GameplayEvents* hub = GameplayEvents::instance) {
        // Warps during the platform message must not count; OnPlatformComplete listens again.
        hub->OnWarp.Remove(engine::Bind(this, &LevelUpTutorial::OnWarpHeard));
    }
    waitForWarp = false;
}

void LevelUpTutorial::OnPlatformStart() {
    Lock(level1, true);
    PointArrow(levelUpPlatform);
}

void LevelUpTutorial::OnPlatformComplete() {
    PointArrow(nullptr);
    // A runner who heads for the open portal during the next message has done the last step.
    waitForWarp = false;
    if (GameplayEvents* hub = GameplayEvents::instance) {
        hub->OnWarp.Add(engine::Bind(this, &LevelUpTutorial::OnWarpHeard));
    }
}

void LevelUpTutorial::OnNextWorldStart() {
    // The warp may already have come during the message before, and then there is nothing left to
    // point at.
    if (!waitForWarp) {
        PointArrow(level2Portal);
    }
}

void LevelUpTutorial::OnNextWorldComplete() {
    if (GameplayEvents* hub = GameplayEvents::instance) {
        hub->OnWarp.Remove(engine::Bind(this, &LevelUpTutorial::OnWarpHeard));
    }
    PointArrow(nullptr);
    Lock(level1, false);
    Lock(level1ToHome, false);
    running = false;
    // Written only at the very end: a sequence broken off earlier leaves the flag unset, and the
    // next OnCreate registers for it again.
    MarkLevelUpTutorialAsSeen();
    guiding = true;
    // Matches the arrow cleared above, so OnFrame sees the next portal as a change and points to
    // it.
    guidedTo = nullptr;
}

}  // namespace Zipwell::Scripts
