#pragma once

#include "engine/scene/Behaviour.h"

class LevelTeleport;

// A trigger volume just outside a portal's lock box (on the lock's object, so it is there only
// while the portal is shown locked): the runner walking into the lock tells the portal, which
// says why it stays shut.
class LockedPortalTouch : public engine::Behaviour {
public:
    LevelTeleport* portal = nullptr;

    void OnTriggerEnter(engine::Collider& other) override;
};
