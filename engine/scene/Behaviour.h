#pragma once

#include <cstdint>

#include "engine/base/Life.h"

namespace engine {

class SceneObject;
class Collider;
class World;

// A piece of game logic attached to a scene object. Override only the hooks
// you need; the world calls them in this order over a behaviour's life:
//   OnCreate (once, the first time the object is active in hierarchy)
//   OnEnable (after creation and at every re-enabling)
//   OnFirstFrame (once, before the first OnFrame; never inside instantiate)
//   OnPhysicsStep / OnFrame / AfterFrame (while enabled and active)
//   OnDisable (synchronously, on deactivation, disabling and before destruction)
//   OnDestroyed (once, at the actual destruction at the end of the frame)
// plus trigger contacts and application pause. An override never calls the base version
// of OnPhysicsStep, OnFrame or AfterFrame: the base one tells the world that the class has
// no such hook, and the world stops calling it.
class Behaviour : public LifeObject {
public:
    Behaviour() = default;
    ~Behaviour() override = default;

    SceneObject& Object() const { return *owner_; }
    World& GetWorld() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, created and on an object that is active in hierarchy.
    bool IsActiveAndEnabled() const { return live_; }
    bool IsCreated() const { return created_; }
    // Destroy was called; the behaviour goes at the end of the frame.
    bool IsDestroyPending() const { return destroyPending_; }
    // Rises with every behaviour attached to an object of the world; lists of live
    // behaviours keep to it.
    std::uint64_t AttachOrder() const { return attachOrder_; }
    // Incremented at every disabling; routines hosted here die when it changes.
    std::uint32_t DisableCount() const { return disableCount_; }

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnFirstFrame() {}
    virtual void OnFrame() { unusedHooks_ |= kFrameHook; }
    virtual void OnPhysicsStep() { unusedHooks_ |= kPhysicsStepHook; }
    virtual void AfterFrame() { unusedHooks_ |= kAfterFrameHook; }
    virtual void OnDisable() {}
    virtual void OnDestroyed() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}

private:
    friend class World;
    friend class SceneObject;

    // The per-frame hooks a class left to the base (set when the base one runs).
    enum Hook : std::uint8_t { kPhysicsStepHook = 1, kFrameHook = 2, kAfterFrameHook = 4 };

    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool live_ = false;
    bool firstFrameDone_ = false;
    bool firstFrameQueued_ = false;
    bool destroyPending_ = false;
    std::uint8_t unusedHooks_ = 0;
    std::uint32_t disableCount_ = 0;
    std::uint64_t attachOrder_ = 0;
};

}  // namespace engine
