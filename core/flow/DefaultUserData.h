#pragma once

#include <tuple>

#include "engine/base/CallbackList.h"
#include "engine/prefs/RecordJson.h"

// The persistent user record: the player's current scene level, the zero-based index of the
// level whose scene the game flow loads (not the player's experience level). Saved as record
// JSON, {"currentLevel":N}.
class DefaultUserData {
public:
    // Current level 0, nothing raised; what record JSON parses into.
    DefaultUserData() = default;
    // Sets the level through the setter; the list is still empty, so nothing is heard.
    explicit DefaultUserData(int level);

    // A new player's record.
    static DefaultUserData DefaultNewUserData();

    int CurrentLevel() const { return currentLevel; }
    // Raises OnUserDataModified every time, even when the value stays the same.
    void SetCurrentLevel(int level);

    // Raised after every change of the current level.
    engine::CallbackList<> OnUserDataModified;

private:
    friend struct engine::RecordFields<DefaultUserData>;

    int currentLevel = 0;
};

template <>
struct engine::RecordFields<DefaultUserData> {
    static auto Fields() {
        return std::make_tuple(engine::Field("currentLevel", &DefaultUserData::currentLevel));
    }
};
