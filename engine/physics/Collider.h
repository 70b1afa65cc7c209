#pragma once

#include <glm/vec3.hpp>

#include "engine/physics/ColliderShape.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class PhysicsBody;
class PhysicsWorldImpl;
struct PhysicsEntry;

// A collision shape on a scene object. It takes part in physics (contacts, trigger
// notifications, ray casts, blocking character controllers) while it is enabled and
// its object is active in hierarchy, and leaves at once when either stops. Its pose
// follows the object's world transform, its size the object's lossy scale.
//
// A trigger is a volume that reports overlaps (see PhysicsWorld) and blocks nothing;
// a solid collider without an attached body is static geometry.
class Collider : public Behaviour {
public:
    Collider();
    ~Collider() override;

    bool IsTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    // The shape's centre in the object's local space.
    const glm::vec3& Center() const { return center_; }
    void SetCenter(const glm::vec3& center);
    int Layer() const;
    // The physics body on this collider's object or on its nearest ancestor, or nullptr.
    PhysicsBody* AttachedBody() const;
    // Currently part of a physics world (enabled, active and a world exists).
    bool IsInPhysics() const { return entry_ != nullptr; }

    void OnEnable() final;
    void OnDisable() final;
    void OnDestroyed() final;

protected:
    // Subclasses call this when a shape parameter changes; the shape is rebuilt before
    // the next query or step.
    void ShapeChanged();
    PhysicsEntry* Entry() const { return entry_; }

private:
    friend class PhysicsWorldImpl;

    // The Bullet shape for the given lossy scale of the object, or an empty shape when
    // the collider has nothing to collide with (it then takes part in nothing).
    virtual ColliderShape CreateShape(const glm::vec3& scale) const = 0;
    // Resizes a shape this collider's CreateShape made to exactly what CreateShape would
    // make for the new scale, so that Bullet keeps the object where it is (an orb growing
    // back changes scale every step); false when it cannot, and the shape is rebuilt.
    virtual bool RescaleShape(btCollisionShape& /*shape*/, const glm::vec3& /*scale*/) const {
        return false;
    }
    // Character controllers stay upright and move by themselves.
    virtual bool IsController() const { return false; }

    PhysicsEntry* entry_ = nullptr;
    bool isTrigger_ = false;
    glm::vec3 center_{0.0f};
};

}  // namespace engine
