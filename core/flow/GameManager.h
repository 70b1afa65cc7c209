// core/flow: the game flow: which level the user is on, loading its scene behind a fade, the
// user's saved data and the level definitions the designer gives.
// Depends on: core/events, core/timing.
// Start here (the boot scene's flow manager), then DefaultLevelManager.h, DefaultUserManager.h
// and ILevelLoader.h (how a level becomes a scene).

#pragma once

#include <memory>

#include "core/flow/IStartStrategy.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ObjectRef.h"

// Runs the game flow from the boot scene's surviving manager object: loads the scene of the
// user's current level at start-up, and again behind a fade whenever the bus asks for a
// reload (after a result popup, or from the debug menu). The screen-space UI is reached
// through IGameFlowUI; without one, levels load with no fades.
class GameManager : public engine::Behaviour {
public:
    static constexpr int TARGET_FRAME_RATE = 60;

    // Set on creation; reads empty once the manager is gone.
    static engine::ObjectRef<GameManager> Instance;

    void OpenSuccessPopup();
    void OpenFailedPopup();

    // Looks the current level up and starts loading its scene at once, with no fade-in; the
    // mask fades out when the scene is ready.
    void LoadCurrentLevel();
    // Covers the screen with the mask, then loads the current level.
    void FadeInAndLoadLevel();

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    void OnSceneLoadingFinished();
    void ForceReloadLevelEventHandler();
    void FailedPopupClosedEventHandler();
    void SuccessPopupClosedEventHandler();

    // The strategy of the latest load; replaced by every load.
    std::unique_ptr<IStartStrategy> startStrategy;
    // A reload's fade-in has begun and its load has not yet started.
    bool reloadPending = false;
};
