#pragma once

#include <memory>

class btCollisionShape;

namespace engine {

// A Bullet shape built by a collider for one scale, with whatever the shape reads
// from (a triangle mesh's arrays). The shape goes first, then what it points into.
struct ColliderShape {
    ColliderShape();
    ColliderShape(std::unique_ptr<btCollisionShape> shape, std::shared_ptr<void> keepAlive = {});
    ColliderShape(ColliderShape&&) noexcept;
    ColliderShape& operator=(ColliderShape&&) noexcept;
    ~ColliderShape();

    std::shared_ptr<void> keepAlive;
    std::unique_ptr<btCollisionShape> shape;
};

}  // namespace engine
