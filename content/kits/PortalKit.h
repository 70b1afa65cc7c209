#pragma once

#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"

namespace engine {
class BoxCollider;
class MeshRenderer;
class ParticleEmitter;
class TextLabel3D;
}  // namespace engine

class LevelTeleport;

namespace content {

// What a level designer decides about one portal.
struct PortalPlan {
    std::string name;
    // The world's name over the arch ("BEACH"), and what opens it (0: always open, no label).
    std::string title;
    int requiredLevel = 1;
    // On the area's ground. Its front (level label, padlock) faces its local -z: with yaw 0
    // (degrees about y) it looks back at a runner coming from the camera's side.
    glm::vec3 position{0.0f};
    float yaw = 0.0f;
};

// Builds portals: a stone arch with a striped membrane (the renderer's second material, which
// the portal tints open or locked), its trigger volume, the lock collider that closes the way
// while the portal is locked, open and locked particles (the locked ones with a padlock), the
// "LVL n" label and the world's name, the centre and the arrival point inside the volume.
class PortalKit {
public:
    PortalKit();

    LevelTeleport& Portal(engine::SceneObject& parent, const PortalPlan& plan);
    // Each warps to the other's arrival point.
    static void Pair(LevelTeleport& a, LevelTeleport& b);

    // The trigger volume (full sizes) and the lock box around it: the lock must keep the
    // runner's capsule (radius 0.4, skin 0.08) out of the volume, or a locked portal would warp.
    static constexpr glm::vec3 kVolumeSize{2.2f, 3.0f, 1.0f};
    static constexpr glm::vec3 kLockSize{3.4f, 3.6f, 2.3f};

private:
    // The build steps of one portal, in the order its parts are made.
    struct Markers {
        engine::SceneObject* centre = nullptr;
        engine::SceneObject* arrival = nullptr;
        engine::BoxCollider* lock = nullptr;
    };
    struct Motes {
        engine::ParticleEmitter* open = nullptr;
        engine::ParticleEmitter* locked = nullptr;
        engine::SceneObject* padlock = nullptr;
    };
    engine::MeshRenderer& Arch(engine::SceneObject& root) const;
    static Markers MarkersAndLock(engine::SceneObject& root);
    Motes Particles(engine::SceneObject& root) const;
    static engine::TextLabel3D& Labels(engine::SceneObject& root, const PortalPlan& plan);
    LevelTeleport& Wire(engine::SceneObject& root, engine::MeshRenderer& renderer,
                        const Markers& markers, const Motes& motes,
                        engine::TextLabel3D& levelLabel) const;
    // What a locked portal says when the runner walks into it: a red text over the arch,
    // heard by a volume just outside the lock box.
    static void LockFeedback(engine::SceneObject& root, const Markers& markers,
                             LevelTeleport& portal);

    std::shared_ptr<engine::Mesh> archMesh;
    std::shared_ptr<engine::Mesh> padlockMesh;
    std::shared_ptr<engine::Material> frame;
    std::shared_ptr<engine::Material> membrane;
    std::shared_ptr<engine::Material> padlock;
    engine::Template warpBurst;
    engine::Template arrivalBurst;
};

}  // namespace content
