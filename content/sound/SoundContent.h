#pragma once

namespace engine {
class Audio;
class Button;
class SceneObject;
class Text;
class World;
}  // namespace engine

namespace content {

struct DebugMenuObjects;
struct GameplayScene;
struct PetsScene;
struct TutorialScene;
class GameSounds;

// What sound adds to a gameplay scene.
struct SoundScene {
    GameSounds* sounds = nullptr;
    engine::Button* button = nullptr;
    engine::Text* buttonText = nullptr;
};

// Sound in the gameplay scene: the game's sounds (GameSounds, which also clicks every control the
// player presses) and the sound button. Built only when the audio service is live: a silent run
// (headless, --mute, no device) gets nothing, so its scenes stay as they were.
class SoundContent {
public:
    // The sound button's settings, in the order a press steps through them.
    enum class Setting { AllOn, EffectsOnly, AllOff };
    static const char* Caption(Setting setting);

    // After the rest of the scene, so every button is there to click with.
    static SoundScene Build(engine::World& world, const GameplayScene& scene, const PetsScene& pets,
                            const TutorialScene& tutorial, const DebugMenuObjects& debugMenu);

    // The setting the store holds, and a press: the next one, stored and applied.
    static Setting StoredSetting();
    static Setting Press(engine::Audio& audio);

    // The sound button: a pill at the HUD's top right, under the panel.
    static engine::Button& BuildButton(engine::SceneObject& hudCanvas, engine::Text*& caption);
};

}  // namespace content
