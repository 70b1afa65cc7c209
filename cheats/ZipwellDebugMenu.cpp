/*
 * Ties the game's tunable numbers to rows of a debug page and to their stored values. One table of
 * constants feeds two paths: ApplyStoredTuning reads the store directly and writes the globals
 * early, while OnCreate builds the page, whose rows load the same values and pass them to the
 * setters. Both paths must agree on key, default and clamping, or a value would change when the
 * page appears. The setters write to global variables, the player level or the scene's colour
 * adjustment.
 */
#include "cheats/ZipwellDebugMenu.h"

#include <string>
#include <type_traits>

#include "debugmenu/items/DebugFloat.h"
#include "debugmenu/items/DebugInt.h"
#include "debugmenu/shell/DebugMenuFactory.h"
#include "debugmenu/shell/EasyDebugPage.h"
#include "engine/base/Callback.h"
#include "engine/base/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/PostProcessProfile.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/GlobalVariables.h"
#include "gameplay/player/PlayerLevel.h"

namespace Zipwell::Scripts {

namespace {

// One row's fixed data, shared by the page and the direct read of the store. T is float or int,
// and must match both the kind of input built for the row and its setter's parameter.
template <typename T>
struct Row {
    const char* label;
    T min;
    T max;
    T defaultValue;
    T step;
};

// The rows in the order the page shows them; the defaults are the game's balance (see the
// levels table's loader in content for how they fit together).
constexpr Row<float> kBaseSpeed{"Base Speed", 1.0f, 20.0f, 4.0f, 0.1f};
constexpr Row<float> kMaxSpeed{"Max Speed", 3.0f, 25.0f, 12.0f, 0.1f};
constexpr Row<int> kOrbExperience{"Orb Experience", 1, 20, 2, 1};
constexpr Row<int> kBuyPetCost{"Base Cost Of Pets", 10, 5000, 100, 1};
constexpr Row<int> kPetExperienceOverTime{"Pets Experience Over Time", 1, 20, 2, 1};
// Unlike the rows above, this one and the two colour rows have no global variable behind them, so
// their values take effect only through the page's setters.
constexpr Row<int> kLevel2ExpRequired{"Level2Exp Required", 1000, 50000, 2000, 100};
constexpr Row<float> kSaturation{"Saturation", -100.0f, 100.0f, 0.0f, 1.0f};
constexpr Row<float> kContrast{"Contrast", -100.0f, 100.0f, 0.0f, 1.0f};

// Every row is built the same way: the preference-store strategy (the factory's default), its
// label and callback, its range, default and step, then Finish, which loads, clamps and reports.
template <typename Item, typename T>
void Build(Item& item, const Row<T>& row, engine::Callback<void(T)> callback) {
    // Finish has to stay last: it reports the loaded value, so a callback, bound or default given
    // after it would miss that first report.
    item.SetItemDescription(row.label)
        .OnValueChanged(std::move(callback))
        .SetMinClamp(row.min)
        .SetMaxClamp(row.max)
        .SetDefaultValue(row.defaultValue)
        .SetIncrementalValue(row.step)
        .Finish();
}

// The value the row's item loads: the stored one, or the default, clamped as the item clamps
// (the lower bound first).
template <typename T>
T StoredValue(const Row<T>& row) {
    // With nothing stored, "Base Speed" gives its default 4; a stored 25 gives 20 and a stored 0.5
    // gives 1. The store itself is only read here, so an out-of-range entry stays in it as it was.
    engine::PreferenceStore& store = engine::PreferenceStore::Current();
    T value = row.defaultValue;
    if constexpr (std::is_same_v<T, float>) {
        // The label is part of the key, so rewording a row's label abandons the value saved under
        // the old one and the row falls back to its default.
        value = store.GetFloat(std::string(DebugFloat::DEBUG_PREF_KEY) + row.label, value);
    } else {
        value = store.GetInt(std::string(DebugInt::DEBUG_PREF_KEY) + row.label, value);
    }
    if (value < row.min) {
        return row.min;
    }
    return value > row.max ? row.max : value;
}

}  // namespace

// Needs no instance and no scene, only the current preference store. A new row that writes a
// global variable needs a line here as well as in OnCreate.
void ZipwellDebugMenu::ApplyStoredTuning() {
    GlobalVariables::minSpeed = StoredValue(kBaseSpeed);
    GlobalVariables::maxSpeed = StoredValue(kMaxSpeed);
    GlobalVariables::orbExperience = StoredValue(kOrbExperience);
    GlobalVariables::buyPetCost = StoredValue(kBuyPetCost);
    GlobalVariables::petExperienceOverTime = StoredValue(kPetExperienceOverTime);
}

// Setters run during this call, not just on later edits, because each row reports its value as it
// is finished. Whatever they reach, such as the player level, must therefore exist by now.
void ZipwellDebugMenu::OnCreate() {
    DebugMenuFactory* factory = DebugMenuFactory::Instance.Get();
    if (factory == nullptr) {
        engine::Log::Error("ZipwellDebugMenu: no debug menu factory; the tuning stays as it is");
        return;
    }
    EasyDebugPage& page = factory->CreateDebugCategory(kPageTitle, true);
    // The two helpers differ only in the input they ask the factory for. The bound callback holds
    // this object, on which the setter is called at each later change.
    const auto addFloat = [&](const Row<float>& row, void (ZipwellDebugMenu::*set)(float)) {
        Build(factory->CreateDebugInput(page, nullptr), row, engine::Bind(this, set));
    };
    const auto addInt = [&](const Row<int>& row, void (ZipwellDebugMenu::*set)(int)) {
        Build(factory->CreateDebugInputInt(page, nullptr), row, engine::Bind(this, set));
    };
    // The order of these calls is the order of the rows on the page.
    addFloat(kBaseSpeed, &ZipwellDebugMenu::SetBaseSpeed);
    addFloat(kMaxSpeed, &ZipwellDebugMenu::SetMaxSpeed);
    addInt(kOrbExperience, &ZipwellDebugMenu::SetOrbExperience);
    addInt(kBuyPetCost, &ZipwellDebugMenu::SetBuyPetCost);
    addInt(kPetExperienceOverTime, &ZipwellDebugMenu::SetPetExperienceOverTime);
    addInt(kLevel2ExpRequired, &ZipwellDebugMenu::SetLevel2ExpRequired);
    addFloat(kSaturation, &ZipwellDebugMenu::SetSaturation);
    addFloat(kContrast, &ZipwellDebugMenu::SetContrast);
}

void ZipwellDebugMenu::SetBaseSpeed(float value) {
    GlobalVariables::minSpeed = value;
}

void ZipwellDebugMenu::SetMaxSpeed(float value) {
    GlobalVariables::maxSpeed = value;
}

void ZipwellDebugMenu::SetOrbExperience(int value) {
    GlobalVariables::orbExperience = value;
}

void ZipwellDebugMenu::SetBuyPetCost(int value) {
    GlobalVariables::buyPetCost = value;
}

void ZipwellDebugMenu::SetPetExperienceOverTime(int value) {
    GlobalVariables::petExperienceOverTime = value;
}

// With nothing stored, building the page calls this with 2000, so the table's entry is overwritten
// in every run and not only after an edit.
void ZipwellDebugMenu::SetLevel2ExpRequired(int value) {
    const GameplayManager* root = GameplayManager::instance.Get();
    if (root == nullptr || root->playerLevel == nullptr) {
        engine::Log::Error("ZipwellDebugMenu: no player level to take \"" +
                           std::string(kLevel2ExpRequired.label) + "\"");
        return;
    }
    // Entry 1 of the table: from level 1 to level 2. The call re-caps the stored experience.
    root->playerLevel->SetLevelExperience(1, value);
}

void ZipwellDebugMenu::SetSaturation(float value) {
    // Without a profile, or with one that has no colour adjustment, the value is dropped here
    // without a log; the row still keeps it.
    if (engine::ColorAdjustment* adjustment =
            volumeProfile != nullptr ? volumeProfile->GetColorAdjustment() : nullptr) {
        adjustment->SetSaturation(value);
    }
}

void ZipwellDebugMenu::SetContrast(float value) {
    if (engine::ColorAdjustment* adjustment =
            volumeProfile != nullptr ? volumeProfile->GetColorAdjustment() : nullptr) {
        adjustment->SetContrast(value);
    }
}

}  // namespace Zipwell::Scripts
