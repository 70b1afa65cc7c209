#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "core/camera/BlockerScan.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class Camera;
class MeshRenderer;
}  // namespace engine

class SimpleFollowCamera;

// Keeps the runner in sight: every frame, each renderer whose box lies across the line from
// the camera to the follow camera's target (a portal's disc, a palm's fronds, a tree) fades to
// kFadedOpacity, and comes back once the line is clear again. Things smaller than
// BlockerScan::kMinRadius (orbs' cores, flowers) never hide the runner and are left alone, and
// so is the target itself. Sits on the camera rig.
class OccluderFade : public engine::Behaviour {
public:
    static constexpr float kFadedOpacity = 0.25f;
    // Opacity change per second, both ways.
    static constexpr float kFadeSpeed = 5.0f;
    // The points of the target kept in sight: its middle and its head.
    static constexpr float kTargetLow = 0.6f;
    static constexpr float kTargetHigh = 1.6f;

    OccluderFade(SimpleFollowCamera& follow, engine::Camera& camera)
        : follow(&follow), camera(&camera) {}

    // True while the renderer stands between the camera and the target.
    bool IsInTheWay(const engine::MeshRenderer& renderer) const;

    void AfterFrame() override;
    void OnDisable() override;

private:
    struct Faded {
        engine::ObjectRef<engine::MeshRenderer> renderer;
        bool inTheWay = false;
    };

    Faded& Track(engine::MeshRenderer& renderer);

    SimpleFollowCamera* follow;
    engine::Camera* camera;
    std::vector<Faded> faded;
    BlockerScan scan;
    std::vector<engine::MeshRenderer*> blocking;
};
