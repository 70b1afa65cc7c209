/*
 * Turns game events and control presses into sound effects and picks the music from the runner's
 * position. On creation it loads the sound bank if needed, applies the stored settings and
 * subscribes to the static press events, the gameplay hub and the player's level; on destruction
 * it takes those handlers off again. Handlers end in Play, which does nothing without an audio
 * service. Sounds that could come in floods pass through a time gap first, each with its own
 * timestamp. Music and the tutorial's typing have no event here, so they are polled every frame.
 */
#include "content/sound/GameSounds.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include <glm/geometric.hpp>

#include "engine/audio/Audio.h"
#include "engine/base/Callback.h"
#include "engine/base/ContentPath.h"
#include "engine/base/Log.h"
#include "engine/base/ReadFile.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiElement.h"
#include "gameplay/GameplayEvents.h"
#include "gameplay/player/PlayerLevel.h"
#include "pets/RaycastButton.h"

namespace content {

namespace {

using Zipwell::Scripts::GameplayEvents;

}  // namespace

// A bank that already holds sounds is kept, so later scenes do not read the file again. After a
// failed read the bank is still empty, and the next call tries once more.
void GameSounds::LoadBank(engine::Audio& audio) {
    if (!audio.Bank().SoundNames().empty()) {
        return;
    }
    const std::string path = engine::ContentPath("data/sounds.json");
    std::string why;
    const std::optional<std::string> text = engine::ReadFile(path, &why);
    if (!text) {
        engine::Log::Error("Sounds: cannot read " + path + " (" + why + "); the game stays silent");
        return;
    }
    // Problems found while parsing are only warnings: whatever the parser did return is still put
    // to use.
    std::vector<std::string> problems;
    engine::SoundBank bank = engine::SoundBank::Parse(*text, problems);
    for (const std::string& problem : problems) {
        engine::Log::Warning("Sounds: " + path + ": " + problem);
    }
    audio.SetBank(std::move(bank));
}

// A key that was never stored counts as 1, so sound is on by default. Without a store the audio
// service keeps the settings it has.
void GameSounds::ApplySettings(engine::Audio& audio) {
    if (!engine::PreferenceStore::HasCurrent()) {
        return;
    }
    const engine::PreferenceStore& store = engine::PreferenceStore::Current();
    audio.SetEffectsOn(store.GetInt(SOUND_EFFECTS_KEY, 1) != 0);
    audio.SetMusicOn(store.GetInt(SOUND_MUSIC_KEY, 1) != 0);
}

void GameSounds::OnCreate() {
    if (engine::Audio* audio = engine::Audio::Find()) {
        LoadBank(*audio);
        ApplySettings(*audio);
    }
    // These two events are static and outlive the scene, so OnDestroyed must remove the same
    // object and method pairs, or a later press would call into a destroyed object.
    engine::UiElement::OnAnyPress().Add(engine::Bind(this, &GameSounds::ControlPressed));
    RaycastButton::OnAnyPress().Add(engine::Bind(this, &GameSounds::RoomButtonPressed));
    hub = GameplayEvents::ForJoining("GameSounds");
    if (hub != nullptr) {
        hub->OnSpeedOrbCollected.Add(engine::Bind(this, &GameSounds::OrbCollected));
        hub->OnPlayerLevelUp.Add(engine::Bind(this, &GameSounds::LevelUp));
        hub->OnPetBought.Add(engine::Bind(this, &GameSounds::PetBought));
        hub->OnMergePets.Add(engine::Bind(this, &GameSounds::Merged));
        hub->OnWarp.Add(engine::Bind(this, &GameSounds::Warped));
        hub->OnLockedPortal.Add(engine::Bind(this, &GameSounds::LockedPortal));
        hub->OnPetIncome.Add(engine::Bind(this, &GameSounds::PetIncome));
        hub->OnPurchaseRefused.Add(engine::Bind(this, &GameSounds::Refused));
        hub->OnPetsSold.Add(engine::Bind(this, &GameSounds::Sold));
        hub->OnInventoryOpened.Add(engine::Bind(this, &GameSounds::RoomOpened));
    }
    if (auto* playerLevel = level.Get()) {
        playerLevel->OnReachMaxExperience.Add(engine::Bind(this, &GameSounds::BarFull));
        // A bar that is already full when the scene starts is taken as announced, so the next gain
        // does not sound "xp_full" for it.
        barFull = playerLevel->CanLevelUp();
    }
}

void GameSounds::OnDestroyed() {
    engine::UiElement::OnAnyPress().Remove(engine::Bind(this, &GameSounds::ControlPressed));
    RaycastButton::OnAnyPress().Remove(engine::Bind(this, &GameSounds::RoomButtonPressed));
    // The hub and the level may go first at the end of the scene: only a hub that is still the
    // live one is still there.
    if (hub != nullptr && hub == GameplayEvents::instance) {
        hub->OnSpeedOrbCollected.Remove(engine::Bind(this, &GameSounds::OrbCollected));
        hub->OnPlayerLevelUp.Remove(engine::Bind(this, &GameSounds::LevelUp));
        hub->OnPetBought.Remove(engine::Bind(this, &GameSounds::PetBought));
        hub->OnMergePets.Remove(engine::Bind(this, &GameSounds::Merged));
        hub->OnWarp.Remove(engine::Bind(this, &GameSounds::Warped));
        hub->OnLockedPortal.Remove(engine::Bind(this, &GameSounds::LockedPortal));
        hub->OnPetIncome.Remove(engine::Bind(this, &GameSounds::PetIncome));
        hub->OnPurchaseRefused.Remove(engine::Bind(this, &GameSounds::Refused));
        hub->OnPetsSold.Remove(engine::Bind(this, &GameSounds::Sold));
        hub->OnInventoryOpened.Remove(engine::Bind(this, &GameSounds::RoomOpened));
    }
    if (auto* playerLevel = level.Get()) {
        playerLevel->OnReachMaxExperience.Remove(engine::Bind(this, &GameSounds::BarFull));
    }
    hub = nullptr;
}

// Measures to the areas' centres and knows nothing of their borders, so between two areas the tune
// changes halfway. On an exact tie the earlier entry wins, because only a smaller distance
// replaces the best. Null means there is no player or no area.
const char* GameSounds::CurrentTune() const {
    if (player == nullptr || areas.empty()) {
        return nullptr;
    }
    const glm::vec3 at = player->Position();
    const Area* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const Area& area : areas) {
        const float d = glm::distance(at, area.centre);
        if (d < best) {
            best = d;
            nearest = &area;
        }
    }
    return nearest->tune;
}

void GameSounds::OnFrame() {
    // Compares pointers, not text. That works because an area hands out the same pointer each
    // time, so PlayMusic is called on a change and not every frame.
    if (const char* tune = CurrentTune(); tune != playingTune) {
        playingTune = tune;
        if (engine::Audio* audio = engine::Audio::Find()) {
            audio->PlayMusic(tune != nullptr ? tune : "");
        }
    }
    if (tutorialText != nullptr) {
        // Typing shows one more character at a time; a new message starts again from none.
        const int shown = tutorialText->VisibleCharacters();
        // Gap comes last because it records the time when it succeeds: asked earlier, it would use
        // up the interval on frames with no new letter. The pitch cycles from 0.9 to 1.1 with the
        // letter count; at 7 letters, 7 % 5 = 2 gives 1.0.
        if (shown > typedCharacters && shown > 0 && Gap(lastType, kTypeGapSeconds)) {
            Play("type", 0.9f + 0.05f * static_cast<float>(shown % 5));
        }
        // Updated even when the sound was held back, so skipped letters are not made up for later,
        // and a drop to zero readies the count for the next message.
        typedCharacters = shown;
    }
}

void GameSounds::Play(std::string_view sound, float pitch) {
    if (engine::Audio* audio = engine::Audio::Find()) {
        audio->Play(sound, pitch);
    }
}

bool GameSounds::Gap(double& last, float seconds) {
    const double now = engine::Time::UnscaledNow();
    if (now - last < seconds) {
        return false;
    }
    last = now;
    return true;
}

void GameSounds::OrbCollected(Zipwell::Scripts::SpeedOrb& /*orb*/) {
    const double now = engine::Time::UnscaledNow();
    // The first orb plays at pitch 1, the next within 0.6 seconds at 2^(1/12), about 1.06, and
    // from the thirteenth on the pitch stays at 2. The time is taken from the previous orb, not
    // from the start of the streak.
    orbStreak = now - lastOrb < kOrbStreakSeconds ? std::min(orbStreak + 1, kOrbStreakSteps) : 0;
    lastOrb = now;
    Play("orb", std::exp2(static_cast<float>(orbStreak) / 12.0f));
}

void GameSounds::LevelUp(Zipwell::Scripts::Player::PlayerLevel& playerLevel) {
    // Asks again instead of clearing the flag: if the experience left over is enough for another
    // level, the bar still counts as announced.
    barFull = playerLevel.CanLevelUp();
    Play("level_up");
}

void GameSounds::BarFull() {
    // Every gain that finds the bar full announces it again: only the first is heard.
    if (!barFull) {
        barFull = true;
        Play("xp_full");
    }
}

void GameSounds::PetBought() {
    Play("purchase");
}

void GameSounds::Merged() {
    Play("merge");
}

void GameSounds::Warped() {
    Play("warp");
}

void GameSounds::LockedPortal() {
    Play("portal_locked");
}

void GameSounds::PetIncome() {
    if (Gap(lastIncome, kIncomeGapSeconds)) {
        Play("income");
    }
}

void GameSounds::Refused(std::string_view /*why*/) {
    if (Gap(lastRefusal, kRefusalGapSeconds)) {
        Play("refusal");
    }
}

void GameSounds::Sold(int /*count*/) {
    Play("sale");
}

void GameSounds::RoomOpened(bool /*open*/) {
    Play("room");
}

void GameSounds::ControlPressed(engine::UiElement& control) {
    // The cast brings both pointers to the same base type before they are compared. A null
    // soundButton matches no control.
    if (&control == static_cast<const engine::UiElement*>(soundButton)) {
        return;
    }
    const double now = engine::Time::UnscaledNow();
    // Dropped repeats do not refresh lastPress, so a held control keeps clicking at intervals
    // instead of falling silent. Another control is heard at once. lastControl is only compared,
    // never followed, so it may outlast the control it names.
    if (&control == lastControl && now - lastPress < kRepeatGapSeconds) {
        return;
    }
    lastControl = &control;
    lastPress = now;
    bool inDebugMenu = false;
    // Climbs from the control through its parents until it meets the debug menu's root. With no
    // debug menu the loop does not run and the sound is "tap".
    for (const engine::SceneObject* at = &control.Object(); at != nullptr && debugMenu != nullptr;
         at = at->Parent()) {
        if (at == debugMenu) {
            inDebugMenu = true;
            break;
        }
    }
    Play(inDebugMenu ? "debug" : "tap");
}

void GameSounds::RoomButtonPressed(RaycastButton& /*button*/) {
    Play("tap");
}

}  // namespace content
