// Sound in the real gameplay scene, furnished as the game furnishes it, on a live audio service
// that no device pulls: the test renders the mix itself and reads which effects reached it.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/popups/PopupTemplates.h"
#include "content/sound/GameSounds.h"
#include "content/sound/SoundContent.h"
#include "core/ui/IPopUp.h"
#include "core/ui/UIService.h"
#include "debugmenu/items/HoldedButton.h"
#include "debugmenu/shell/DebugMenu.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SoundBank.h"
#include "engine/base/ContentPath.h"
#include "engine/base/ReadFile.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiKit.h"
#include "gameplay/GameplayEvents.h"
#include "pets/RaycastButton.h"
#include "tests/content/GameplaySceneFixture.h"
#include "tutorial/TutorialPopup.h"

namespace {

using content::GameSounds;
using content::SoundContent;
using Zipwell::Scripts::GameplayEvents;

class SoundSceneTest : public scenetest::GameplaySceneFixture {
protected:
    // The game furnished with sound on: the audio service is made live before the scene is built
    // (as the app does when a device opens).
    void StartWithSound() {
        content::GameplaySceneHooks hooks =
            content::GameplayFurnishing({}, [this](const content::FurnishedScene& built) {
                furnished = built;
                scene = built.scene;
                pets = built.pets;
            });
        const auto before = hooks.beforeGameplayRoot;
        hooks.beforeGameplayRoot = [before](engine::World& world) {
            engine::Audio& audio = engine::Audio::Current();
            if (!audio.Live()) {
                audio.Start({48000, 512});
            }
            before(world);
        };
        Start(content::kLobbyScene, hooks);
    }
    // What reached the mix since the last call.
    std::vector<engine::PlayedSound> Heard() {
        std::vector<float> buffer(2 * 512);
        engine::Audio::Current().Render(buffer.data(), 512);
        const std::vector<engine::PlayedSound> all = engine::Audio::Current().Played();
        std::vector<engine::PlayedSound> fresh(all.begin() + static_cast<std::ptrdiff_t>(seen),
                                               all.end());
        seen = all.size();
        return fresh;
    }
    static std::vector<std::string> Names(const std::vector<engine::PlayedSound>& played) {
        std::vector<std::string> names;
        for (const engine::PlayedSound& p : played) {
            names.push_back(p.name);
        }
        return names;
    }
    std::size_t seen = 0;
};

TEST(SoundBankContentTest, TheGameBankLoadsCleanlyWithEverySoundTheGamePlays) {
    const std::string text =
        engine::ReadFile(engine::ContentPath("data/sounds.json")).value_or(std::string());
    std::vector<std::string> problems;
    const engine::SoundBank bank = engine::SoundBank::Parse(text, problems);
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
    for (const char* sound :
         {"orb", "income", "purchase", "refusal", "pet_appear", "merge", "sale", "xp_full",
          "level_up", "warp", "portal_locked", "tap", "room", "type", "debug"}) {
        EXPECT_NE(bank.Sound(sound), nullptr) << sound;
    }
    EXPECT_NE(bank.Music(content::kLobbyScene), nullptr);
    for (const content::WorldPlan& plan : content::WorldPlans()) {
        EXPECT_NE(bank.Music(plan.scene), nullptr) << plan.scene;
    }
}

TEST_F(SoundSceneTest, ASilentRunGetsNoSoundObjects) {
    StartFurnished();
    EXPECT_EQ(furnished.sound.sounds, nullptr);
    EXPECT_EQ(app->GetWorld().FindObject("GameSounds", true), nullptr);
    EXPECT_EQ(app->GetWorld().FindObject("SoundButton", true), nullptr);
    EXPECT_TRUE(engine::UiElement::OnAnyPress().Empty()) << "nothing listens for presses";
    EXPECT_TRUE(RaycastButton::OnAnyPress().Empty());
}

TEST_F(SoundSceneTest, GameplayEventsPlayTheirEffects) {
    StartWithSound();
    ASSERT_NE(furnished.sound.sounds, nullptr);
    EXPECT_TRUE(engine::Log::Errors().empty()) << engine::Log::Errors().front();
    Heard();
    GameplayEvents& hub = *GameplayEvents::instance;

    // Orbs in quick succession climb a semitone each; after a pause the climb starts again.
    ASSERT_FALSE(scene.orbs.empty());
    for (int i = 0; i < 3; ++i) {
        hub.OnSpeedOrbCollected.Raise(*scene.orbs[0]);
        Step(6);
    }
    std::vector<engine::PlayedSound> orbs = Heard();
    ASSERT_EQ(Names(orbs), std::vector<std::string>({"orb", "orb", "orb"}));
    EXPECT_FLOAT_EQ(orbs[0].pitch, 1.0f);
    EXPECT_NEAR(orbs[2].pitch, std::exp2(2.0f / 12.0f), 1e-4f);
    Step(60);
    hub.OnSpeedOrbCollected.Raise(*scene.orbs[0]);
    orbs = Heard();
    ASSERT_EQ(orbs.size(), 1u);
    EXPECT_FLOAT_EQ(orbs[0].pitch, 1.0f);

    // Three pets' income in one frame, and a refusal repeated while standing on the shop: one
    // each.
    hub.OnPetIncome.Raise();
    hub.OnPetIncome.Raise();
    hub.OnPetIncome.Raise();
    hub.OnPurchaseRefused.Raise("Not Enough Energy!");
    hub.OnPurchaseRefused.Raise("Not Enough Energy!");
    EXPECT_EQ(Names(Heard()), std::vector<std::string>({"income", "refusal"}));

    const struct {
        void (*raise)(GameplayEvents&);
        const char* sound;
    } cases[] = {
        {[](GameplayEvents& h) { h.OnPetBought.Raise(); }, "purchase"},
        {[](GameplayEvents& h) { h.OnMergePets.Raise(); }, "merge"},
        {[](GameplayEvents& h) { h.OnPetsSold.Raise(2); }, "sale"},
        {[](GameplayEvents& h) { h.OnWarp.Raise(); }, "warp"},
        {[](GameplayEvents& h) { h.OnLockedPortal.Raise(); }, "portal_locked"},
        {[](GameplayEvents& h) { h.OnInventoryOpened.Raise(true); }, "room"},
    };
    for (const auto& c : cases) {
        c.raise(hub);
        EXPECT_EQ(Names(Heard()), std::vector<std::string>({c.sound}));
    }

    // The bar fills once per level: gains that find it full are not heard again.
    scene.player.level->AddExperience(1e6f);
    scene.player.level->AddExperience(10.0f);
    EXPECT_EQ(Names(Heard()), std::vector<std::string>({"xp_full"}));
    scene.player.level->LevelUp();
    EXPECT_EQ(Names(Heard()), std::vector<std::string>({"level_up"}));
}

// The first active one of a kind of control under root.
template <typename Control>
Control* First(engine::SceneObject& root) {
    std::vector<Control*> found;
    root.GetBehavioursInChildren(found, false);
    return found.empty() ? nullptr : found.front();
}

// A press in the middle of a control's rectangle.
engine::PointerEventData PressIn(const engine::UiElement& control) {
    engine::PointerEventData event;
    const engine::ScreenRect rect = control.PixelRect();
    event.position = (rect.min + rect.max) * 0.5f;
    return event;
}

TEST_F(SoundSceneTest, EveryControlClicksWhereverAndWhenItWasMade) {
    RegisterPopupTemplates();
    StartWithSound();
    ASSERT_NE(furnished.sound.sounds, nullptr);
    Heard();
    const auto taps = [](const std::vector<std::string>& heard, const char* sound) {
        return std::count(heard.begin(), heard.end(), sound);
    };

    // A key of the HUD, built with the scene.
    ASSERT_NE(pets.hud.inventoryButton, nullptr);
    pets.hud.inventoryButton->OnPointerClick({});
    EXPECT_EQ(taps(Names(Heard()), "tap"), 1);

    // The sound button clicks once, by itself, after its setting is on.
    ASSERT_TRUE(TapNamed("SoundButton"));
    EXPECT_EQ(Names(Heard()), std::vector<std::string>({"tap"}));

    // A popup opened long after the scene was built: its button is tapped on the screen.
    ASSERT_NE(UIService::Instance.Get(), nullptr);
    ASSERT_NE(UIService::Instance.Get()->OpenPopup("LevelCompletePopup", false), nullptr);
    Step(60);
    Heard();
    ASSERT_TRUE(TapNamed("NextLevelButton"));
    EXPECT_EQ(taps(Names(Heard()), "tap"), 1);

    // The debug menu's controls, made when it opens, click with its own sound and no tap: a
    // plain button, and a step control (which clicks on the press).
    ASSERT_NE(furnished.debugMenu.root, nullptr);
    DebugMenu::Instance->OpenDebug();
    Step();
    Heard();
    std::vector<engine::Button*> buttons;
    furnished.debugMenu.root->GetBehavioursInChildren(buttons, false);
    engine::Button* plain = nullptr;
    HoldedButton* step = nullptr;
    for (engine::Button* button : buttons) {
        auto* holded = dynamic_cast<HoldedButton*>(button);
        if (holded == nullptr && plain == nullptr) {
            plain = button;
        } else if (holded != nullptr && holded->repeatDelay > 0.0f && step == nullptr) {
            step = holded;
        }
    }
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(step, nullptr);
    plain->OnPointerClick({});
    step->OnPointerDown({});
    step->OnPointerUp({});
    EXPECT_EQ(Names(Heard()), std::vector<std::string>({"debug", "debug"}));

    // Its other controls, made with its pages: a switch, a slider, a text field, found page by
    // page (">" in the header turns them). Each press clicks once; a change from code (a paste,
    // a reset) is no press.
    engine::SceneObject& menu = *furnished.debugMenu.root;
    const std::vector<std::string> once{"debug"};
    bool toggled = false;
    bool slid = false;
    bool typed = false;
    for (int page = 0; page < 8 && !(toggled && slid && typed); ++page) {
        if (auto* toggle = First<engine::Toggle>(menu); toggle != nullptr && !toggled) {
            toggle->OnPointerClick({});
            EXPECT_EQ(Names(Heard()), once);
            toggle->SetIsOn(!toggle->IsOn());
            EXPECT_TRUE(Heard().empty());
            toggled = true;
        }
        if (auto* slider = First<engine::Slider>(menu); slider != nullptr && !slid) {
            slider->OnPointerDown(PressIn(*slider));
            slider->OnDrag(PressIn(*slider));
            EXPECT_EQ(Names(Heard()), once);
            slider->SetValue(slider->MinValue() + 0.3f * (slider->MaxValue() - slider->MinValue()));
            EXPECT_TRUE(Heard().empty());
            slid = true;
        }
        if (auto* field = First<engine::InputField>(menu); field != nullptr && !typed) {
            field->OnPointerDown({});
            EXPECT_EQ(Names(Heard()), once);
            typed = true;
        }
        engine::SceneObject* next = app->GetWorld().FindObject("Next");
        ASSERT_NE(next, nullptr);
        next->GetBehaviour<engine::Button>()->OnPointerClick({});
        Step();
        EXPECT_EQ(Names(Heard()), once);
    }
    EXPECT_TRUE(toggled && slid && typed);
    // A step control held: its repeats are heard, thinned to one every kRepeatGapSeconds.
    step->OnPointerDown({});
    Step(60);
    step->OnPointerUp({});
    const std::vector<std::string> held = Names(Heard());
    EXPECT_GE(held.size(), 5u);
    EXPECT_LE(held.size(), static_cast<std::size_t>(1.0f / GameSounds::kRepeatGapSeconds) + 1);
    DebugMenu::Instance->CloseDebug();
    Step();
    Heard();

    // A control made on the HUD after the scene was built, and the room's 3D sell button.
    ASSERT_NE(scene.hud.root, nullptr);
    engine::SceneObject& late = engine::Child(*scene.hud.root, "LateSwitch");
    late.AddBehaviour<engine::Toggle>().OnPointerClick({});
    ASSERT_NE(pets.room.sellButton, nullptr);
    pets.room.sellButton->Press();
    EXPECT_EQ(Names(Heard()), std::vector<std::string>({"tap", "tap"}));

    // Once the sounds are gone, nothing listens.
    engine::Destroy(furnished.sound.sounds->Object());
    Step();
    EXPECT_TRUE(engine::UiElement::OnAnyPress().Empty());
    EXPECT_TRUE(RaycastButton::OnAnyPress().Empty());
}

TEST_F(SoundSceneTest, TheTutorialPopupTypesWithASoftPatter) {
    StartWithSound();
    ASSERT_NE(furnished.tutorial.popup, nullptr);
    Heard();
    // 20 letters typed at 0.05 s each: a second of typing, a tick at most every 0.09 s.
    furnished.tutorial.popup->ShowText("Lets grab some orbs!");
    Step(120);
    const std::vector<std::string> heard = Names(Heard());
    const auto typed = std::count(heard.begin(), heard.end(), "type");
    EXPECT_GE(typed, 6);
    EXPECT_LE(typed, 12);
}

TEST_F(SoundSceneTest, TheTuneFollowsTheArea) {
    StartWithSound();
    ASSERT_NE(furnished.sound.sounds, nullptr);
    EXPECT_STREQ(furnished.sound.sounds->CurrentTune(), content::kLobbyScene);
    const content::WorldPlan& beach = content::WorldPlans()[0];
    Player().SetPosition(beach.origin + beach.spawn);
    EXPECT_STREQ(furnished.sound.sounds->CurrentTune(), beach.scene);
}

TEST_F(SoundSceneTest, TheSoundButtonStepsThroughItsSettingsAndStoresThem) {
    StartWithSound();
    ASSERT_NE(furnished.sound.button, nullptr);
    engine::Audio& audio = engine::Audio::Current();
    EXPECT_EQ(furnished.sound.buttonText->GetText(), "SOUND ON");
    const struct {
        const char* caption;
        bool effects;
        bool music;
    } steps[] = {
        {"MUSIC OFF", true, false},
        {"SOUND OFF", false, false},
        {"SOUND ON", true, true},
    };
    for (const auto& step : steps) {
        furnished.sound.button->OnClick().Raise();
        EXPECT_EQ(furnished.sound.buttonText->GetText(), step.caption);
        EXPECT_EQ(audio.EffectsOn(), step.effects);
        EXPECT_EQ(audio.MusicOn(), step.music);
        EXPECT_EQ(store.GetInt(GameSounds::SOUND_EFFECTS_KEY, -1), step.effects ? 1 : 0);
        EXPECT_EQ(store.GetInt(GameSounds::SOUND_MUSIC_KEY, -1), step.music ? 1 : 0);
    }
    // A stored setting is read back when the next scene is built.
    store.SetInt(GameSounds::SOUND_EFFECTS_KEY, 0);
    StartWithSound();
    EXPECT_EQ(furnished.sound.buttonText->GetText(), "SOUND OFF");
    EXPECT_FALSE(engine::Audio::Current().EffectsOn());
}

}  // namespace
