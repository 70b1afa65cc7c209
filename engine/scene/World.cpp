/*
 * Runs the behaviour life cycle over the objects the world owns. Attaching, enabling and
 * instantiating go through RefreshBehaviour, which compares a behaviour's flags with live_ and
 * calls the create, enable or disable hooks; while a builder runs, buildDepth_ holds them back
 * until CreationPass. Destruction has two stages: objects and behaviours are torn down and marked
 * dead, and Compact frees them later, so lists being walked keep readable pointers. Per-frame
 * hooks start only after a behaviour's first frame, and EndOfFrame carries out queued destroys and
 * a due scene load.
 */
#include "engine/scene/World.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Service.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

// Hooks may enable behaviours that want a first frame too; a few rounds settle it.
constexpr int kFirstFrameRounds = 8;

}  // namespace

World& Behaviour::GetWorld() const {
    return owner_->GetWorld();
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    // Stored before the refresh, which reads it. While a builder runs only the flag changes; the
    // creation pass acts on it afterwards.
    enabled_ = enabled;
    owner_->GetWorld().RefreshBehaviour(*this);
}

World::World() = default;

World::~World() {
    DestroyAll();
}

World& World::Current() {
    return Service<World>::Current();
}
bool World::HasCurrent() {
    return Service<World>::Find() != nullptr;
}

SceneObject& World::CreateObject(std::string name, SceneObject* parent) {
    // Objects are held by pointer, so the returned reference survives growth of objects_ and holds
    // until Compact frees the dead object.
    objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    SceneObject& object = *objects_.back();
    object.creationOrder_ = ++nextObjectOrder_;
    if (parent != nullptr) {
        object.parent_ = parent;
        parent->children_.push_back(&object);
    }
    return object;
}

void World::OnAttached(SceneObject& /*object*/, Behaviour& behaviour) {
    behaviour.attachOrder_ = ++nextAttachOrder_;
    behaviours_.push_back(&behaviour);
    // Joins all three per-frame lists up front; RunHook later drops it from those whose hook is
    // marked unused.
    physicsStepHooks_.push_back(&behaviour);
    frameHooks_.push_back(&behaviour);
    afterFrameHooks_.push_back(&behaviour);
    RefreshBehaviour(behaviour);
}

void World::RefreshBehaviour(Behaviour& b) {
    if (buildDepth_ > 0 || !b.IsAlive()) {
        return;
    }
    SceneObject& owner = *b.owner_;
    // Creation needs only an active object, not an enabled behaviour, and happens once.
    if (owner.ActiveInHierarchy() && !b.created_) {
        if (b.destroyPending_) {
            return;
        }
        b.created_ = true;
        b.OnCreate();
    }
    // Worked out after OnCreate, which may have disabled the behaviour or deactivated its owner;
    // then OnEnable is not called.
    const bool shouldBeLive = b.created_ && b.enabled_ && owner.ActiveInHierarchy() && b.IsAlive();
    if (shouldBeLive && !b.live_) {
        b.live_ = true;
        // firstFrameQueued_ stays set while the behaviour waits, so switching it off and on before
        // its first frame queues it once.
        if (!b.firstFrameDone_ && !b.firstFrameQueued_) {
            b.firstFrameQueued_ = true;
            firstFramePending_.push_back(&b);
        }
        b.OnEnable();
    } else if (!shouldBeLive && b.live_) {
        b.live_ = false;
        b.disableCount_++;
        b.OnDisable();
    }
}

void World::Refresh(SceneObject& object) {
    if (!object.IsAlive()) {
        return;
    }
    // Index loops: hooks may add behaviours or children while we walk.
    for (std::size_t i = 0; i < object.behaviours_.size(); ++i) {
        RefreshBehaviour(*object.behaviours_[i]);
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i) {
        Refresh(*object.children_[i]);
    }
}

void World::CreationPass(std::size_t firstObject) {
    // Fixed up front: objects that hooks create during the pass are refreshed as their behaviours
    // attach, since buildDepth_ is 0 again by then.
    const std::size_t end = objects_.size();
    for (std::size_t i = firstObject; i < end; ++i) {
        SceneObject& object = *objects_[i];
        if (!object.IsAlive() || !object.ActiveInHierarchy()) {
            continue;
        }
        for (std::size_t j = 0; j < object.behaviours_.size(); ++j) {
            RefreshBehaviour(*object.behaviours_[j]);
        }
    }
}

SceneObject& World::Instantiate(const Template& tpl, SceneObject* parent) {
    const std::size_t first = objects_.size();
    // Nested calls count up: a builder that instantiates another template goes 1, 2, 1, so the
    // inner call runs no pass and the outer one, with its lower first index, covers both.
    buildDepth_++;
    SceneObject& root = CreateObject(tpl.name + kCopySuffix, parent);
    if (tpl.build) {
        tpl.build(root);
    } else {
        Log::Error("Instantiate: template '" + tpl.name + "' has nothing to build");
    }
    // Set directly, after the build and before the pass, so a copy of an inactive template gets no
    // hooks yet.
    root.activeSelf_ = tpl.active;
    buildDepth_--;
    if (buildDepth_ == 0) {
        CreationPass(first);
    }
    return root;
}

void World::Destroy(SceneObject& object) {
    if (!object.IsAlive() || object.destroyPending_) {
        return;
    }
    // Only marks and queues; the object stays alive and keeps receiving hooks until FlushDestroys.
    object.destroyPending_ = true;
    destroyObjects_.push_back(&object);
}

void World::Destroy(Behaviour& behaviour) {
    if (!behaviour.IsAlive() || behaviour.destroyPending_) {
        return;
    }
    behaviour.destroyPending_ = true;
    destroyBehaviours_.push_back(&behaviour);
}

void World::DestroyBehaviourNow(Behaviour& b) {
    if (!b.IsAlive()) {
        return;
    }
    if (b.live_) {
        b.live_ = false;
        b.disableCount_++;
        b.OnDisable();
    }
    if (b.created_) {
        b.OnDestroyed();
    }
    // Dead but still allocated: raw pointers in the hook lists stay readable until Compact.
    b.MarkDead();
    needsCompact_ = true;
}

void World::DestroyNow(SceneObject& object) {
    if (!object.IsAlive()) {
        return;
    }
    object.destroyPending_ = true;
    // Disabled hooks of the whole subtree first, then destroyed hooks.
    std::vector<SceneObject*> subtree{&object};
    // subtree grows as it is walked, which lists parents before children at any depth.
    for (std::size_t i = 0; i < subtree.size(); ++i) {
        for (SceneObject* child : subtree[i]->children_) {
            subtree.push_back(child);
        }
    }
    for (SceneObject* o : subtree) {
        for (std::size_t j = 0; j < o->behaviours_.size(); ++j) {
            Behaviour& b = *o->behaviours_[j];
            if (b.live_ && b.IsAlive()) {
                // Cleared here, so DestroyBehaviourNow below doesn't call OnDisable a second time.
                b.live_ = false;
                b.disableCount_++;
                b.OnDisable();
            }
        }
    }
    for (SceneObject* o : subtree) {
        for (std::size_t j = 0; j < o->behaviours_.size(); ++j) {
            DestroyBehaviourNow(*o->behaviours_[j]);
        }
    }
    if (object.parent_ != nullptr && object.parent_->IsAlive()) {
        auto& siblings = object.parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), &object));
    }
    object.parent_ = nullptr;
    for (SceneObject* o : subtree) {
        o->MarkDead();
    }
    needsCompact_ = true;
}

void World::FlushDestroys() {
    // Destroyed hooks may destroy more; keep going until nothing is pending.
    while (!destroyObjects_.empty() || !destroyBehaviours_.empty()) {
        std::vector<Behaviour*> behaviours;
        // Swapped out before the walk because hooks may push onto the member list. An entry
        // already destroyed along with its object is skipped by the IsAlive check.
        behaviours.swap(destroyBehaviours_);
        for (Behaviour* b : behaviours) {
            DestroyBehaviourNow(*b);
        }
        std::vector<SceneObject*> objects;
        objects.swap(destroyObjects_);
        for (SceneObject* o : objects) {
            DestroyNow(*o);
        }
    }
}

void World::Compact() {
    if (!needsCompact_) {
        return;
    }
    needsCompact_ = false;
    // Tells a RunHook further up the stack that its list has changed.
    ++compactions_;
    // Reads both behaviour and owner, so the raw lists must be filtered before objects_ frees
    // either.
    const auto dead = [](const Behaviour* b) { return !b->IsAlive() || !b->owner_->IsAlive(); };
    for (std::vector<Behaviour*>* list :
         {&behaviours_, &physicsStepHooks_, &frameHooks_, &afterFrameHooks_}) {
        list->erase(std::remove_if(list->begin(), list->end(), dead), list->end());
    }
    firstFramePending_.erase(
        std::remove_if(firstFramePending_.begin(), firstFramePending_.end(), dead),
        firstFramePending_.end());
    for (auto& object : objects_) {
        if (object->IsAlive()) {
            auto& list = object->behaviours_;
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [](const auto& b) { return !b->IsAlive(); }),
                       list.end());
        }
    }
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                  [](const auto& o) { return !o->IsAlive(); }),
                   objects_.end());
}

SceneObject* World::FindObject(const std::string& name, bool includeInactive) const {
    for (const auto& object : objects_) {
        if (object->IsAlive() && !object->destroyPending_ && object->name_ == name &&
            (includeInactive || object->ActiveInHierarchy())) {
            return object.get();
        }
    }
    return nullptr;
}

std::vector<SceneObject*> World::Objects() const {
    std::vector<SceneObject*> list;
    list.reserve(objects_.size());
    for (const auto& object : objects_) {
        if (object->IsAlive()) {
            list.push_back(object.get());
        }
    }
    return list;
}

void World::RegisterScene(const std::string& name, SceneBuilder builder) {
    scenes_[name] = std::move(builder);
}

bool World::HasScene(const std::string& name) const {
    return scenes_.count(name) != 0;
}

void World::LoadSceneNow(const std::string& name) {
    const auto it = scenes_.find(name);
    if (it == scenes_.end()) {
        Log::Error("LoadScene: no scene named '" + name + "'");
        return;
    }
    currentScene_ = name;
    const std::size_t first = objects_.size();
    buildDepth_++;
    it->second(*this);
    buildDepth_--;
    CreationPass(first);
}

void World::LoadScene(const std::string& name, Callback<void()> onComplete) {
    if (!HasScene(name)) {
        Log::Error("LoadScene: no scene named '" + name + "'");
        return;
    }
    // A second request before the load replaces the name but keeps earlier callbacks: asking for A
    // and then B loads only B and raises the callbacks of both.
    pendingLoad_.active = true;
    pendingLoad_.name = name;
    pendingLoad_.requestFrame = Time::FrameCount();
    if (onComplete) {
        pendingLoad_.onComplete.push_back(std::move(onComplete));
    }
}

void World::PerformSceneLoad() {
    // Moved out and reset first, so a LoadScene call from a hook or callback below becomes a new
    // request.
    PendingLoad load = std::move(pendingLoad_);
    pendingLoad_ = PendingLoad{};
    // The old scene goes completely, hooks and all, before the new one is created.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        SceneObject& object = *objects_[i];
        // Only roots are tested: children go or survive with their root.
        if (object.IsAlive() && object.parent_ == nullptr && !object.survivor_) {
            DestroyNow(object);
        }
    }
    FlushDestroys();
    Compact();
    LoadSceneNow(load.name);
    for (const auto& callback : load.onComplete) {
        callback();
    }
}

void World::RunFirstFrames() {
    for (int round = 0; round < kFirstFrameRounds && !firstFramePending_.empty(); ++round) {
        std::vector<Behaviour*> pending;
        pending.swap(firstFramePending_);
        std::vector<Behaviour*> waiting;
        for (Behaviour* b : pending) {
            if (!b->IsAlive()) {
                continue;
            }
            if (!b->live_) {
                // Still disabled: it keeps firstFrameQueued_ and goes back to the front, so it is
                // not queued twice.
                waiting.push_back(b);
                continue;
            }
            b->firstFrameQueued_ = false;
            b->firstFrameDone_ = true;
            b->OnFirstFrame();
        }
        firstFramePending_.insert(firstFramePending_.begin(), waiting.begin(), waiting.end());
        // Equal sizes mean the hooks queued nothing new. With B waiting, a newly enabled C gives 2
        // against 1, and another round runs.
        if (firstFramePending_.size() == waiting.size()) {
            break;
        }
    }
}

template <void (Behaviour::*Hook)(), std::uint8_t Unused>
void World::RunHook(std::vector<Behaviour*>& list) {
    // Hooks may attach behaviours (appended, first called next time); behaviours are
    // freed only when the lists are compacted, so every entry can be read here.
    const std::size_t n = list.size();
    const std::uint64_t compactions = compactions_;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = list[i];
        if ((b->unusedHooks_ & Unused) != 0) {
            continue;
        }
        // kept never passes i, so survivors slide forward in place. With A, B, C and B unused,
        // kept ends at 2 and the erase removes slot 2; entries appended beyond n stay.
        list[kept++] = b;
        // Disabled behaviours and those before their first frame keep their place in the order but
        // are not called.
        if (b->live_ && b->firstFrameDone_ && b->IsAlive()) {
            (b->*Hook)();
            if (compactions_ != compactions) {
                return;  // the world was emptied under the hook; the list is already tidy
            }
        }
    }
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept),
               list.begin() + static_cast<std::ptrdiff_t>(n));
}

void World::RunPhysicsStep() {
    RunHook<&Behaviour::OnPhysicsStep, Behaviour::kPhysicsStepHook>(physicsStepHooks_);
}

void World::RunFrame() {
    RunHook<&Behaviour::OnFrame, Behaviour::kFrameHook>(frameHooks_);
}

void World::RunAfterFrame() {
    RunHook<&Behaviour::AfterFrame, Behaviour::kAfterFrameHook>(afterFrameHooks_);
}

void World::RunApplicationPause(bool paused) {
    for (std::size_t i = 0, n = behaviours_.size(); i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b->live_ && b->IsAlive()) {
            b->OnApplicationPause(paused);
        }
    }
}

void World::EndOfFrame() {
    FlushDestroys();
    // A load asked for in frame 10 fails 10 > 10 and runs at the end of frame 11 at the earliest.
    if (pendingLoad_.active && Time::FrameCount() > pendingLoad_.requestFrame) {
        PerformSceneLoad();
    }
    Compact();
}

void World::DestroyAll() {
    pendingLoad_ = PendingLoad{};
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        SceneObject& object = *objects_[i];
        if (object.IsAlive() && object.parent_ == nullptr) {
            DestroyNow(object);
        }
    }
    FlushDestroys();
    // Forces the compaction even if nothing died, so a RunHook still on the stack sees the count
    // change and stops.
    needsCompact_ = true;
    Compact();
}

}  // namespace engine
