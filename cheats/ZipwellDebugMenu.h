// cheats: the developer's cheat keys, the debug menu's key and the game's tuning page of the
// debug menu, which also holds the game's tuned values in every run.
// Depends on: gameplay, pets, debugmenu, engine/ui, engine/render.
// Start here (the tuning page), then InputCheats.h and DebugMenuKey.h (developer mode only);
// content/cheats/ puts them into the scene.

#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {
class PostProcessProfile;
}

namespace Zipwell::Scripts {

// The game's own page of the debug menu, "Zipwell": the speed range, the orb yield, the pet
// price and income, the first level's requirement, and the scene's colour grading. Each row
// keeps its value in the preference store ("DebugFloat"/"DebugInt" + its label) and hands it to
// the game when the page is built (on creation) and at every change after that.
//
// The page is built in every run, developer mode or not: its stored values and defaults are
// the game's tuning. Its creation needs the debug menu factory and the gameplay root with its
// player level, so it is created after both.
class ZipwellDebugMenu : public engine::Behaviour {
public:
    static constexpr const char* kPageTitle = "Zipwell";

    // Set by the designer: the scene's post-processing, whose colour adjustment the page's
    // "Saturation" and "Contrast" drive (when the profile has one).
    engine::PostProcessProfile* volumeProfile = nullptr;

    // The stored values of the rows whose home is GlobalVariables (the speed range, the orb
    // yield, the pet price and income), clamped and defaulted as the page does, put in force
    // without building the page. Called before the gameplay scene is built, so that nothing
    // built before the page (the tutorial's orb, the runner's stored speed) reads a value the
    // store overrides.
    static void ApplyStoredTuning();

    void OnCreate() override;

private:
    void SetBaseSpeed(float value);
    void SetMaxSpeed(float value);
    void SetOrbExperience(int value);
    void SetBuyPetCost(int value);
    void SetPetExperienceOverTime(int value);
    void SetLevel2ExpRequired(int value);
    void SetSaturation(float value);
    void SetContrast(float value);
};

}  // namespace Zipwell::Scripts
