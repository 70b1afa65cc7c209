/*
 * Compares the rig's position with the follow's final position after each frame; a gap of exactly
 * kCutDistance still glides.
 */
#include "core/camera/CameraCut.h"

#include <glm/geometric.hpp>

#include "core/camera/SimpleFollowCamera.h"
#include "engine/scene/SceneObject.h"

void CameraCut::AfterFrame() {
    engine::SceneObject* target = follow->Target();
    if (target == nullptr) {
        return;
    }
    if (glm::distance(Object().Position(), follow->FinalPositionOffset()) > kCutDistance) {
        follow->Init(*target, /*instantUpdate=*/true);
    }
}
