/*
 * Redraws the level display from PlayerLevel whenever the event hub reports an experience gain or
 * a level change. Both handlers ignore their arguments and go through one refresh that reads
 * playerLevel afresh, so a missed or repeated event leaves nothing to add up wrongly.
 */
#include "gameplay/progression/PlayerExperienceUI.h"

#include "engine/base/Callback.h"
#include "engine/base/Format.h"
#include "gameplay/GameplayEvents.h"
#include "gameplay/player/PlayerLevel.h"

namespace Zipwell::Scripts {

void PlayerExperienceUI::OnCreate() {
    if (GameplayEvents* hub = GameplayEvents::ForJoining("PlayerExperienceUI")) {
        hub->OnPlayerExperienceAdded.Add(
            engine::Bind(this, &PlayerExperienceUI::OnExperienceAdded));
        hub->OnPlayerLevelUp.Add(engine::Bind(this, &PlayerExperienceUI::OnLevelUp));
    }
    // Fills the widgets before the first event arrives, and does so even when no hub was found.
    Refresh();
}

void PlayerExperienceUI::OnExperienceAdded(float /*experience*/) {
    Refresh();
}

void PlayerExperienceUI::OnLevelUp(Player::PlayerLevel& /*level*/) {
    Refresh();
}

void PlayerExperienceUI::Refresh() {
    if (playerLevel == nullptr) {
        return;
    }
    if (slider != nullptr) {
        slider->SetValue(playerLevel->Percentage());
    }
    if (experienceText != nullptr) {
        experienceText->SetText(playerLevel->ToString());
    }
    if (levelText != nullptr) {
        levelText->SetText(engine::Format("LVL: {0}", playerLevel->PlayerCurrentLevel()));
    }
}

}  // namespace Zipwell::Scripts
