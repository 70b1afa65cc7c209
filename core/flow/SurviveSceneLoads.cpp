/*
 * Marks the scene object as a survivor as soon as the behaviour is created.
 */
#include "core/flow/SurviveSceneLoads.h"

#include "engine/scene/SceneObject.h"

void SurviveSceneLoads::OnCreate() {
    Object().MarkSurvivor();
}
