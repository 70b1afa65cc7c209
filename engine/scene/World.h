// engine/scene: scene objects, transforms, behaviours and their life cycle, templates,
// scene loading and object references.
// Depends on: engine/base, engine/time.
// Start here (the world and its life-cycle passes), then SceneObject.h, Behaviour.h (the
// hooks a behaviour gets), Template.h and ObjectRef.h.

#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Callback.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/BehaviourCast.h"
#include "engine/scene/LiveList.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"

namespace engine {

// Builds a scene's objects. Runs with hooks held back; the world runs the
// creation pass over everything it made, in build order, once it returns.
using SceneBuilder = std::function<void(World&)>;

// Owns every scene object, runs the behaviour life cycle and loads scenes.
// It is an engine service (engine/base/Service.h): the app's world is current, and game
// code reaches it through World::Current() or a behaviour's GetWorld().
class World {
public:
    // The suffix every copy of a template gets after the template's name.
    static constexpr const char* kCopySuffix = " (Copy)";
    static constexpr const char* kServiceName = "world";

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool HasCurrent();

    // --- objects ----------------------------------------------------------------
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    // Deferred to the end of the frame; the whole subtree goes. Repeats do nothing.
    void Destroy(SceneObject& object);
    void Destroy(Behaviour& behaviour);
    // Copies a template under parent (appended as the last child). If the copy is
    // active in hierarchy, its behaviours are created and enabled before this returns.
    SceneObject& Instantiate(const Template& tpl, SceneObject* parent = nullptr);
    template <typename T>
    T* Instantiate(const Template& tpl, SceneObject* parent = nullptr) {
        return Instantiate(tpl, parent).template GetBehaviour<T>();
    }

    // --- lookups (every loaded object, survivors included) ---------------------------
    template <typename T>
    T* FindFirst(bool includeInactive = false) const {
        for (const auto& object : objects_) {
            if (object->destroyPending_ || (!includeInactive && !object->ActiveInHierarchy())) {
                continue;
            }
            if (T* t = object->GetBehaviour<T>()) {
                return t;
            }
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> FindAll(bool includeInactive = false) const {
        std::vector<T*> found;
        for (const auto& object : objects_) {
            if (object->destroyPending_ || (!includeInactive && !object->ActiveInHierarchy())) {
                continue;
            }
            for (const auto& b : object->behaviours_) {
                if (auto* t = BehaviourCast<T>(b.get()); t && !b->destroyPending_) {
                    found.push_back(t);
                }
            }
        }
        return found;
    }
    SceneObject* FindObject(const std::string& name, bool includeInactive = false) const;
    std::vector<SceneObject*> Objects() const;
    std::size_t ObjectCount() const { return objects_.size(); }

    // --- scenes -------------------------------------------------------------------
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const;
    // Builds a scene at once (the boot scene): objects, then the creation pass.
    void LoadSceneNow(const std::string& name);
    // Asynchronous load replacing the current scene. Returns at once; in a later
    // frame the old non-surviving objects are torn down, the new scene is built
    // and created, and then onComplete is raised.
    void LoadScene(const std::string& name, Callback<void()> onComplete = {});
    bool IsLoadingScene() const { return pendingLoad_.active; }
    const std::string& CurrentSceneName() const { return currentScene_; }

    // --- the frame, driven by the app ------------------------------------------------
    void RunFirstFrames();
    void RunPhysicsStep();
    void RunFrame();
    void RunAfterFrame();
    void RunApplicationPause(bool paused);
    // Deferred destruction, then any due scene load.
    void EndOfFrame();
    // Tears everything down with hooks (app shutdown).
    void DestroyAll();

    // Every behaviour in creation order (the order hooks run in).
    const std::vector<Behaviour*>& AllBehaviours() const { return behaviours_; }
    // The live behaviours of kind T that joined it (see LiveList): systems keep their
    // members here instead of scanning every behaviour.
    template <typename T>
    LiveList<T>& Live() {
        const std::size_t slot = LiveListSlot<T>();
        if (slot >= liveLists_.size()) {
            liveLists_.resize(slot + 1);
        }
        std::shared_ptr<void>& list = liveLists_[slot];
        if (!list) {
            list = std::make_shared<LiveList<T>>();
        }
        return *static_cast<LiveList<T>*>(list.get());
    }

private:
    friend class SceneObject;
    friend class Behaviour;

    void OnAttached(SceneObject& object, Behaviour& behaviour);
    // Brings hooks of the subtree in line with active flags (create/enable or disable).
    void Refresh(SceneObject& object);
    void RefreshBehaviour(Behaviour& behaviour);
    void CreationPass(std::size_t firstObject);
    void DestroyNow(SceneObject& object);
    void DestroyBehaviourNow(Behaviour& behaviour);
    void FlushDestroys();
    void Compact();
    void PerformSceneLoad();
    // Calls one per-frame hook on the list's live behaviours in attach order; those whose
    // class turned out not to have it leave the list.
    template <void (Behaviour::*Hook)(), std::uint8_t Unused>
    void RunHook(std::vector<Behaviour*>& list);

    struct PendingLoad {
        bool active = false;
        std::string name;
        std::int64_t requestFrame = 0;
        std::vector<Callback<void()>> onComplete;
    };

    // Before the objects: behaviours leave their lists as the objects go.
    std::vector<std::shared_ptr<void>> liveLists_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<Behaviour*> behaviours_;
    // The behaviours that may have each per-frame hook: a world full of props and pickups
    // then walks only what does something every frame.
    std::vector<Behaviour*> physicsStepHooks_;
    std::vector<Behaviour*> frameHooks_;
    std::vector<Behaviour*> afterFrameHooks_;
    std::vector<Behaviour*> firstFramePending_;
    std::vector<SceneObject*> destroyObjects_;
    std::vector<Behaviour*> destroyBehaviours_;
    std::map<std::string, SceneBuilder> scenes_;
    std::string currentScene_;
    PendingLoad pendingLoad_;
    int buildDepth_ = 0;
    bool needsCompact_ = false;
    // Counts compactions: a hook list compacted under a running hook is left as it is.
    std::uint64_t compactions_ = 0;
    std::uint64_t nextObjectOrder_ = 0;
    std::uint64_t nextAttachOrder_ = 0;
};

// Shorthands for game code.
inline SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr) {
    return World::Current().CreateObject(std::move(name), parent);
}
inline void Destroy(SceneObject& object) {
    World::Current().Destroy(object);
}
inline void Destroy(Behaviour& behaviour) {
    World::Current().Destroy(behaviour);
}

}  // namespace engine
