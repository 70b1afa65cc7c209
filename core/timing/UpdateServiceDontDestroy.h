#pragma once

#include "core/timing/UpdateService.h"
#include "engine/scene/ObjectRef.h"

// A service that survives scene changes. It sets only its own Instance, never
// UpdateService::Instance, which gameplay code keeps using.
class UpdateServiceDontDestroy : public UpdateService {
public:
    static engine::ObjectRef<UpdateServiceDontDestroy> Instance;

    void OnCreate() override;
};
