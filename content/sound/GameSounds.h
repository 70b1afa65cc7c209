#pragma once

#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/Behaviour.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class Audio;
class Button;
class SceneObject;
class Text;
class UiElement;
}  // namespace engine

class RaycastButton;

namespace Zipwell::Scripts {
class GameplayEvents;
class SpeedOrb;
namespace Player {
class PlayerLevel;
}
}  // namespace Zipwell::Scripts

namespace content {

// What the game sounds like: hears the gameplay hub and the scene's controls, and plays the
// sound bank's effects (content/data/sounds.json) and each area's tune through the audio
// service. Only built when the audio service is live, so a silent run (headless, --mute, no
// device) has none of it and its scenes stay as they were.
//
// - Orbs in quick succession climb in pitch; a pause starts the climb again.
// - Pet income ticks and the tutorial's typing are rate-limited, so many pets or letters at
//   once stay a soft patter.
// - The tune is the area's the runner is nearest to (the lobby's or a world's); warps cross-fade.
// - Every control the player presses clicks, wherever and whenever it was made (buttons,
//   toggles, sliders, text fields and colour pickers of the HUD, popups, the tutorial and the
//   debug menu, and the room's own 3D buttons): "debug" in the debug menu, "tap" elsewhere. A
//   control held down repeating its clicks is heard at most every kRepeatGapSeconds. The sound
//   button is the one exception: it clicks by itself once its new setting is on.
// - The settings (effects, music) are read from the preference store on creation; the sound
//   button writes them.
class GameSounds : public engine::Behaviour {
public:
    static constexpr const char* SOUND_EFFECTS_KEY = "SoundEffectsOn";
    static constexpr const char* SOUND_MUSIC_KEY = "SoundMusicOn";
    // Orbs closer together than this climb; each climbs a semitone, up to an octave.
    static constexpr float kOrbStreakSeconds = 0.6f;
    static constexpr int kOrbStreakSteps = 12;
    static constexpr float kIncomeGapSeconds = 0.35f;
    static constexpr float kTypeGapSeconds = 0.09f;
    static constexpr float kRefusalGapSeconds = 0.5f;
    static constexpr float kRepeatGapSeconds = 0.08f;

    // Set by content: the runner, its level, the tutorial popup's text (may be null), and the
    // areas' names and centres (the lobby's first).
    engine::SceneObject* player = nullptr;
    engine::ObjectRef<Zipwell::Scripts::Player::PlayerLevel> level;
    engine::Text* tutorialText = nullptr;
    struct Area {
        const char* tune;
        glm::vec3 centre;
    };
    std::vector<Area> areas;
    // The debug menu's root (may be null), and the sound button (may be null).
    engine::SceneObject* debugMenu = nullptr;
    const engine::Button* soundButton = nullptr;

    // Reads the bank once per run into the audio service (a missing or broken file is
    // reported and leaves the game silent).
    static void LoadBank(engine::Audio& audio);
    // Applies the stored settings to the audio service.
    static void ApplySettings(engine::Audio& audio);

    void OnCreate() override;
    void OnFrame() override;
    void OnDestroyed() override;

    // The area the runner is in, as its tune's name.
    const char* CurrentTune() const;

private:
    void Play(std::string_view sound, float pitch = 1.0f);
    bool Gap(double& last, float seconds);

    void OrbCollected(Zipwell::Scripts::SpeedOrb& orb);
    void LevelUp(Zipwell::Scripts::Player::PlayerLevel& level);
    void BarFull();
    void PetBought();
    void Merged();
    void Warped();
    void LockedPortal();
    void PetIncome();
    void Refused(std::string_view why);
    void Sold(int count);
    void RoomOpened(bool open);
    void ControlPressed(engine::UiElement& control);
    void RoomButtonPressed(RaycastButton& button);

    Zipwell::Scripts::GameplayEvents* hub = nullptr;
    double lastOrb = -1e9;
    int orbStreak = 0;
    double lastIncome = -1e9;
    double lastType = -1e9;
    double lastRefusal = -1e9;
    // The control pressed last, and when: a held one's repeats are thinned out.
    const void* lastControl = nullptr;
    double lastPress = -1e9;
    // The bar was full when last heard: its sound plays once per filling.
    bool barFull = false;
    int typedCharacters = 0;
    const char* playingTune = nullptr;
};

}  // namespace content
