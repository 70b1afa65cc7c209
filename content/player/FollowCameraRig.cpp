#include "content/player/FollowCameraRig.h"

#include <glm/vec3.hpp>

#include "content/look/Look.h"
#include "core/camera/CameraCut.h"
#include "core/camera/OccluderFade.h"
#include "core/camera/SimpleFollowCamera.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"

namespace content {

namespace {

// 13 units from the runner along a 39-degree line: the 1.8-unit runner stands about a tenth of
// the 1280-pixel screen tall. The view is pitched a little less than that line, so the runner
// stands below the middle of the screen and more of the way ahead shows.
const glm::vec3 kOffset{0.0f, 8.0f, -10.0f};
const glm::vec3 kAngles{32.0f, 0.0f, 0.0f};
constexpr float kFieldOfView = 60.0f;
constexpr float kSmoothTime = 0.25f;
// The areas lie 300 units apart: never draw one from another.
constexpr float kFarClip = 160.0f;

}  // namespace

SimpleFollowCamera& BuildFollowCamera(engine::World& world) {
    engine::SceneObject& rig = world.CreateObject("CameraRig");
    rig.SetPosition(kOffset);
    auto& follow = rig.AddBehaviour<SimpleFollowCamera>();
    engine::SceneObject& cameraObject = world.CreateObject("MainCamera", &rig);
    auto& camera = cameraObject.AddBehaviour<engine::Camera>();
    camera.SetFieldOfView(kFieldOfView);
    camera.SetFarClip(kFarClip);
    camera.SetSky(palette::kSkyTop, palette::kSkyHorizon);
    follow.camera = &camera;
    follow.customPositionOffset = kOffset;
    follow.customRotationOffset = kAngles;
    follow.customFovOffset = kFieldOfView;
    follow.smoothTime = kSmoothTime;
    rig.AddBehaviour<CameraCut>(follow);
    rig.AddBehaviour<OccluderFade>(follow, camera);
    return follow;
}

}  // namespace content
