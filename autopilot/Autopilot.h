// autopilot: a player program for balance runs and tests. It plays the real game through the
// game's own input path, as a finger would: the floating joystick (press, drag toward where it
// wants to go, release) and taps on what the screen shows. It decides from what it reads of
// the game (the scene's objects, the wallet, the level, the pets), never by calling the
// game's moves.
// Depends on: the tutorials, the pets, the gameplay, the engine (InputDriver, the physics
// world's rays).
// Start here, then NavGrid.h (how it finds its way) and BalanceLog.h (what it writes).

#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "autopilot/AutopilotMap.h"
#include "autopilot/BalanceLog.h"
#include "autopilot/NavGrid.h"
#include "engine/app/InputDriver.h"
#include "engine/app/ScriptPlayer.h"
#include "engine/scene/ObjectRef.h"

class LevelTeleport;
class TutorialArrow;

namespace engine {
class Camera;
class SceneObject;
}  // namespace engine

namespace Zipwell::Scripts {
class BuyPetsShop;
class GameplayEvents;
class GameplayManager;
class LevelUpBuilding;
class PetsInventoryWorld;
class PetsManager;
class SpeedOrb;
class TutorialPopup;
}  // namespace Zipwell::Scripts

namespace autopilot {

// The player, frame by frame. What it does, first things first:
// - a tutorial's button hint: taps the hinted button; a tutorial's arrow: runs where it points;
// - in the inventory room: merges three equal pets, puts its best pets in the active slots,
//   sells its weakest pet when the room is full, then goes back;
// - opens the room when there is such work there;
// - a full experience bar: runs to the level-up platform;
// - travels through the portals to the newest world open to it (not while a tutorial talks:
//   it shows the way itself);
// - with the coins for three pets (or as many as the room still takes): goes to the best shop
//   it can reach (the highest mean income of its offer) and stands there while the coins last,
//   unless its active pets are all of the best kind that shop leads to;
// - else runs for the nearest orb.
// Every choice depends on the game's state alone, so a seed gives the same run every time.
//
// It never stands still in silence: when for `stuckSeconds` of game time neither the coins,
// the experience, the level nor the pets change and the runner comes no nearer its goal, the
// run fails, saying where the runner is and what it was trying.
class Autopilot : public engine::InputDriver {
public:
    struct Options {
        // The CSV of the run (BalanceLog); none: no CSV.
        std::string balanceOut;
        double sampleSeconds = 5.0;
        double stuckSeconds = 60.0;
    };

    Autopilot(AutopilotMap map, std::shared_ptr<const engine::ScriptSteering> steering,
              Options options);
    ~Autopilot() override;
    Autopilot(const Autopilot&) = delete;
    Autopilot& operator=(const Autopilot&) = delete;

    bool Feed(std::int64_t frame) override;
    const std::string& Error() const override { return error_; }
    bool Finish() override;

    // What it is trying now, in words ("run for an orb", "stand on the Beach shop", ...).
    const std::string& Goal() const { return goal_.what; }

private:
    // One finger gesture on the screen: a tap, or a press that drags from one point to
    // another and lets go there.
    struct Touch {
        bool drag = false;
        glm::vec2 from{0.0f};
        glm::vec2 to{0.0f};
    };
    // Where it is going, and why.
    struct Errand {
        std::string what;
        glm::vec3 target{0.0f};
        // Within this distance on the ground it is there: the finger lets go, and the runner
        // stands (on a shop, on the platform) until the next decision.
        float reach = 0.5f;
        bool walking = false;
    };
    // The scene's objects it reads, found again whenever a new gameplay root appears.
    struct Scene {
        engine::ObjectRef<Zipwell::Scripts::GameplayManager> root;
        const engine::SceneObject* runner = nullptr;
        Zipwell::Scripts::PetsManager* pets = nullptr;
        Zipwell::Scripts::PetsInventoryWorld* room = nullptr;
        engine::Camera* roomCamera = nullptr;
        Zipwell::Scripts::LevelUpBuilding* levelUp = nullptr;
        TutorialArrow* arrow = nullptr;
        Zipwell::Scripts::TutorialPopup* popup = nullptr;
        // The frame it was found: the scene settles (its first-frame checks, the tutorial's
        // first locks) before the autopilot reads it.
        std::int64_t foundAt = 0;
        std::vector<Zipwell::Scripts::SpeedOrb*> orbs;
        // The area of each of orbs where it last stood on the ground (bobbing leaves it there).
        struct OrbArea {
            float x = 0.0f;
            float z = 0.0f;
            int area = -1;
        };
        std::vector<OrbArea> orbAreas;
        std::vector<Zipwell::Scripts::BuyPetsShop*> shops;
        std::vector<LevelTeleport*> portals;
    };
    // A pet where it sits: an active slot or a grid cell.
    struct Place {
        bool active = false;
        int index = 0;
        std::string kind;
        int multiplier = 0;
        engine::SceneObject* view = nullptr;
    };

    bool FindScene();
    void JoinHub();
    void LeaveHub();
    void OnCoinCollected(int coins);
    void OnCoinConsumed(int coins);
    void OnOrbCollected(Zipwell::Scripts::SpeedOrb& orb);
    void OnMerge();

    // The decisions.
    void Think();
    void ThinkInRoom();
    bool RoomWork() const;
    std::vector<Place> Collection() const;
    int FreePlaces() const;
    bool Mergeable(std::string& kind) const;
    int NewestOpenArea() const;
    bool PortalOpen(const LevelTeleport& portal) const;
    // Sets the goal of going to `target` in `area`, through the portals when it lies in another.
    void GoTo(int area, const glm::vec3& target, const std::string& what, float reach);
    void SetGoal(const Errand& goal);
    Zipwell::Scripts::SpeedOrb* NearestOrb(int area);
    Zipwell::Scripts::BuyPetsShop* BestShop() const;
    // Whether another pet could still raise the income: the active slots do not all hold the
    // best kind that the shop's offer merges up to.
    bool WorthBuying(const Zipwell::Scripts::BuyPetsShop& shop) const;
    // A tutorial is talking: it will show the way, so the autopilot stays where it is.
    bool TutorialTalking() const;
    // Runs where the tutorial's arrow points; once there, it waits a moment for what the
    // tutorial does next, then plays on (false), as a player would who read the message.
    bool FollowArrow(bool& talking);
    int AreaOf(const glm::vec3& point) const;

    // The finger.
    void Steer();
    void Aim();
    void TapScreen(const glm::vec2& at);
    void DragScreen(const glm::vec2& from, const glm::vec2& to);
    bool PlayTouch();
    void FingerDown(const glm::vec2& at);
    void FingerMove(const glm::vec2& at);
    void FingerUp();
    bool ScreenPointOf(const engine::SceneObject& object, glm::vec2& at) const;
    bool RoomPointOf(const engine::SceneObject& object, glm::vec2& at) const;

    // The account and the watch.
    BalanceLog::State Snapshot() const;
    void Record();
    void Moment(const std::string& event, const std::string& detail);
    bool Watch();

    AutopilotMap map_;
    std::shared_ptr<const engine::ScriptSteering> steering_;
    Options options_;
    std::string error_;
    Scene scene_;
    NavGrid grid_;
    Zipwell::Scripts::GameplayEvents* hub_ = nullptr;

    std::int64_t frame_ = 0;
    Errand goal_;
    std::vector<glm::vec3> path_;
    std::size_t pathIndex_ = 0;
    glm::vec3 aim_{0.0f};
    std::int64_t plannedAt_ = 0;
    glm::vec3 plannedFor_{0.0f};
    glm::vec3 lastCheckPosition_{0.0f};
    std::int64_t lastCheckFrame_ = 0;
    engine::ObjectRef<engine::SceneObject> orbTarget_;
    // On its way to a shop or standing on it, until the coins run out.
    bool shopping_ = false;
    // The arrow's target it went to, and the frame it got there (0: not yet).
    engine::ObjectRef<engine::SceneObject> arrowTarget_;
    std::int64_t arrowReachedAt_ = 0;
    std::vector<std::pair<const Zipwell::Scripts::SpeedOrb*, std::int64_t>> skippedOrbs_;

    bool fingerDown_ = false;
    bool steeringFinger_ = false;
    glm::vec2 fingerAt_{0.0f};
    std::deque<Touch> touches_;
    int touchFrame_ = 0;

    // The account.
    BalanceLog log_;
    double nextSample_ = 0.0;
    long long spent_ = 0;
    long long earned_ = 0;
    long long orbCoins_ = 0;
    int merges_ = 0;
    int loggedLevel_ = 0;
    bool hadPet_ = false;
    bool bestPets_ = false;
    std::set<std::string> kindsSeen_;
    std::set<int> areasOpened_;
    std::set<int> areasEntered_;

    // The watch.
    double lastProgress_ = 0.0;
    long long watchCoins_ = -1;
    float watchExperience_ = -1.0f;
    int watchLevel_ = -1;
    std::string watchPets_;
    float bestDistance_ = 0.0f;
};

}  // namespace autopilot
