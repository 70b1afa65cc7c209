/*
 * Hands the player's own object to the follow camera once, at creation; without a camera it only
 * logs an error.
 */
#include "gameplay/player/PlayerInstaller.h"

#include "core/camera/SimpleFollowCamera.h"
#include "engine/base/Log.h"

namespace Zipwell::Scripts::Player {

void PlayerInstaller::OnCreate() {
    if (followCamera == nullptr) {
        engine::Log::Error("PlayerInstaller: no follow camera is set");
        return;
    }
    followCamera->Init(Object(), /*instantUpdate=*/true);
}

}  // namespace Zipwell::Scripts::Player
