/*
 * Adds sound to a gameplay scene that is already built: it creates the GameSounds object, hands it
 * the scene's parts, and puts a sound button on the HUD. The button steps through three settings
 * that are kept as two flags in the preference store; the caption and the audio service both
 * follow from those flags. Handlers look the audio service up again when they fire, so they do
 * nothing once it is gone.
 */
#include "content/sound/SoundContent.h"

#include <glm/vec2.hpp>

#include <vector>

#include "content/areas/GameplayScenes.h"
#include "content/areas/WorldPlans.h"
#include "content/debugmenu/DebugMenuContent.h"
#include "content/hud/HudBuilder.h"
#include "content/hud/HudTextures.h"
#include "content/look/Look.h"
#include "content/pets/PetsContent.h"
#include "content/pets/ShopKit.h"
#include "content/sound/GameSounds.h"
#include "content/tutorial/TutorialContent.h"
#include "engine/audio/Audio.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiKit.h"
#include "gameplay/player/PlayerLevel.h"
#include "pets/BuyPetsShop.h"
#include "tutorial/TutorialPopup.h"

namespace content {

namespace {

using engine::SceneObject;

// At the screen's right edge, just under the HUD's top panel, in the row of the income pill
// (the debug menu's button, when there is one, to its left): the HUD stays one row deep.
constexpr glm::vec2 kButtonSize{170.0f, 60.0f};
// Offset from the screen's top right corner, the anchor {1, 1} that BuildButton passes: 16 in from
// the edge and 176 down.
constexpr glm::vec2 kButtonPlace{-16.0f, -176.0f};
constexpr int kButtonFont = 24;

}  // namespace

const char* SoundContent::Caption(Setting setting) {
    switch (setting) {
        case Setting::AllOn:
            return "SOUND ON";
        case Setting::EffectsOnly:
            return "MUSIC OFF";
        case Setting::AllOff:
            return "SOUND OFF";
    }
    // Reached only by a value outside the enum, since the switch covers every setting.
    return "";
}

// Folds two flags into three settings. Effects decide first: with effects 0 and music 1 the result
// is still AllOff, as there is no setting for music alone. Missing keys count as on, and so does a
// missing store.
SoundContent::Setting SoundContent::StoredSetting() {
    if (!engine::PreferenceStore::HasCurrent()) {
        return Setting::AllOn;
    }
    const engine::PreferenceStore& store = engine::PreferenceStore::Current();
    const bool effects = store.GetInt(GameSounds::SOUND_EFFECTS_KEY, 1) != 0;
    const bool music = store.GetInt(GameSounds::SOUND_MUSIC_KEY, 1) != 0;
    return !effects ? Setting::AllOff : (music ? Setting::AllOn : Setting::EffectsOnly);
}

// Steps from AllOn to EffectsOnly to AllOff and back to AllOn. Both flags are written each time:
// EffectsOnly stores effects 1 and music 0, AllOff stores 0 and 0.
SoundContent::Setting SoundContent::Press(engine::Audio& audio) {
    const Setting next = StoredSetting() == Setting::AllOn         ? Setting::EffectsOnly
                         : StoredSetting() == Setting::EffectsOnly ? Setting::AllOff
                                                                   : Setting::AllOn;
    if (engine::PreferenceStore::HasCurrent()) {
        engine::PreferenceStore& store = engine::PreferenceStore::Current();
        store.SetInt(GameSounds::SOUND_EFFECTS_KEY, next == Setting::AllOff ? 0 : 1);
        store.SetInt(GameSounds::SOUND_MUSIC_KEY, next == Setting::AllOn ? 1 : 0);
    }
    // Must follow the writes, because ApplySettings takes its values from the store and not from
    // `next`.
    GameSounds::ApplySettings(audio);
    return next;
}

// Returns the button and passes its label back through `caption`, so that the click handler can
// change the text. The label starts with the stored setting, which may come from an earlier run.
engine::Button& SoundContent::BuildButton(SceneObject& hudCanvas, engine::Text*& caption) {
    SceneObject& object = engine::Hang(engine::Child(hudCanvas, "SoundButton"), {1.0f, 1.0f},
                                       kButtonSize, kButtonPlace);
    // The HUD's pictures let presses through; this one is a key.
    engine::Image& face = engine::Picture(
        object, palette::kPanel,
        HudTextures::RoundedRect(kButtonSize.x, kButtonSize.y, kButtonSize.y * 0.5f), true);
    auto& button = object.AddBehaviour<engine::Button>();
    button.SetTargetGraphic(&face);
    caption =
        &engine::Label(engine::Between(engine::Child(object, "Text"), {0.0f, 0.0f}, {1.0f, 1.0f}),
                       Caption(StoredSetting()),
                       HudBuilder::TextStyle(kButtonFont, engine::TextAlignment::MiddleCenter));
    return button;
}

// Without a live audio service the result holds only null pointers and the world is left
// untouched. Without a HUD root there is no button, but the sounds are still built.
SoundScene SoundContent::Build(engine::World& world, const GameplayScene& scene,
                               const PetsScene& pets, const TutorialScene& tutorial,
                               const DebugMenuObjects& debugMenu) {
    SoundScene sound;
    engine::Audio* audio = engine::Audio::Find();
    if (audio == nullptr || !audio->Live()) {
        return sound;
    }
    if (scene.hud.root != nullptr) {
        sound.button = &BuildButton(*scene.hud.root, sound.buttonText);
        // The handler copies this pointer rather than referring to `sound`, a local that is gone
        // by the time of a click.
        engine::Text* caption = sound.buttonText;
        sound.button->OnClick().Add([caption] {
            if (engine::Audio* live = engine::Audio::Find()) {
                // Press comes before Play, so the click already obeys the new setting. GameSounds
                // leaves this button out of its own clicks, which keeps the press from sounding
                // twice.
                caption->SetText(Caption(Press(*live)));
                live->Play("tap");
            }
        });
    }
    SceneObject& object = world.CreateObject("GameSounds");
    auto& sounds = object.AddBehaviour<GameSounds>();
    sounds.player = scene.player.object;
    sounds.level = scene.player.level;
    // The tutorial is optional; without its popup the typing sound has no text to watch and stays
    // off.
    if (tutorial.popup != nullptr) {
        sounds.tutorialText = tutorial.popup->tutorialText;
    }
    sounds.debugMenu = debugMenu.root;
    sounds.soundButton = sound.button;
    // The scene's name doubles as the tune's name, so the sound bank must use the same names.
    // GameSounds keeps the bare pointers, and the names have to outlive it. The lobby goes in
    // first and therefore wins a tie in distance.
    sounds.areas.push_back({kLobbyScene, LobbyArea::kOrigin});
    for (const WorldArea& area : scene.worlds) {
        if (area.plan != nullptr) {
            sounds.areas.push_back({area.plan->scene, area.plan->origin});
        }
    }
    // A bought pet shows itself when the shop's animation ends.
    std::vector<const Shop*> shops;
    for (const Shop& shop : pets.shops) {
        shops.push_back(&shop);
    }
    // The tutorial has a shop of its own outside pets.shops, so it is added here to get the same
    // handler.
    shops.push_back(&tutorial.shop);
    for (const Shop* shop : shops) {
        // An entry may come without its shop behaviour and is then passed over.
        if (shop->shop != nullptr) {
            shop->shop->OnBuyAnimationComplete.Add([] {
                if (engine::Audio* live = engine::Audio::Find()) {
                    live->Play("pet_appear");
                }
            });
        }
    }
    sound.sounds = &sounds;
    return sound;
}

}  // namespace content
