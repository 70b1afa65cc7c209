#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/base/Life.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/BehaviourCast.h"

namespace engine {

class World;

// An entity of the scene: a transform in a hierarchy, a name, a layer, a tag,
// an active flag and an ordered list of behaviours. The world owns every object;
// its address is stable for its whole life.
class SceneObject : public LifeObject {
public:
    SceneObject(World& world, std::string name);
    ~SceneObject() override;

    World& GetWorld() const { return *world_; }

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    // Sets the layer of this object and its whole subtree.
    void SetLayerRecursive(int layer);
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }

    // --- active flags ---------------------------------------------------------
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    // Runs enable/disable hooks of the subtree at once; a no-op when unchanged.
    void SetActive(bool active);

    // --- behaviours -------------------------------------------------------------
    // Adds a behaviour. Outside a scene or template build, on an object active in
    // hierarchy, its creation and enabling run before this returns.
    template <typename T, typename... Args>
    T& AddBehaviour(Args&&... args) {
        static_assert(std::is_base_of_v<Behaviour, T>);
        auto behaviour = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *behaviour;
        Attach(std::move(behaviour));
        return ref;
    }

    // The first behaviour of type T (derived types match) on this object.
    template <typename T>
    T* GetBehaviour() const {
        for (const auto& b : behaviours_) {
            if (!b->destroyPending_) {
                if (auto* t = BehaviourCast<T>(b.get())) {
                    return t;
                }
            }
        }
        return nullptr;
    }

    // This object first, then its descendants depth-first in sibling order.
    template <typename T>
    T* GetBehaviourInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) {
            return nullptr;
        }
        if (T* own = GetBehaviour<T>()) {
            return own;
        }
        for (SceneObject* child : children_) {
            if (includeInactive || child->ActiveSelf()) {
                if (T* found = child->GetBehaviourInChildren<T>(includeInactive)) {
                    return found;
                }
            }
        }
        return nullptr;
    }

    template <typename T>
    void GetBehavioursInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) {
            return;
        }
        for (const auto& b : behaviours_) {
            if (auto* t = BehaviourCast<T>(b.get()); t && !b->destroyPending_) {
                out.push_back(t);
            }
        }
        for (SceneObject* child : children_) {
            if (includeInactive || child->ActiveSelf()) {
                child->GetBehavioursInChildren<T>(out, includeInactive);
            }
        }
    }

    // The nearest behaviour of type T on this object or an ancestor.
    template <typename T>
    T* GetBehaviourInParents() const {
        for (const SceneObject* o = this; o != nullptr; o = o->parent_) {
            if (T* t = o->GetBehaviour<T>()) {
                return t;
            }
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Behaviour>>& Behaviours() const { return behaviours_; }

    // --- hierarchy --------------------------------------------------------------
    SceneObject* Parent() const { return parent_; }
    // keepWorldPose: the world position, rotation and scale stay as they are.
    void SetParent(SceneObject* parent, bool keepWorldPose = true);
    int ChildCount() const { return static_cast<int>(children_.size()); }
    SceneObject* Child(int index) const { return children_.at(static_cast<std::size_t>(index)); }
    const std::vector<SceneObject*>& Children() const { return children_; }
    SceneObject* FindChild(const std::string& name) const;
    int SiblingIndex() const;
    // Moves this object to the last sibling place, so that it draws above its siblings.
    void SetAsLastSibling();
    SceneObject& Root();
    bool IsDescendantOf(const SceneObject& other) const;

    // --- transform: local ---------------------------------------------------------
    const glm::vec3& LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const glm::vec3& p) {
        localPosition_ = p;
        TouchPose();
    }
    const glm::quat& LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const glm::quat& r) {
        localRotation_ = r;
        TouchPose();
    }
    // Both at once: the subtree is stamped once, not twice.
    void SetLocalPose(const glm::vec3& p, const glm::quat& r) {
        localPosition_ = p;
        localRotation_ = r;
        TouchPose();
    }
    const glm::vec3& LocalScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& s) {
        localScale_ = s;
        TouchPose();
    }
    void SetLocalScale(float s) { SetLocalScale(glm::vec3(s)); }

    // Renewed from one process-wide clock at every change of this object's local
    // pose or parent. A world pose is unchanged since clock value c when no object on
    // its parent chain has a newer stamp; physics relies on it to skip poses that
    // stayed put.
    std::uint64_t PoseStamp() const { return poseStamp_; }
    // The newest pose stamp on this object's parent chain, this object's own included: the
    // world pose is unchanged since clock value c when this is not newer than c. Kept up
    // to date by every change (a change stamps its whole subtree), so reading it is free.
    std::uint64_t ChainStamp() const { return chainStamp_; }
    static std::uint64_t PoseClock() { return poseClock_; }

    // --- transform: world -----------------------------------------------------------
    // Position, Rotation, LossyScale and WorldMatrix are kept once computed, until a pose
    // stamp on the parent chain says something moved: static objects cost a walk up the
    // chain instead of its arithmetic. The kept values are the very ones recomputing gives.
    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& p);
    void SetPositionX(float x);
    void SetPositionY(float y);
    void SetPositionZ(float z);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& r);
    // Euler angles in degrees (see QuatFromEuler for the order).
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 LossyScale() const;
    glm::vec3 Forward() const;
    glm::vec3 Right() const;
    glm::vec3 Up() const;
    // Turns the object so that its +z points along forward, world up as the hint.
    // A near-zero forward leaves the rotation unchanged.
    void SetForward(const glm::vec3& forward);
    glm::mat4 LocalMatrix() const;
    glm::mat4 WorldMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;

    // Marks this object's root to survive scene loads.
    void MarkSurvivor();
    bool IsSurvivor() const;
    // Destroy was called on this object itself; it goes at the end of the frame.
    bool IsDestroyPending() const { return destroyPending_; }
    // Rises with every object made in the world (the order of World::Objects).
    std::uint64_t CreationOrder() const { return creationOrder_; }

private:
    friend class World;

    void Attach(std::unique_ptr<Behaviour> behaviour);
    void TouchPose() {
        poseStamp_ = ++poseClock_;
        StampSubtree(poseStamp_);
    }
    void StampSubtree(std::uint64_t stamp);

    // World values computed since the pose clock stood at `at`; `have` marks which.
    enum CachedWorld : std::uint8_t {
        kWorldPosition = 1,
        kWorldRotation = 2,
        kWorldScale = 4,
        kWorldMatrix = 8
    };
    struct WorldCache {
        std::uint64_t at = 0;
        std::uint8_t have = 0;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
        glm::mat4 matrix{1.0f};
    };
    // Whether the cache holds `what`, after dropping it all when the chain moved since.
    bool Cached(CachedWorld what) const;

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool survivor_ = false;
    bool destroyPending_ = false;
    std::uint64_t creationOrder_ = 0;
    SceneObject* parent_ = nullptr;
    // Together: physics reads the chain stamp for every collider in every step.
    std::uint64_t poseStamp_ = ++poseClock_;
    std::uint64_t chainStamp_ = poseStamp_;
    static inline std::uint64_t poseClock_ = 0;
    std::vector<SceneObject*> children_;
    std::vector<std::unique_ptr<Behaviour>> behaviours_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    mutable WorldCache worldCache_;
};

}  // namespace engine
