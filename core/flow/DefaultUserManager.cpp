/*
 * Carries the current level between the preference store and the game. Creation reads the stored
 * record; the first frame hooks Save to the record's change list and the two level handlers to the
 * bus. From then on a level event sets the level, the setter raises the list, and Save writes the
 * record in the same call. The handlers therefore never call Save themselves, and nothing is
 * written while the record is still loading.
 */
#include "core/flow/DefaultUserManager.h"

#include <algorithm>
#include <climits>
#include <string>
#include <utility>

#include "core/events/DefaultGameEventSystemManager.h"
#include "core/events/LevelCompletedEvent.h"
#include "engine/base/Log.h"
#include "engine/prefs/PreferenceStore.h"

engine::ObjectRef<DefaultUserManager> DefaultUserManager::Instance;

void DefaultUserManager::OnCreate() {
    Load();
    // Published after Load, so whoever finds the manager through Instance finds the loaded record
    // too.
    Instance = this;
}

void DefaultUserManager::Load() {
    engine::PreferenceStore& store = engine::PreferenceStore::Current();
    // A missing key is simply a new player, so unlike the two failures below it is not logged.
    // Nothing is stored until the level is next set.
    if (!store.HasKey(USER_DATA_PREF_KEY)) {
        userData = DefaultUserData::DefaultNewUserData();
        return;
    }
    const std::string text = store.GetString(USER_DATA_PREF_KEY);
    const engine::RecordParse<DefaultUserData> parsed =
        engine::FromRecordJson<DefaultUserData>(text);
    // A bad value stays in the store until the first level change overwrites it, so nothing is
    // lost that someone might still want to look at.
    if (!parsed.ok) {
        const std::string why = parsed.empty ? "it is empty or not a string" : parsed.error;
        engine::Log::Error("User data: the stored \"UserData\" value '" + text +
                           "' is not a valid record (" + why + "); starting at level 0");
        userData = DefaultUserData::DefaultNewUserData();
        return;
    }
    // A record can parse and still hold a level that no table row has. Together with the clamp in
    // the override handler this keeps the level at 0 or above.
    if (parsed.value.CurrentLevel() < 0) {
        engine::Log::Error("User data: the stored \"UserData\" value '" + text +
                           "' holds a negative level; starting at level 0");
        userData = DefaultUserData::DefaultNewUserData();
        return;
    }
    // Only the number is taken over from the parsed record; the record itself is built afresh
    // around it.
    userData = DefaultUserData(parsed.value.CurrentLevel());
}

void DefaultUserManager::SetUserData(DefaultUserData data) {
    // Save is tied to the list inside the record, so it has to leave the old record and join the
    // new one around the assignment.
    if (bound) {
        userData.OnUserDataModified.Remove(engine::Bind(this, &DefaultUserManager::Save));
    }
    // The assignment bypasses the setter, so replacing the record does not save it; it reaches the
    // store at its next level change.
    userData = std::move(data);
    if (bound) {
        userData.OnUserDataModified.Add(engine::Bind(this, &DefaultUserManager::Save));
    }
}

void DefaultUserManager::OnFirstFrame() {
    // Hooked up before the bus is checked, so that without a bus direct changes to the record are
    // still saved.
    userData.OnUserDataModified.Add(engine::Bind(this, &DefaultUserManager::Save));
    bound = true;
    if (!DefaultGameEventSystemManager::Instance) {
        engine::Log::Error("User data: there is no event bus; level events will not be heard");
        return;
    }
    EventSystem::GameEventSystem& bus = DefaultGameEventSystemManager::Instance->GameEventSystem();
    bus.AddEventListener<EventSystem::LevelCompletedEvent>(
        engine::Bind(this, &DefaultUserManager::OnLevelCompletedEventHandler));
    bus.AddEventListener<ForceOverrideUserLevelEvent>(
        engine::Bind(this, &DefaultUserManager::OnForceOverrideUserLevelEventHandler));
}

void DefaultUserManager::OnDestroyed() {
    userData.OnUserDataModified.Remove(engine::Bind(this, &DefaultUserManager::Save));
    bound = false;
    // The bus may be gone before this manager at shutdown, and then there is nothing to
    // unsubscribe from.
    if (!DefaultGameEventSystemManager::Instance) {
        return;
    }
    EventSystem::GameEventSystem& bus = DefaultGameEventSystemManager::Instance->GameEventSystem();
    bus.RemoveEvent<EventSystem::LevelCompletedEvent>(
        engine::Bind(this, &DefaultUserManager::OnLevelCompletedEventHandler));
    bus.RemoveEventListener<ForceOverrideUserLevelEvent>(
        engine::Bind(this, &DefaultUserManager::OnForceOverrideUserLevelEventHandler));
}

void DefaultUserManager::Save() {
    engine::PreferenceStore::Current().SetString(USER_DATA_PREF_KEY,
                                                 engine::ToRecordJson(userData));
}

void DefaultUserManager::OnLevelCompletedEventHandler() {
    const int level = userData.CurrentLevel();
    // Level 4 becomes 5. At INT_MAX the level stays put instead of overflowing, but the setter
    // still raises, so the record is saved all the same.
    userData.SetCurrentLevel(level == INT_MAX ? level : level + 1);
}

void DefaultUserManager::OnForceOverrideUserLevelEventHandler(
    const ForceOverrideUserLevelEvent& gameEvent) {
    // Widened, so that no stored level and step can overflow; below 0 means the first level.
    const long long sum =
        static_cast<long long>(userData.CurrentLevel()) + gameEvent.LevelsToModify();
    // Level 2 with a step of -5 sums to -3 and is stored as 0; INT_MAX with a step of 1 stays
    // INT_MAX. The clamp also guarantees that the narrowing cast fits.
    userData.SetCurrentLevel(static_cast<int>(std::clamp<long long>(sum, 0, INT_MAX)));
}
