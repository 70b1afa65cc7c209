#include "core/fx/FxsManager.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/routines/Scheduler.h"
#include "engine/scene/World.h"

namespace FxsManagerSystem {

using engine::ObjectRef;
using engine::SceneObject;

engine::ObjectRef<FxsManager> FxsManager::Instance;

void FxsManager::OnCreate() {
    Instance = this;
}

SceneObject& FxsManager::GetFx(const engine::Template& fxTemplate, float lifeTime) {
    if (std::isnan(lifeTime)) {
        // A wait of NaN seconds never ends: the instance would never come back.
        engine::Log::Warning("FxsManager: the lifetime of \"" + fxTemplate.name +
                             "\" is not a number; it returns on the next frame");
        lifeTime = 0.0f;
    }
    InstancePool& pool = FindPool(fxTemplate);
    // An idle instance that someone else destroyed is dropped from the pool for good.
    ObjectRef<SceneObject> instance = pool.Get();
    while (!instance) {
        instance = pool.Get();
    }
    engine::StartRoutine(*this, ReturnAfter(&pool, instance, lifeTime));
    return *instance;
}

FxsManager::InstancePool& FxsManager::FindPool(const engine::Template& fxTemplate) {
    const auto found = poolsTable.find(fxTemplate.name);
    if (found != poolsTable.end()) {
        return found->second;
    }
    SceneObject* const parent = &Object();
    auto create = [parent, fxTemplate]() -> ObjectRef<SceneObject> {
        SceneObject& copy = parent->GetWorld().Instantiate(fxTemplate, parent);
        // Without the copy suffix, so that every instance carries the effect's own name.
        copy.SetName(fxTemplate.name);
        copy.SetActive(false);
        return ObjectRef<SceneObject>(copy);
    };
    // Switching the object off and on again restarts its emitters and animations.
    auto get = [](ObjectRef<SceneObject> instance) {
        if (instance) {
            instance->SetActive(true);
        }
    };
    auto release = [](ObjectRef<SceneObject> instance) {
        if (instance) {
            instance->SetActive(false);
        }
    };
    return poolsTable.emplace(fxTemplate.name, InstancePool(create, get, release)).first->second;
}

engine::Routine FxsManager::ReturnAfter(InstancePool* pool, ObjectRef<SceneObject> instance,
                                        float lifeTime) {
    co_await engine::WaitSeconds(lifeTime);
    if (instance) {
        pool->Release(instance);
    }
}

}  // namespace FxsManagerSystem
