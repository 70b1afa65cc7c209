/*
 * Creation publishes this manager as Instance, replacing any earlier one.
 */
#include "core/events/DefaultGameEventSystemManager.h"

engine::ObjectRef<DefaultGameEventSystemManager> DefaultGameEventSystemManager::Instance;

void DefaultGameEventSystemManager::OnCreate() {
    Instance = this;
}
