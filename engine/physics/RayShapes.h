#pragma once

// Exact ray tests against the collider shapes (Bullet's convex ray casts are off by
// centimetres near edges and miss or invent grazing hits). Internal to engine/physics.

#include <btBulletCollisionCommon.h>

namespace engine {

// The first point where the ray (origin, unit direction) enters the shape, within
// maxDistance. A ray that starts inside a solid shape does not hit it. The normal is the
// surface's, in world space, facing the ray.
bool RaycastShape(const btCollisionShape& shape, const btTransform& pose, const btVector3& origin,
                  const btVector3& direction, float maxDistance, float& distance,
                  btVector3& normal);

}  // namespace engine
