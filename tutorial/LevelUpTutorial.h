#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"

class LevelTeleport;
class TutorialArrow;

namespace Zipwell::Scripts {

class TutorialPopup;
namespace Player {
class PlayerLevel;
}

// The level-up tutorial: the first time the experience bar is full, it brings the player back
// to the lobby if needed, sends them to the level-up platform and then through the portal to
// the next world. It talks through the first-run tutorial's popup and arrow, and waits for
// that tutorial to be seen, so the two never share the popup. While it runs the lobby's portal
// to the first world is locked silently (it keeps its look); the way home is never shut.
// Finishing it writes "LevelUpTutorialHasSeen"; leaving earlier stores nothing. Once both
// tutorials have been seen, the arrow shows the way home whenever the bar is full away from the
// lobby (the nearest portal home), and hides again in the lobby, where the platform calls.
//
// Content: one per gameplay scene, after the first-run tutorial. All references are set by
// the designer; portals includes levelUpPlatform, which stands for the lobby.
class LevelUpTutorial : public engine::Behaviour {
public:
    static constexpr const char* LEVEL_UP_TUTORIAL_HAS_SEEN_KEY = "LevelUpTutorialHasSeen";

    std::vector<engine::SceneObject*> portals;
    engine::SceneObject* level2Portal = nullptr;
    engine::SceneObject* levelUpPlatform = nullptr;
    LevelTeleport* level1 = nullptr;
    LevelTeleport* level1ToHome = nullptr;
    bool levelUp = false;
    bool waitForWarp = false;

    static bool LevelUpTutorialHasSeen();
    static void MarkLevelUpTutorialAsSeen();

    TutorialArrow* Arrow() const;
    TutorialPopup* Popup() const;
    // The element of portals nearest the player; the earlier of equally near ones.
    engine::SceneObject* GetNearestPortal() const;
    bool IsRunning() const { return running; }

    void OnCreate() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    void ShowLevelUpTutorial();
    void AskTheWay();
    void OnLevelUp(Player::PlayerLevel& level);
    void OnWarpHeard();
    void OnBackStart();
    void OnBackComplete();
    void OnPlatformStart();
    void OnPlatformComplete();
    void OnNextWorldStart();
    void OnNextWorldComplete();
    void PointArrow(engine::SceneObject* target) const;
    static void Lock(LevelTeleport* portal, bool locked);

    Player::PlayerLevel* playerLevel = nullptr;
    engine::SceneObject* nearest = nullptr;
    bool running = false;
    // The tutorial has been seen: the arrow shows the way home for a full bar.
    bool guiding = false;
    engine::SceneObject* guidedTo = nullptr;
};

}  // namespace Zipwell::Scripts
