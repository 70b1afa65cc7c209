// core/fx: pooled short-lived effects, so effects spawned over and over reuse a few objects.
// Depends on: engine/app.
// Start here, then ObjectPool.h.

#pragma once

#include <string>
#include <unordered_map>

#include "core/fx/ObjectPool.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"

namespace FxsManagerSystem {

// Hands out short-lived effect instances and takes them back after their lifetime, so that
// effects spawned over and over reuse a few scene objects instead of making new ones.
// Instances live under the manager's own object and are never destroyed here; pools are keyed
// by template name, so effect templates need distinct names.
class FxsManager : public engine::Behaviour {
public:
    using InstancePool = ObjectPool<engine::ObjectRef<engine::SceneObject>>;

    // Reads empty once the manager is gone.
    static engine::ObjectRef<FxsManager> Instance;

    // An active instance of the template, back in its pool after lifeTime seconds (never
    // within this call, even for 0). The caller places it right after.
    engine::SceneObject& GetFx(const engine::Template& fxTemplate, float lifeTime);

    void OnCreate() override;

private:
    InstancePool& FindPool(const engine::Template& fxTemplate);
    engine::Routine ReturnAfter(InstancePool* pool, engine::ObjectRef<engine::SceneObject> instance,
                                float lifeTime);

    // Node-based, so a pool's address stays put while pending returns point at it.
    std::unordered_map<std::string, InstancePool> poolsTable;
};

}  // namespace FxsManagerSystem
