#include "core/camera/BlockerScan.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"

namespace {

// Room the bounds of a moving renderer leave for rounding, relative to the magnitudes involved
// (coordinates, lengths). The exact test and the bounds each round at a few dozen float
// epsilons (about 1e-7 each) of these: this is room to spare, and still rules out an orb a
// step off the line.
constexpr float kRelativeSlop = 1e-4f;

// The point of the segment a-b nearest to p.
glm::vec3 NearestOnSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 ab = b - a;
    const float lengthSquared = glm::dot(ab, ab);
    const float t =
        lengthSquared > 0.0f ? std::clamp(glm::dot(p - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return a + ab * t;
}

// The distance from a point to the segment a-b.
float DistanceToSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
    return glm::distance(p, NearestOnSegment(p, a, b));
}

// Its square, for bounds that need no exact root.
float DistanceSquaredToSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 d = p - NearestOnSegment(p, a, b);
    return glm::dot(d, d);
}

// Whether the segment a-b (in the box's space) passes through the box grown by `grow`.
bool SegmentHitsBox(const glm::vec3& a, const glm::vec3& b, const engine::MeshBounds& box,
                    const glm::vec3& grow) {
    const glm::vec3 d = b - a;
    float enter = 0.0f;
    float exit = 1.0f;
    for (int axis = 0; axis < 3; ++axis) {
        const float low = box.min[axis] - grow[axis];
        const float high = box.max[axis] + grow[axis];
        if (std::abs(d[axis]) < 1e-6f) {
            if (a[axis] < low || a[axis] > high) {
                return false;
            }
            continue;
        }
        float t0 = (low - a[axis]) / d[axis];
        float t1 = (high - a[axis]) / d[axis];
        if (t0 > t1) {
            std::swap(t0, t1);
        }
        enter = std::max(enter, t0);
        exit = std::min(exit, t1);
        if (enter > exit) {
            return false;
        }
    }
    return true;
}

glm::vec3 ColumnLengths(const glm::mat4& model) {
    return {glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
            glm::length(glm::vec3(model[2]))};
}

struct WorldSphere {
    glm::vec3 centre;
    float radius;
};

WorldSphere SphereOf(const engine::MeshBounds& bounds, const glm::mat4& model) {
    return {glm::vec3(model * glm::vec4(bounds.Center(), 1.0f)),
            glm::length(bounds.Extents() * ColumnLengths(model))};
}

// The cheap half of the test: a sphere big enough that is not far from both lines (written as
// the negation, so that a sphere made of NaNs goes on to the box test).
bool BigAndNear(const WorldSphere& sphere, const BlockerScan::Sight& sight) {
    if (sphere.radius < BlockerScan::kMinRadius) {
        return false;
    }
    const float reach = sphere.radius + BlockerScan::kMargin;
    return !(DistanceToSegment(sphere.centre, sight.eye, sight.low) > reach &&
             DistanceToSegment(sphere.centre, sight.eye, sight.high) > reach);
}

// The exact half: a line passes through the grown box.
bool BoxAcrossALine(const engine::MeshBounds& bounds, const glm::mat4& model,
                    const BlockerScan::Sight& sight) {
    const glm::mat4 toLocal = glm::inverse(model);
    const glm::vec3 localEye(toLocal * glm::vec4(sight.eye, 1.0f));
    const glm::vec3 grow = BlockerScan::kMargin / glm::max(ColumnLengths(model), glm::vec3(1e-4f));
    return SegmentHitsBox(localEye, glm::vec3(toLocal * glm::vec4(sight.low, 1.0f)), bounds,
                          grow) ||
           SegmentHitsBox(localEye, glm::vec3(toLocal * glm::vec4(sight.high, 1.0f)), bounds, grow);
}

float MaxAbs(const glm::vec3& v) {
    return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)});
}

// How much the rotation matrix of q can stretch a vector: for q = n u with u a unit
// quaternion it is (1 - n^2) I + n^2 R(u), so at most |1 - n^2| + n^2 (1 for a unit q).
float RotationGain(const glm::quat& q) {
    const float n = glm::dot(q, q);
    return std::abs(1.0f - n) + n;
}

// How much the upper 3x3 part A of m can stretch a vector: its largest singular value is the
// root of the largest eigenvalue of A^T A, which no row sum of |A^T A| is below (Gershgorin).
// Exact for a turned and evenly scaled matrix, the usual case.
float MatrixGain(const glm::mat4& m) {
    const glm::vec3 c[3] = {glm::vec3(m[0]), glm::vec3(m[1]), glm::vec3(m[2])};
    float largest = 0.0f;
    for (int i = 0; i < 3; ++i) {
        float row = 0.0f;
        for (int j = 0; j < 3; ++j) {
            row += std::abs(glm::dot(c[i], c[j]));
        }
        largest = std::max(largest, row);
    }
    return std::sqrt(largest);
}

bool IsTargetPart(const engine::SceneObject& object, const engine::SceneObject* target) {
    return target != nullptr && (&object == target || object.IsDescendantOf(*target));
}

}  // namespace

bool BlockerScan::Blocks(const engine::MeshRenderer& renderer, const Sight& sight) {
    if (!renderer.Visible() || !renderer.HasMesh()) {
        return false;
    }
    const engine::MeshBounds bounds = renderer.GetMesh()->Bounds();
    const glm::mat4 model = renderer.Object().WorldMatrix();
    const WorldSphere sphere = SphereOf(bounds, model);
    return BigAndNear(sphere, sight) && BoxAcrossALine(bounds, model, sight);
}

void BlockerScan::Scan(const std::vector<engine::MeshRenderer*>& renderers, const Sight& sight,
                       const engine::SceneObject* target,
                       std::vector<engine::MeshRenderer*>& blocking) {
    blocking.clear();
    if (scanned_) {
        // Every point of a line moves by no more than its ends do.
        motion_ +=
            std::max({glm::distance(sight.eye, last_.eye), glm::distance(sight.low, last_.low),
                      glm::distance(sight.high, last_.high)});
    }
    scanned_ = true;
    last_ = sight;
    sightMagnitude_ = MaxAbs(sight.eye) + MaxAbs(sight.low) + MaxAbs(sight.high);
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        if (i >= kept_.size() || kept_[i].order != renderers[i]->AttachOrder()) {
            Realign(renderers);
        }
        if (Blocks(kept_[i], *renderers[i], sight, target)) {
            blocking.push_back(renderers[i]);
        }
    }
    if (kept_.size() != renderers.size()) {
        Realign(renderers);
    }
    lastClock_ = engine::SceneObject::PoseClock();
}

void BlockerScan::Realign(const std::vector<engine::MeshRenderer*>& renderers) {
    // Both are in attach order: what is known of a renderer still in the list is kept. The
    // two buffers swap and keep their room, so a list that changes costs no allocation.
    std::vector<Kept>& next = spare_;
    next.clear();
    next.reserve(renderers.size());
    std::size_t old = 0;
    for (const engine::MeshRenderer* renderer : renderers) {
        const std::uint64_t order = renderer->AttachOrder();
        while (old < kept_.size() && kept_[old].order < order) {
            ++old;
        }
        if (old < kept_.size() && kept_[old].order == order) {
            next.push_back(std::move(kept_[old++]));
        } else {
            next.push_back(Kept{});
            next.back().order = order;
        }
    }
    kept_.swap(next);
    spare_.clear();
}

bool BlockerScan::Blocks(Kept& kept, const engine::MeshRenderer& renderer, const Sight& sight,
                         const engine::SceneObject* target) const {
    if (!renderer.Visible() || !renderer.HasMesh()) {
        return false;
    }
    const std::shared_ptr<engine::Mesh>& mesh = renderer.GetMesh();
    if (kept.mesh != mesh || kept.meshRevision != mesh->Revision()) {
        kept.mesh = mesh;
        kept.meshRevision = mesh->Revision();
        kept.bounds = mesh->Bounds();
        kept.stamp = 0;
    }
    const engine::SceneObject& object = renderer.Object();
    if (kept.object != &object || kept.stamp != object.ChainStamp()) {
        // Moving since the last scan: worth ruling out without the world matrix.
        const bool moving =
            kept.object == &object && kept.stamp != 0 && object.ChainStamp() > lastClock_;
        if (moving && SurelyClear(kept, object, sight)) {
            return false;
        }
        if (IsTargetPart(object, target)) {
            return false;
        }
        const WorldSphere sphere = SphereOf(kept.bounds, object.WorldMatrix());
        kept.object = &object;
        kept.stamp = object.ChainStamp();
        kept.centre = sphere.centre;
        kept.radius = sphere.radius;
        kept.magnitude = 1.0f + MaxAbs(sphere.centre) + sphere.radius + kMargin;
        kept.clearance = 0.0f;
    }
    if (kept.radius < kMinRadius) {
        return false;
    }
    // Clear at the last look by more than the line has moved since: still clear.
    if (kept.clearance - static_cast<float>(motion_ - kept.motionAt) >
        kRelativeSlop * (kept.magnitude + sightMagnitude_)) {
        return false;
    }
    const float reach = kept.radius + kMargin;
    const float toLow = DistanceToSegment(kept.centre, sight.eye, sight.low);
    const float toHigh = DistanceToSegment(kept.centre, sight.eye, sight.high);
    if (toLow > reach && toHigh > reach) {
        kept.clearance = std::min(toLow, toHigh) - reach;
        kept.motionAt = motion_;
        return false;
    }
    kept.clearance = 0.0f;
    return !IsTargetPart(object, target) &&
           BoxAcrossALine(kept.bounds, object.WorldMatrix(), sight);
}

bool BlockerScan::SurelyClear(Kept& kept, const engine::SceneObject& object,
                              const Sight& sight) const {
    // Walking up from the object, in the space of the ancestor reached: `position` is the local
    // position of the last object walked, `offset` bounds how far the sphere's centre lies from
    // it and `radius` bounds the sphere's radius. Each object's rotation and scale stretch both
    // by at most their gains, however it is turned.
    const glm::vec3 ownScale = glm::abs(object.LocalScale());
    const float ownGain = RotationGain(object.LocalRotation());
    float offset = ownGain * glm::length(kept.bounds.Center() * ownScale);
    float radius = ownGain * glm::length(kept.bounds.Extents() * ownScale);
    glm::vec3 position = object.LocalPosition();
    const engine::SceneObject* parent = object.Parent();
    for (;;) {
        if (parent == nullptr) {
            return false;  // nothing above stood still
        }
        if (parent == kept.anchor && parent->ChainStamp() == kept.anchorStamp) {
            break;
        }
        if (parent->ChainStamp() <= lastClock_) {
            kept.anchor = parent;
            kept.anchorStamp = parent->ChainStamp();
            kept.anchorMatrix = parent->WorldMatrix();
            kept.anchorGain = MatrixGain(kept.anchorMatrix);
            kept.boundClearance = 0.0f;
            break;
        }
        const float gain = RotationGain(parent->LocalRotation()) * MaxAbs(parent->LocalScale());
        offset = gain * (glm::length(position) + offset);
        radius *= gain;
        position = parent->LocalPosition();
        parent = parent->Parent();
    }
    offset *= kept.anchorGain;
    radius *= kept.anchorGain;
    // The radius is worked out from the matrix's columns alone: it rounds in proportion to
    // itself.
    if (radius * (1.0f + kRelativeSlop) < kMinRadius) {
        return true;
    }
    // Clear at the last look by more than the line and the bounds have moved since: still
    // clear. The anchor's matrix moves the point by at most its gain times the local step.
    const float moved = kept.anchorGain * glm::distance(position, kept.boundPosition);
    const float grown = std::max(0.0f, radius + offset - kept.boundReach);
    const float lineMoved = static_cast<float>(motion_ - kept.boundMotionAt);
    if (kept.boundClearance - moved - grown - lineMoved >
        kRelativeSlop * (kept.boundMagnitude + moved + lineMoved)) {
        return true;
    }
    const glm::mat4& m = kept.anchorMatrix;
    const glm::vec3 at = glm::vec3(m[0]) * position.x + glm::vec3(m[1]) * position.y +
                         glm::vec3(m[2]) * position.z + glm::vec3(m[3]);
    // Everything else rounds in proportion to these magnitudes.
    const float magnitudes = 1.0f + MaxAbs(glm::vec3(m[3])) +
                             kept.anchorGain * glm::length(position) + offset + radius +
                             sightMagnitude_;
    const float clear = radius + offset + kMargin + kRelativeSlop * magnitudes;
    const float nearest = std::min(DistanceSquaredToSegment(at, sight.eye, sight.low),
                                   DistanceSquaredToSegment(at, sight.eye, sight.high));
    if (!(nearest > clear * clear)) {
        kept.boundClearance = 0.0f;
        return false;
    }
    kept.boundClearance = std::sqrt(nearest) - clear;
    kept.boundPosition = position;
    kept.boundReach = radius + offset;
    kept.boundMagnitude = magnitudes;
    kept.boundMotionAt = motion_;
    return true;
}
