/*
 * Finds where a ray first enters a collision shape, solving spheres, boxes and capsules in closed
 * form and leaving triangle meshes and other shapes to Bullet. RaycastShape moves the ray into the
 * shape's local frame, picks a solver by shape type and rotates the normal it gets back to world
 * space. The direction must have unit length, because the closed-form solvers use the ray
 * parameter directly as a distance. On a miss, distance and normal keep the values the caller
 * passed in.
 */
#include "engine/physics/RayShapes.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

namespace engine {

namespace {

// Compared with a single direction component in RayBox but with a squared length in RayCapsule,
// where it amounts to a sideways component of about 1e-6.
constexpr float kParallel = 1e-12f;

// Ray against a sphere at the origin.
bool RaySphere(const btVector3& o, const btVector3& d, float radius, float maxDistance,
               float& distance, btVector3& normal) {
    // Solves t^2 + 2bt + c = 0, which has no leading factor because d is a unit vector. With o =
    // (0, 0, -5), d = (0, 0, 1) and radius 2, b = -5, c = 21 and disc = 4, so t = 5 - 2 = 3 and
    // the normal is (0, 0, -1).
    const float b = o.dot(d);
    const float c = o.length2() - radius * radius;
    if (c <= 0.0f) {
        return false;  // starts inside
    }
    const float disc = b * b - c;
    // The origin is outside by now, so b >= 0 means the ray is not approaching the centre and
    // cannot enter.
    if (b >= 0.0f || disc < 0.0f) {
        return false;
    }
    const float t = -b - std::sqrt(disc);
    if (t > maxDistance) {
        return false;
    }
    // With c > 0 the root cannot be negative in exact arithmetic; the clamp absorbs rounding.
    distance = std::max(t, 0.0f);
    normal = (o + d * distance) / radius;
    return true;
}

// Ray against an axis-aligned box centred at the origin (slabs).
bool RayBox(const btVector3& o, const btVector3& d, const btVector3& half, float maxDistance,
            float& distance, btVector3& normal) {
    float enter = -std::numeric_limits<float>::infinity();
    // Starting at maxDistance makes the enter > exit test below also reject boxes beyond the ray's
    // reach.
    float exit = maxDistance;
    int enterAxis = -1;
    float enterSign = 0.0f;
    bool inside = true;
    for (int a = 0; a < 3; ++a) {
        if (std::fabs(o[a]) > half[a]) {
            inside = false;
        }
        // A ray parallel to this pair of faces would divide by zero. Between them the axis sets no
        // limit; outside them the ray can never get in.
        if (std::fabs(d[a]) < kParallel) {
            if (std::fabs(o[a]) > half[a]) {
                return false;
            }
            continue;
        }
        float t0 = (-half[a] - o[a]) / d[a];
        float t1 = (half[a] - o[a]) / d[a];
        float sign = -1.0f;  // entering through the -half face
        if (t0 > t1) {
            std::swap(t0, t1);
            sign = 1.0f;
        }
        // The box is entered only once the last slab is. With half = (1, 1, 1), o = (-3, 0, 0) and
        // d = (1, 0, 0), x gives t0 = 2 and t1 = 4, so the hit is at 2 with normal (-1, 0, 0). On
        // a tie at an edge the earlier axis supplies the normal.
        if (t0 > enter) {
            enter = t0;
            enterAxis = a;
            enterSign = sign;
        }
        exit = std::min(exit, t1);
        if (enter > exit) {
            return false;
        }
    }
    // An origin exactly on a face, within the other slabs, still counts as inside. A negative
    // enter means the box lies behind.
    if (inside || enterAxis < 0 || enter < 0.0f) {
        return false;
    }
    distance = enter;
    normal.setZero();
    normal[enterAxis] = enterSign;
    return true;
}

// Ray against a capsule along y centred at the origin: a cylinder of half height h with
// spheres on its ends.
bool RayCapsule(const btVector3& o, const btVector3& d, float radius, float h, float maxDistance,
                float& distance, btVector3& normal) {
    const auto inside = [&](const btVector3& p) {
        const float y = std::clamp(p.y(), -h, h);
        return (p - btVector3(0, y, 0)).length2() <= radius * radius;
    };
    if (inside(o)) {
        return false;
    }
    float best = std::numeric_limits<float>::infinity();
    btVector3 bestNormal(0, 0, 0);
    // The side: x^2 + z^2 = r^2 with |y| <= h.
    const float a = d.x() * d.x() + d.z() * d.z();
    if (a > kParallel) {
        const float b = o.x() * d.x() + o.z() * d.z();
        const float c = o.x() * o.x() + o.z() * o.z() - radius * radius;
        const float disc = b * b - a * c;
        if (disc >= 0.0f) {
            // Only the near root matters. If it is negative for an origin outside the capsule, the
            // ray can enter only through a cap.
            const float t = (-b - std::sqrt(disc)) / a;
            const float y = o.y() + d.y() * t;
            if (t >= 0.0f && std::fabs(y) <= h) {
                best = t;
                const btVector3 p = o + d * t;
                bestNormal = btVector3(p.x(), 0, p.z()) / radius;
            }
        }
    }
    // The caps.
    for (const float end : {-h, h}) {
        float t = 0.0f;
        btVector3 n;
        const btVector3 centre(0, end, 0);
        // Whole spheres are tested, yet their inner halves give no false hits: a ray reaching one
        // has already entered the capsule elsewhere, at a smaller t.
        if (RaySphere(o - centre, d, radius, maxDistance, t, n) && t < best) {
            best = t;
            bestNormal = n;
        }
    }
    if (!(best <= maxDistance)) {
        return false;
    }
    distance = best;
    normal = bestNormal;
    return true;
}

struct TriangleHit : btTriangleRaycastCallback {
    TriangleHit(const btVector3& from, const btVector3& to) : btTriangleRaycastCallback(from, to) {}

    btScalar reportHit(const btVector3& hitNormalLocal, btScalar hitFraction, int, int) override {
        if (hitFraction < fraction) {
            fraction = hitFraction;
            normal = hitNormalLocal;
        }
        return hitFraction;
    }

    // Starts above the valid range of 0 to 1, so a value still over 1 after the cast means no
    // triangle was hit.
    float fraction = 2.0f;
    btVector3 normal{0, 0, 0};
};

// Anything else goes through Bullet's own test.
struct FallbackHit : btCollisionWorld::RayResultCallback {
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r,
                             bool normalInWorldSpace) override {
        if (r.m_hitFraction <= m_closestHitFraction) {
            m_closestHitFraction = r.m_hitFraction;
            normal = r.m_hitNormalLocal;
            worldNormal = normalInWorldSpace;
            hit = true;
        }
        return m_closestHitFraction;
    }
    btVector3 normal{0, 0, 0};
    bool worldNormal = true;
    // Needed because Bullet's hasHit() looks at m_collisionObject, which addSingleResult here does
    // not set.
    bool hit = false;
};

}  // namespace

bool RaycastShape(const btCollisionShape& shape, const btTransform& pose, const btVector3& origin,
                  const btVector3& direction, float maxDistance, float& distance,
                  btVector3& normal) {
    // Into the shape's own space, where the shapes are centred and axis-aligned.
    const btTransform toLocal = pose.inverse();
    const btVector3 o = toLocal(origin);
    // A direction is only rotated, never translated. The rotation keeps its length, so local
    // distances are also world distances.
    const btVector3 d = toLocal.getBasis() * direction;
    btVector3 n;
    bool hit = false;
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE:
            hit = RaySphere(o, d, static_cast<const btSphereShape&>(shape).getRadius(), maxDistance,
                            distance, n);
            break;
        case BOX_SHAPE_PROXYTYPE:
            hit = RayBox(o, d, static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(),
                         maxDistance, distance, n);
            break;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            hit = RayCapsule(o, d, capsule.getRadius(), capsule.getHalfHeight(), maxDistance,
                             distance, n);
            break;
        }
        case TRIANGLE_MESH_SHAPE_PROXYTYPE: {
            const btVector3 to = o + d * maxDistance;
            TriangleHit callback(o, to);
            // Only reads the mesh, though Bullet does not say so.
            const_cast<btBvhTriangleMeshShape&>(static_cast<const btBvhTriangleMeshShape&>(shape))
                .performRaycast(&callback, o, to);
            hit = callback.fraction <= 1.0f;
            if (hit) {
                // Bullet reports a fraction of the segment: 0.25 with maxDistance 40 is a distance
                // of 10.
                distance = callback.fraction * maxDistance;
                n = callback.normal;
            }
            break;
        }
        default: {
            // A temporary object, since rayTestSingle takes one along with the shape. This branch
            // works in world space and returns by itself, skipping the normal handling after the
            // switch.
            btCollisionObject probe;
            probe.setCollisionShape(const_cast<btCollisionShape*>(&shape));
            probe.setWorldTransform(pose);
            const btVector3 to = origin + direction * maxDistance;
            FallbackHit callback;
            btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), origin),
                                            btTransform(btQuaternion::getIdentity(), to), &probe,
                                            &shape, pose, callback);
            if (!callback.hit) {
                return false;
            }
            distance = callback.m_closestHitFraction * maxDistance;
            normal = callback.worldNormal ? callback.normal : pose.getBasis() * callback.normal;
            return true;
        }
    }
    if (!hit) {
        return false;
    }
    normal = pose.getBasis() * n;
    // A positive dot product means the normal points along the ray; flipping it keeps the promise
    // that it faces the ray.
    if (normal.dot(direction) > 0.0f) {
        normal = -normal;
    }
    return true;
}

}  // namespace engine
