#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/app/InputScript.h"

namespace engine {

class SceneObject;
class World;

// What a script's 'walk' needs to know of the game: which object runs, and how a finger on
// the screen steers it. The engine knows neither; the game hands one to the runner.
class ScriptSteering {
public:
    virtual ~ScriptSteering() = default;
    // The object a walk brings to its target; null while the scene has none.
    virtual const SceneObject* Runner(const World& world) const = 0;
    // The way to drag a finger on the screen (pixels, y up; any length) to send the runner
    // along `ground`, a direction on the ground plane.
    virtual glm::vec2 DragToward(const glm::vec3& ground) const = 0;
    // How near, on the ground, the runner has to come to a target to be there.
    virtual float Reach() const = 0;
};

// Finds where the `index`-th (from 1, in scene order) of the active objects going by `name`
// (see FindActiveNamed) that show on the screen is, in pixels from the bottom-left corner: the
// middle of a screen rectangle, or where the frontmost camera that has it on the screen shows
// a world object (its collider's middle, where a tap hits it). Empty when found; else why not.
// How a script's 'tap NAME N' aims, and tests with it.
std::string FindOnScreen(World& world, const std::string& name, int index, glm::vec2& at);

// Feeds a script's events into the input state, frame by frame. Named taps and walks find
// their object in the current world when they start (and a walk every frame after); waits
// read the world and the current preference store.
class ScriptPlayer {
public:
    explicit ScriptPlayer(InputScript script,
                          std::shared_ptr<const ScriptSteering> steering = nullptr);

    // "line N: ..." for the first event the run cannot play (a walk with no steering), or
    // empty. RunGame refuses such a script before the first frame.
    static std::string Check(const InputScript& script, const ScriptSteering* steering);

    // Feeds what is due at this frame of the run. Returns false once the script is over: a
    // 'quit' was fed, or a tap, walk or wait failed (Error() says which line and why).
    bool Feed(std::int64_t frame);
    const std::string& Error() const { return error_; }

private:
    // A walk or a wait under way. Done: it no longer holds the script.
    bool Advance(std::int64_t frame);
    bool AdvanceWalk(const ScriptEvent& walk, bool starting);
    void Tap(const ScriptEvent& tap, std::int64_t frame);
    void PointerDown(const glm::vec2& at);
    void PointerUp();
    void Fail(const ScriptEvent& event, const std::string& what);

    InputScript script_;
    std::shared_ptr<const ScriptSteering> steering_;
    std::size_t next_ = 0;
    // Frames the script stood still for its walks and waits: the script's frame is the run's
    // frame less these.
    std::int64_t held_ = 0;
    const ScriptEvent* pending_ = nullptr;
    std::int64_t pendingSince_ = 0;
    glm::vec3 runnerWas_{0.0f};
    // The frame a tap's finger lifts, 0 when none is down.
    std::int64_t tapLiftsAt_ = 0;
    glm::vec2 lastPosition_{0.0f};
    std::vector<int> keysToRelease_;
    std::string error_;
};

}  // namespace engine
