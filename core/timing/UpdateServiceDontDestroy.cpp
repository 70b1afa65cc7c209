/*
 * Registers a separately reached service and marks its object to outlive scene loads.
 */
#include "core/timing/UpdateServiceDontDestroy.h"

#include "engine/scene/SceneObject.h"

engine::ObjectRef<UpdateServiceDontDestroy> UpdateServiceDontDestroy::Instance;

void UpdateServiceDontDestroy::OnCreate() {
    Instance = this;
    Object().MarkSurvivor();
}
