/*
 * Keeps a scene object's place in the hierarchy, its active state and its pose. The local pose is
 * what is stored; world values are derived through the parent chain on demand and kept until
 * something on that chain moves. A change of local pose or parent stamps the whole subtree, and
 * Cached compares that stamp with the clock value of the kept values. Parent and child links
 * mirror each other, so they have to change together.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/base/Log.h"
#include "engine/base/MathUtil.h"
#include "engine/base/Quaternion.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

float SafeDivide(float a, float b) {
    // A zero divisor gives 0 instead of infinity or NaN, so an axis scaled flat does not spoil the
    // poses computed from it.
    return b == 0.0f ? 0.0f : a / b;
}

glm::vec3 SafeDivide(const glm::vec3& a, const glm::vec3& b) {
    return {SafeDivide(a.x, b.x), SafeDivide(a.y, b.y), SafeDivide(a.z, b.z)};
}

}  // namespace

SceneObject::SceneObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetLayerRecursive(int layer) {
    layer_ = layer;
    for (SceneObject* child : children_) {
        child->SetLayerRecursive(layer);
    }
}

bool SceneObject::ActiveInHierarchy() const {
    for (const SceneObject* o = this; o != nullptr; o = o->parent_) {
        if (!o->activeSelf_) {
            return false;
        }
    }
    return true;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    // Under an inactive ancestor the subtree stays inactive either way, so the world has nothing
    // to update.
    if (parent_ == nullptr || parent_->ActiveInHierarchy()) {
        world_->Refresh(*this);
    }
}

void SceneObject::Attach(std::unique_ptr<Behaviour> behaviour) {
    behaviour->owner_ = this;
    Behaviour& ref = *behaviour;
    behaviours_.push_back(std::move(behaviour));
    world_->OnAttached(*this, ref);
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPose) {
    if (parent == parent_) {
        return;
    }
    // A loop in the parent chain would keep walks to the root from ending. IsDescendantOf starts
    // at the parent, hence the separate test for this object.
    if (parent != nullptr && (parent == this || parent->IsDescendantOf(*this))) {
        Log::Error("SetParent: '" + name_ + "' cannot become a child of its own subtree");
        return;
    }
    // Read while the old parent is still linked, since activity and world pose depend on it.
    const bool wasActive = ActiveInHierarchy();
    const glm::vec3 position = Position();
    const glm::quat rotation = Rotation();
    const glm::vec3 scale = LossyScale();
    if (parent_ != nullptr) {
        auto& siblings = parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    }
    parent_ = parent;
    if (parent_ != nullptr) {
        parent_->children_.push_back(this);
    }
    // Needed even with an unchanged local pose: the new parent alters the world pose, so values
    // kept in the subtree must be dropped.
    TouchPose();
    if (keepWorldPose) {
        SetPosition(position);
        SetRotation(rotation);
        // Divides per axis by the new parent's scale: a world scale of 2 under a parent of 4 gives
        // a local 0.5.
        SetLocalScale(parent_ ? SafeDivide(scale, parent_->LossyScale()) : scale);
    }
    if (wasActive != ActiveInHierarchy()) {
        world_->Refresh(*this);
    }
}

SceneObject* SceneObject::FindChild(const std::string& name) const {
    for (SceneObject* child : children_) {
        if (child->name_ == name) {
            return child;
        }
    }
    return nullptr;
}

int SceneObject::SiblingIndex() const {
    if (parent_ == nullptr) {
        return 0;
    }
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void SceneObject::SetAsLastSibling() {
    if (parent_ == nullptr) {
        return;
    }
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    siblings.push_back(this);
}

SceneObject& SceneObject::Root() {
    SceneObject* o = this;
    while (o->parent_ != nullptr) {
        o = o->parent_;
    }
    return *o;
}

bool SceneObject::IsDescendantOf(const SceneObject& other) const {
    for (const SceneObject* o = parent_; o != nullptr; o = o->parent_) {
        if (o == &other) {
            return true;
        }
    }
    return false;
}

void SceneObject::StampSubtree(std::uint64_t stamp) {
    // The clock only rises, so a new stamp is the newest on each descendant's chain and overwrites
    // without a comparison.
    chainStamp_ = stamp;
    for (SceneObject* child : children_) {
        child->StampSubtree(stamp);
    }
}

bool SceneObject::Cached(CachedWorld what) const {
    WorldCache& cache = worldCache_;
    // Stamps start at 1, so 0 means nothing was kept yet. For values kept at clock 5, a chain
    // stamp of 7 drops them all, while 5 or less leaves them valid.
    if (cache.at == 0 || chainStamp_ > cache.at) {
        cache.at = poseClock_;
        cache.have = 0;
    }
    const bool held = (cache.have & what) != 0;
    cache.have |= what;  // the caller fills it in now
    return held;
}

glm::vec3 SceneObject::Position() const {
    if (!Cached(kWorldPosition)) {
        worldCache_.position = parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
    }
    return worldCache_.position;
}

void SceneObject::SetPosition(const glm::vec3& p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    TouchPose();
}

void SceneObject::SetPositionX(float x) {
    // The whole point is converted again, as under a turned parent one world axis can touch all
    // three local ones.
    glm::vec3 p = Position();
    p.x = x;
    SetPosition(p);
}

void SceneObject::SetPositionY(float y) {
    glm::vec3 p = Position();
    p.y = y;
    SetPosition(p);
}

void SceneObject::SetPositionZ(float z) {
    glm::vec3 p = Position();
    p.z = z;
    SetPosition(p);
}

glm::quat SceneObject::Rotation() const {
    if (!Cached(kWorldRotation)) {
        worldCache_.rotation = parent_ ? parent_->Rotation() * localRotation_ : localRotation_;
    }
    return worldCache_.rotation;
}

void SceneObject::SetRotation(const glm::quat& r) {
    // Solves parent * local = r for the local rotation; the inverse stands on the left because
    // quaternion products do not commute.
    localRotation_ = parent_ ? glm::inverse(parent_->Rotation()) * r : r;
    TouchPose();
}

glm::vec3 SceneObject::EulerAngles() const {
    return QuatToEuler(Rotation());
}

void SceneObject::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(QuatFromEuler(degrees));
}

// A per-axis product that ignores rotation, so for turned children under uneven scale it differs
// from what WorldMatrix does.
glm::vec3 SceneObject::LossyScale() const {
    if (!Cached(kWorldScale)) {
        worldCache_.scale = parent_ ? parent_->LossyScale() * localScale_ : localScale_;
    }
    return worldCache_.scale;
}

glm::vec3 SceneObject::Forward() const {
    return Rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
}
glm::vec3 SceneObject::Right() const {
    return Rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
}
glm::vec3 SceneObject::Up() const {
    return Rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
}

void SceneObject::SetForward(const glm::vec3& forward) {
    if (IsZero(forward)) {
        return;
    }
    SetRotation(LookRotation(forward, glm::vec3(0.0f, 1.0f, 0.0f)));
}

glm::mat4 SceneObject::LocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
    m *= glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

glm::mat4 SceneObject::WorldMatrix() const {
    if (!Cached(kWorldMatrix)) {
        worldCache_.matrix = parent_ ? parent_->WorldMatrix() * LocalMatrix() : LocalMatrix();
    }
    return worldCache_.matrix;
}

glm::vec3 SceneObject::TransformPoint(const glm::vec3& local) const {
    const glm::vec3 own = localPosition_ + localRotation_ * (localScale_ * local);
    return parent_ ? parent_->TransformPoint(own) : own;
}

glm::vec3 SceneObject::InverseTransformPoint(const glm::vec3& world) const {
    // Undoes the ancestors first, then translation, rotation and scale here. Without parent or
    // rotation, position 1 and scale 2 turn world 5 into (5 - 1) / 2 = 2.
    const glm::vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    return SafeDivide(glm::inverse(localRotation_) * (inParent - localPosition_), localScale_);
}

void SceneObject::MarkSurvivor() {
    // The flag sits on the root, so an object later moved under another root follows that root's
    // flag.
    Root().survivor_ = true;
}

bool SceneObject::IsSurvivor() const {
    const SceneObject* o = this;
    while (o->parent_ != nullptr) {
        o = o->parent_;
    }
    return o->survivor_;
}

}  // namespace engine
