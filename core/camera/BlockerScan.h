#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/render/Mesh.h"

namespace engine {
class MeshRenderer;
class SceneObject;
}  // namespace engine

// Finds the renderers that stand across the lines from the camera to two points of a target.
// A renderer is in the way when its box (grown by kMargin) lies across either line; renderers
// whose bounding sphere is smaller than kMinRadius (orbs' cores, flowers) never are, and
// neither is the target with its subtree.
//
// The answer is exactly Blocks() for every renderer, worked out cheaply from frame to frame:
// each renderer's bounding sphere is kept while its chain stamp and its mesh stay the same,
// and a renderer that moves under an ancestor standing still (a spinning orb) is ruled out
// from that ancestor's kept matrix and its own local pose, by bounds that hold whatever the
// rotations; only renderers near a line get the exact test.
class BlockerScan {
public:
    static constexpr float kMinRadius = 0.6f;
    // How far around a line a box still counts as in the way.
    static constexpr float kMargin = 0.3f;

    struct Sight {
        glm::vec3 eye{0.0f};
        glm::vec3 low{0.0f};
        glm::vec3 high{0.0f};
    };

    // The renderers of `renderers` (the world's live list) in the way of `sight`, in the list's
    // order, into `blocking` (cleared first). `target` may be null.
    void Scan(const std::vector<engine::MeshRenderer*>& renderers, const Sight& sight,
              const engine::SceneObject* target, std::vector<engine::MeshRenderer*>& blocking);

    // The plain test of one renderer, everything worked out afresh (the target aside).
    static bool Blocks(const engine::MeshRenderer& renderer, const Sight& sight);

private:
    // What is known of the renderer at the same place in the list, which has this attach order
    // (unique in a world, unlike an address).
    struct Kept {
        std::uint64_t order = 0;
        // The mesh's bounds while the mesh and its revision stay (held, so that its address
        // is not another mesh's).
        std::shared_ptr<engine::Mesh> mesh;
        std::uint64_t meshRevision = 0;
        engine::MeshBounds bounds;
        // The world sphere while the object is `object` and its chain stamp is `stamp` (0: none
        // kept). A new object's chain stamp is newer than any kept one.
        const engine::SceneObject* object = nullptr;
        std::uint64_t stamp = 0;
        glm::vec3 centre{0.0f};
        float radius = 0.0f;
        // What the sphere's tests round in proportion to.
        float magnitude = 0.0f;
        // How far the sphere stood clear of both lines when the line had moved `motionAt`.
        float clearance = 0.0f;
        double motionAt = 0.0;
        // The nearest ancestor found standing still, its world matrix and a bound on how much
        // that matrix stretches a vector, while its chain stamp is `anchorStamp`. Only ever
        // reached again through the parent links, never read through this pointer.
        const engine::SceneObject* anchor = nullptr;
        std::uint64_t anchorStamp = 0;
        glm::mat4 anchorMatrix{1.0f};
        float anchorGain = 0.0f;
        // The same for a moving renderer's bounds, seen from the anchor: how far they stood
        // clear, from where (the local position under the anchor), how far they reached, what
        // they rounded in proportion to, and how far the line had moved then.
        float boundClearance = 0.0f;
        glm::vec3 boundPosition{0.0f};
        float boundReach = 0.0f;
        float boundMagnitude = 0.0f;
        double boundMotionAt = 0.0;
    };

    // Brings kept_ in line with the list (which has changed), keeping what is known of renderers
    // still there.
    void Realign(const std::vector<engine::MeshRenderer*>& renderers);
    bool Blocks(Kept& kept, const engine::MeshRenderer& renderer, const Sight& sight,
                const engine::SceneObject* target) const;
    // True only when the moved renderer surely is clear of both lines or smaller than
    // kMinRadius; false when it cannot tell.
    bool SurelyClear(Kept& kept, const engine::SceneObject& object, const Sight& sight) const;

    std::vector<Kept> kept_;
    // The other buffer Realign builds into (its contents are stale).
    std::vector<Kept> spare_;
    // The sight of the last scan, and how far the lines' ends have moved in all, summed over
    // the scans: a line moves no point further than its ends.
    bool scanned_ = false;
    Sight last_;
    double motion_ = 0.0;
    float sightMagnitude_ = 0.0f;
    // The pose clock at the end of the last scan: an ancestor whose chain stamp is not newer
    // has stood still since.
    std::uint64_t lastClock_ = 0;
};
