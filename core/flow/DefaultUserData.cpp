/*
 * Constructor and new-user factory both set the level through the setter, which stores before
 * raising, so handlers read the new value.
 */
#include "core/flow/DefaultUserData.h"

DefaultUserData::DefaultUserData(int level) {
    SetCurrentLevel(level);
}

DefaultUserData DefaultUserData::DefaultNewUserData() {
    DefaultUserData data;
    data.SetCurrentLevel(0);
    return data;
}

void DefaultUserData::SetCurrentLevel(int level) {
    currentLevel = level;
    OnUserDataModified.Raise();
}
