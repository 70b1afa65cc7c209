#pragma once

#include "core/events/ForceOverrideUserLevelEvent.h"
#include "core/flow/DefaultUserData.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ObjectRef.h"

// Keeps the user record: read from the preference store on creation, moved by the level
// events of the bus, and written back whole, in the same call, at every change. Sits with the
// game-flow managers on the object that survives level loads.
class DefaultUserManager : public engine::Behaviour {
public:
    static constexpr const char* USER_DATA_PREF_KEY = "UserData";

    // Set on creation, once the record is loaded; reads empty once the manager is gone.
    static engine::ObjectRef<DefaultUserManager> Instance;

    DefaultUserData& UserData() { return userData; }
    const DefaultUserData& UserData() const { return userData; }
    // Replaces the record; once bound, the new record is saved at its changes as well.
    void SetUserData(DefaultUserData data);

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    void Load();
    void Save();
    void OnLevelCompletedEventHandler();
    void OnForceOverrideUserLevelEventHandler(const ForceOverrideUserLevelEvent& gameEvent);

    DefaultUserData userData;
    bool bound = false;
};
