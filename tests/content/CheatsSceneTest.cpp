// The tuning page and the developer's keys in the real gameplay scene: what the page sets when
// it is built, each cheat key and several in one frame, the keys' silence while a field has the
// focus, and none of it outside developer mode.
#include <string>

#include <gtest/gtest.h>

#include "cheats/DebugMenuKey.h"
#include "cheats/InputCheats.h"
#include "cheats/ZipwellDebugMenu.h"
#include "debugmenu/items/DebugFloat.h"
#include "debugmenu/items/DebugInt.h"
#include "debugmenu/shell/DebugMenu.h"
#include "debugmenu/shell/EasyDebugPage.h"
#include "engine/render/PostProcessProfile.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "gameplay/GlobalVariables.h"
#include "gameplay/player/NewJoystick.h"
#include "pets/PetsInventoryWorld.h"
#include "tests/content/GameplaySceneFixture.h"

namespace {

using engine::Input;
using engine::Key;
using Zipwell::Scripts::GlobalVariables;
using Zipwell::Scripts::InputCheats;
using Zipwell::Scripts::Player::PlayerLevel;
using Zipwell::Scripts::Player::PlayerSpeed;

class CheatsSceneTest : public scenetest::GameplaySceneFixture {
protected:
    void StartDeveloper() {
        developerMode = true;
        StartFurnished();
    }

    int PetCount() const {
        int count = 0;
        for (const engine::SceneObject* object : app->GetWorld().Objects()) {
            count += object->Tag() == "Pet" ? 1 : 0;
        }
        return count;
    }
    // Keys that go down together in one frame, and up in the next.
    void Press(std::initializer_list<Key> keys) {
        for (Key key : keys) {
            Input::FeedKeyDown(key);
        }
        Step();
        for (Key key : keys) {
            Input::FeedKeyUp(key);
        }
        Step();
    }
    EasyDebugPage* TuningPage() const {
        for (EasyDebugPage* page : DebugMenu::Instance->Pages()) {
            if (page->pageDescriptionLabel != nullptr &&
                page->pageDescriptionLabel->GetText() ==
                    Zipwell::Scripts::ZipwellDebugMenu::kPageTitle) {
                return page;
            }
        }
        return nullptr;
    }
};

TEST_F(CheatsSceneTest, ThePageSetsTheGameFromItsDefaultsAndItsStoredValues) {
    // Stored by an earlier run: a speed above today's range, a price and a colour grade.
    store.SetFloat("DebugFloatBase Speed", 25.0f);
    store.SetInt("DebugIntBase Cost Of Pets", 250);
    store.SetFloat("DebugFloatSaturation", -40.0f);
    StartFurnished();
    EXPECT_TRUE(engine::Log::Errors().empty()) << engine::Log::Errors().front();

    EXPECT_FLOAT_EQ(GlobalVariables::minSpeed, 20.0f) << "25 is clamped to the row's maximum";
    EXPECT_FLOAT_EQ(store.GetFloat("DebugFloatBase Speed"), 20.0f) << "and written back";
    EXPECT_EQ(GlobalVariables::buyPetCost, 250);
    EXPECT_FLOAT_EQ(GlobalVariables::maxSpeed, 12.0f);
    EXPECT_EQ(GlobalVariables::orbExperience, 2);
    EXPECT_EQ(GlobalVariables::petExperienceOverTime, 2);
    EXPECT_EQ(ExperienceText(), "0/2000");
    const engine::ColorAdjustment* grade = scene.postProcess->GetColorAdjustment();
    ASSERT_NE(grade, nullptr);
    EXPECT_FLOAT_EQ(grade->Saturation(), -40.0f);
    EXPECT_FLOAT_EQ(grade->Contrast(), 0.0f);

    // Every row is stored under its kind's prefix and its label once the page is built.
    for (const char* key :
         {"DebugFloatMax Speed", "DebugIntOrb Experience", "DebugIntPets Experience Over Time",
          "DebugIntLevel2Exp Required", "DebugFloatContrast"}) {
        EXPECT_TRUE(store.HasKey(key)) << key;
    }
    // The page is one of the menu's, though it was built after the menu.
    EasyDebugPage* page = TuningPage();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->allInputs.size(), 4u);
    ASSERT_EQ(page->allIntInputs.size(), 4u);

    // A change on the page takes effect at once: a new first requirement re-caps the bar.
    page->allIntInputs[3]->UpdateValueFromInput("1000");
    EXPECT_EQ(ExperienceText(), "0/1000");
    page->allInputs[3]->UpdateValueFromInput("35");
    EXPECT_FLOAT_EQ(grade->Contrast(), 35.0f);
    EXPECT_FLOAT_EQ(store.GetFloat("DebugFloatContrast"), 35.0f);
}

TEST_F(CheatsSceneTest, EachCheatKeyDoesItsOneThing) {
    StartDeveloper();
    ASSERT_NE(furnished.cheats.cheats, nullptr);
    PlayerLevel& level = *scene.player.level;
    PlayerSpeed& speed = *scene.player.speed;
    level.SetPlayerCurrentLevel(2);
    const float speedBefore = Speed();

    Press({Key::KeypadPlus});
    EXPECT_EQ(Coins(), InputCheats::kCoins);
    EXPECT_NEAR(Speed() - speedBefore, 10.0f / 600.0f, 1e-4f) << "10 energy at level 2";

    Press({Key::Space});
    EXPECT_FLOAT_EQ(Experience(), InputCheats::kExperience);

    Press({Key::C});
    EXPECT_EQ(PetCount(), 1);

    Press({Key::I});
    EXPECT_TRUE(pets.room.world->IsOpen());
    Press({Key::I});
    EXPECT_FALSE(pets.room.world->IsOpen());

    speed.SetSpeed(9.0f);
    Press({Key::R});
    EXPECT_EQ(level.PlayerCurrentLevel(), 1);
    EXPECT_FLOAT_EQ(Experience(), 0.0f);
    EXPECT_EQ(Coins(), 0);
    EXPECT_FLOAT_EQ(Speed(), GlobalVariables::minSpeed);
    EXPECT_EQ(PetCount(), 0);
}

// Keys of one frame act in the table's order: plus, space, R, C, I.
TEST_F(CheatsSceneTest, SeveralKeysInOneFrameActInTheirOrder) {
    StartDeveloper();
    Press({Key::C, Key::Space, Key::KeypadPlus});
    EXPECT_EQ(Coins(), InputCheats::kCoins);
    EXPECT_FLOAT_EQ(Experience(), InputCheats::kExperience);
    EXPECT_EQ(PetCount(), 1);

    // R comes after plus and space, so their gains are wiped; C comes after R, so its pet stays.
    Press({Key::C, Key::R, Key::Space, Key::KeypadPlus});
    EXPECT_EQ(Coins(), 0);
    EXPECT_FLOAT_EQ(Experience(), 0.0f);
    EXPECT_EQ(PetCount(), 1);
}

TEST_F(CheatsSceneTest, KeysTypedIntoAFocusedFieldReachOnlyTheField) {
    StartDeveloper();
    Press({Key::KeypadPlus});
    ASSERT_EQ(Coins(), InputCheats::kCoins);
    // The menu open on the tuning page, and its first whole-number field taking the typing.
    const std::vector<EasyDebugPage*> pages = DebugMenu::Instance->Pages();
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (pages[i] == TuningPage()) {
            store.SetInt(DebugMenu::EASY_DEBUG_PAGE_PREF_KEY, static_cast<int>(i));
        }
    }
    DebugMenu::Instance->OpenDebug();
    Step();
    engine::InputField* field = TuningPage()->allIntInputs[0]->debugInputField;
    ASSERT_NE(field, nullptr);
    field->Focus();
    Step();
    ASSERT_TRUE(field->IsFocused());

    const glm::vec2 before = PlayerAt();
    Input::FeedKeyDown(Key::W);
    Input::FeedKeyDown(Key::D);
    Step(30);
    EXPECT_FALSE(Zipwell::Scripts::NewJoystick::KeysSteer());
    EXPECT_LT(glm::length(PlayerAt() - before), 0.01f) << "WASD do not steer while typing";
    Input::FeedKeyUp(Key::W);
    Input::FeedKeyUp(Key::D);
    Press({Key::R, Key::C, Key::I, Key::Backquote});
    EXPECT_EQ(Coins(), InputCheats::kCoins) << "R is a letter of the field's";
    EXPECT_EQ(PetCount(), 0);
    EXPECT_FALSE(pets.room.world->IsOpen());
    EXPECT_TRUE(DebugMenu::Instance->Open()) << "the menu key is a character too";

    engine::UiEventSystem::ClearFocus();
    Press({Key::R});
    EXPECT_EQ(Coins(), 0) << "the keys are heard again once the field lets go";
}

TEST_F(CheatsSceneTest, TheMenuKeyAndButtonBelongToDeveloperMode) {
    StartDeveloper();
    ASSERT_NE(furnished.debugMenu.debugButton, nullptr);
    EXPECT_TRUE(furnished.debugMenu.debugButton->ActiveSelf()) << "the corner button shows";
    Press({Key::Backquote});
    EXPECT_TRUE(DebugMenu::Instance->Open());
    Press({Key::Backquote});
    EXPECT_FALSE(DebugMenu::Instance->Open());

    // The button takes a finger and the mouse alike.
    const engine::ScreenRect rect =
        engine::RectTransform::Of(*furnished.debugMenu.debugButton).Rect();
    const glm::vec2 button = (rect.min + rect.max) * 0.5f;
    Tap(button);
    EXPECT_TRUE(DebugMenu::Instance->Open()) << "a finger on the button";
    Press({Key::Backquote});
    Input::FeedPointerDown(Input::kMousePointerId, button);
    Step(2);
    Input::FeedPointerUp(Input::kMousePointerId, button);
    Step(2);
    EXPECT_TRUE(DebugMenu::Instance->Open()) << "a click on the button";
}

TEST_F(CheatsSceneTest, APlayerHasNoCheatsNoMenuKeyAndNoButton) {
    StartFurnished();
    store.SetInt(Zipwell::Scripts::Wallet::PLAYER_COINS_KEY, 500);
    EXPECT_EQ(furnished.cheats.cheats, nullptr);
    EXPECT_EQ(furnished.cheats.menuKey, nullptr);
    ASSERT_NE(furnished.cheats.tuning, nullptr) << "the tuning page is there all the same";
    EXPECT_FALSE(furnished.debugMenu.debugButton->ActiveSelf());
    Press({Key::R, Key::C, Key::Space, Key::KeypadPlus, Key::Backquote});
    EXPECT_EQ(Coins(), 500);
    EXPECT_FLOAT_EQ(Experience(), 0.0f);
    EXPECT_EQ(PetCount(), 0);
    EXPECT_FALSE(DebugMenu::Instance->Open());
}

}  // namespace
