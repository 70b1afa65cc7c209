#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Zipwell::Scripts {

namespace Player {
class PlayerLevel;
}

// The experience bar, the experience text and the level number on the screen, refreshed at
// every experience gain and every level change.
class PlayerExperienceUI : public engine::Behaviour {
public:
    // Set by the level designer; the slider's range is 0..1.
    engine::Slider* slider = nullptr;
    engine::Text* experienceText = nullptr;
    engine::Text* levelText = nullptr;
    Player::PlayerLevel* playerLevel = nullptr;

    void OnCreate() override;

private:
    void OnExperienceAdded(float experience);
    void OnLevelUp(Player::PlayerLevel& level);
    void Refresh();
};

}  // namespace Zipwell::Scripts
