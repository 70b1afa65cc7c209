/*
 * Plays a parsed input script by turning its events into pointer, key, text and clipboard input as
 * the run's frames go by. Feed expects one call a frame: it first releases what earlier frames
 * left pressed, then advances a walk or wait in progress, and only then feeds the events that have
 * come due. A walk or wait blocks the events after it until it ends, and the frames it took push
 * them back. Taps and walks look their objects up by name in the current world. A failure fills
 * error_, which ends the script.
 */
#include "engine/app/ScriptPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Service.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/scene/NamedObjects.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// The script's pointer is the mouse: the primary pointer of a desktop.
constexpr int kScriptPointer = Input::kMousePointerId;
// A tap's finger stays down this many frames, as a quick tap of a hand does.
constexpr std::int64_t kTapFrames = 4;
// A walk's finger drags this far from where it went down: well inside the joystick's reach.
constexpr float kDragPixels = 120.0f;
// A runner that moves this far in one frame was carried off (a portal, a warp): the walk is
// over, wherever the target is now.
constexpr float kCarriedOff = 5.0f;

glm::vec2 ScreenMiddle() {
    return glm::vec2(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())) *
           0.5f;
}

World* CurrentWorld() {
    return World::HasCurrent() ? &World::Current() : nullptr;
}

// Counts all active objects of that name, on the screen or not, while a tap's index counts only
// those that show. event.index starts at 1, so index 2 reads found[1]; one past the end gives
// null.
SceneObject* FindTarget(const ScriptEvent& event) {
    const World* world = CurrentWorld();
    if (world == nullptr) {
        return nullptr;
    }
    const std::vector<SceneObject*> found = FindActiveNamed(*world, event.target);
    return static_cast<std::size_t>(event.index) <= found.size() ? found[event.index - 1] : nullptr;
}

std::string Describe(const ScriptEvent& event) {
    return "'" + event.target + "'" + (event.index > 1 ? " " + std::to_string(event.index) : "");
}

// Where an object is: the middle of its collider if it has one (what a tap in the world hits),
// else its position.
glm::vec3 AimPoint(const SceneObject& object) {
    if (const Collider* collider = object.GetBehaviourInChildren<Collider>()) {
        // The center is local to the collider's own object, which may be a child of the one named,
        // so that object's transform is the one to apply.
        return collider->Object().TransformPoint(collider->Center());
    }
    return object.Position();
}

template <typename T>
bool Compare(ScriptCondition::Compare compare, const T& a, const T& b) {
    switch (compare) {
        case ScriptCondition::Compare::Equal:
            return a == b;
        case ScriptCondition::Compare::NotEqual:
            return a != b;
        case ScriptCondition::Compare::Less:
            return a < b;
        case ScriptCondition::Compare::LessOrEqual:
            return a <= b;
        case ScriptCondition::Compare::Greater:
            return a > b;
        case ScriptCondition::Compare::GreaterOrEqual:
            return a >= b;
    }
    return false;
}

// A stored value against the script's: ints and floats as numbers, text as text (by '=' and
// '!=' only). A missing key holds no value, so only '!=' is met by it.
bool StoreHolds(const ScriptCondition& condition) {
    const PreferenceStore* store = Service<PreferenceStore>::Find();
    // Having no store at all is treated like a missing key.
    if (store == nullptr || !store->HasKey(condition.name)) {
        return condition.compare == ScriptCondition::Compare::NotEqual;
    }
    const std::string& key = condition.name;
    const bool numeric = condition.numeric;
    const double wanted = condition.number;
    // The store says a value's kind only through what its readers find.
    if (store->GetInt(key, 0) == store->GetInt(key, 1)) {
        // Two reads with different fallbacks agree, so the value came from the store. A stored int
        // never meets a condition that is not numeric, not even with '!='.
        return numeric &&
               Compare(condition.compare, static_cast<double>(store->GetInt(key)), wanted);
    }
    // NaN serves as the fallback because it cannot be mistaken for an ordinary stored number, as 0
    // could.
    const float value = store->GetFloat(key, std::nanf(""));
    if (!std::isnan(value)) {
        return numeric && Compare(condition.compare, static_cast<double>(value), wanted);
    }
    const bool textual = condition.compare == ScriptCondition::Compare::Equal ||
                         condition.compare == ScriptCondition::Compare::NotEqual;
    return textual && Compare(condition.compare, store->GetString(key), condition.value);
}

bool Holds(const ScriptCondition& condition) {
    switch (condition.kind) {
        case ScriptCondition::Kind::Active:
        case ScriptCondition::Kind::Inactive: {
            const World* world = CurrentWorld();
            const bool shown = world != nullptr && !FindActiveNamed(*world, condition.name).empty();
            // Without a world nothing is shown, so Inactive holds and Active does not.
            return shown == (condition.kind == ScriptCondition::Kind::Active);
        }
        case ScriptCondition::Kind::Store:
            return StoreHolds(condition);
    }
    return false;
}

std::string DescribeCondition(const ScriptCondition& condition) {
    switch (condition.kind) {
        case ScriptCondition::Kind::Active:
            return "'" + condition.name + "' active";
        case ScriptCondition::Kind::Inactive:
            return "'" + condition.name + "' gone";
        case ScriptCondition::Kind::Store:
            break;
    }
    // Indexed by the enumerator's numeric value, so the signs must stay in the order of
    // ScriptCondition::Compare.
    static const char* const kNames[] = {"=", "!=", "<", "<=", ">", ">="};
    return "the store's '" + condition.name + "' " + kNames[static_cast<int>(condition.compare)] +
           " " + condition.value;
}

// Where the object shows: the middle of a screen rectangle, or the world point as the
// frontmost camera that has it on the screen sees it.
bool ScreenPoint(World& world, const SceneObject& object, glm::vec2& out) {
    const glm::vec2 screen(static_cast<float>(Screen::Width()),
                           static_cast<float>(Screen::Height()));
    const auto onScreen = [&screen](glm::vec2 p) {
        return p.x >= 0.0f && p.y >= 0.0f && p.x <= screen.x && p.y <= screen.y;
    };
    if (const RectTransform* rect = object.GetBehaviour<RectTransform>()) {
        // An object with a rectangle is judged by that alone and never goes on to the cameras. out
        // is written even when the middle lies off the screen, so it counts only when this returns
        // true.
        const ScreenRect r = rect->Rect();
        out = (r.min + r.max) * 0.5f;
        return onScreen(out);
    }
    std::vector<Camera*> cameras = world.Live<Camera>().Items();
    // The highest depth is in front and is asked first; the stable sort keeps cameras of equal
    // depth in the order the world lists them.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->Depth() > b->Depth(); });
    const glm::vec3 aim = AimPoint(object);
    for (const Camera* camera : cameras) {
        const glm::vec3 seen = camera->WorldToScreenPoint(aim, screen);
        // A point behind a camera can still project to coordinates inside the screen, so z has to
        // be positive as well.
        if (seen.z > 0.0f && onScreen(glm::vec2(seen))) {
            out = glm::vec2(seen);
            return true;
        }
    }
    return false;
}

}  // namespace

std::string FindOnScreen(World& world, const std::string& name, int index, glm::vec2& at) {
    const std::vector<SceneObject*> found = FindActiveNamed(world, name);
    if (found.empty()) {
        return "there is no active object '" + name + "'";
    }
    int shown = 0;
    for (const SceneObject* object : found) {
        // Only objects that show are counted: with three of a name and the first off the screen,
        // index 2 picks the third. Each one tried may overwrite at, so callers should read it only
        // after an empty result.
        if (ScreenPoint(world, *object, at) && ++shown == index) {
            return {};
        }
    }
    return shown == 0 ? "'" + name + "' is not on the screen"
                      : "only " + std::to_string(shown) + " '" + name + "' on the screen";
}

ScriptPlayer::ScriptPlayer(InputScript script, std::shared_ptr<const ScriptSteering> steering)
    : script_(std::move(script)), steering_(std::move(steering)) {}

std::string ScriptPlayer::Check(const InputScript& script, const ScriptSteering* steering) {
    for (const ScriptEvent& e : script.events) {
        if (e.kind == ScriptEvent::Kind::Key && Input::KeyFromName(e.key) == Key::None) {
            return "line " + std::to_string(e.line) + ": unknown key '" + e.key + "'";
        }
        // AdvanceWalk uses steering_ without testing it, so a script with walks must pass here
        // before it is played.
        if (e.kind == ScriptEvent::Kind::Walk && steering == nullptr) {
            return "line " + std::to_string(e.line) +
                   ": 'walk' needs a game that has a runner to steer";
        }
    }
    return {};
}

// Setting error_ is what stops the script: Advance then reports done, Feed's loop takes no more
// events and Feed returns false.
void ScriptPlayer::Fail(const ScriptEvent& event, const std::string& what) {
    error_ = "line " + std::to_string(event.line) + ": " + what;
}

// The position is remembered because PointerUp takes none: it lifts the finger wherever it was
// last put or dragged to.
void ScriptPlayer::PointerDown(const glm::vec2& at) {
    lastPosition_ = at;
    Input::FeedPointerDown(kScriptPointer, at);
}

void ScriptPlayer::PointerUp() {
    Input::FeedPointerUp(kScriptPointer, lastPosition_);
}

void ScriptPlayer::Tap(const ScriptEvent& tap, std::int64_t frame) {
    World* world = CurrentWorld();
    glm::vec2 at;
    const std::string missing =
        world != nullptr ? FindOnScreen(*world, tap.target, tap.index, at) : "there is no scene";
    if (!missing.empty()) {
        Fail(tap, "tap " + Describe(tap) + ": " + missing);
        return;
    }
    // When taps come less than kTapFrames apart the earlier finger is still down; it is lifted
    // first so that this tap is a new press.
    if (tapLiftsAt_ != 0) {
        PointerUp();
    }
    PointerDown(at);
    // Feed does the lifting: a tap at frame 100 ends at frame 104.
    tapLiftsAt_ = frame + kTapFrames;
}

// Returns true when the walk is over, whether it arrived, was cut short or failed. The finger goes
// down on the starting frame and is dragged from the next frame on.
bool ScriptPlayer::AdvanceWalk(const ScriptEvent& walk, bool starting) {
    const World* world = CurrentWorld();
    const SceneObject* runner = world != nullptr ? steering_->Runner(*world) : nullptr;
    const SceneObject* target = FindTarget(walk);
    // A missing object is an error only on the starting frame; later the same absence ends the
    // walk normally.
    if (starting && (runner == nullptr || target == nullptr)) {
        Fail(walk, runner == nullptr ? "walk: the scene has no runner"
                                     : "walk: there is no active object " + Describe(walk));
        return true;
    }
    // The target gone (an orb picked up), the runner gone or carried off: the walk is over.
    bool done = runner == nullptr || target == nullptr;
    if (!done) {
        const glm::vec3 at = runner->Position();
        glm::vec3 ground = target->Position() - at;
        // Height is dropped so that a target above or below the runner can still count as reached.
        ground.y = 0.0f;
        // On the starting frame runnerWas_ is left over from before this walk, so the jump test
        // waits for the next one. It is updated every frame, so steady steps of 0.2 never add up
        // to kCarriedOff.
        done = glm::length(ground) <= steering_->Reach() ||
               (!starting && glm::distance(at, runnerWas_) > kCarriedOff);
        runnerWas_ = at;
        if (!done && starting) {
            PointerDown(ScreenMiddle());
        } else if (!done) {
            const glm::vec2 drag = steering_->DragToward(ground);
            const float length = glm::length(drag);
            // A zero drag has no direction and would divide by zero, so the finger stays put.
            // Otherwise only the direction matters: a drag of (3, 4) has length 5 and puts the
            // finger (72, 96) from the middle.
            if (length > 0.0f) {
                lastPosition_ = ScreenMiddle() + drag / length * kDragPixels;
                Input::FeedPointerMove(kScriptPointer, lastPosition_);
            }
        }
    }
    // A walk that was already there on its starting frame never put the finger down, so there is
    // nothing to lift.
    if (done && !starting) {
        PointerUp();
    }
    return done;
}

bool ScriptPlayer::Advance(std::int64_t frame) {
    const ScriptEvent& e = *pending_;
    const bool starting = frame == pendingSince_;
    const bool done =
        e.kind == ScriptEvent::Kind::Walk ? AdvanceWalk(e, starting) : Holds(e.condition);
    if (done || !error_.empty()) {
        return true;
    }
    // The goal is tested before the limit, so reaching it on the last frame still counts. With a
    // limit of 60 and a start at frame 100, the check at frame 160 is the last.
    if (frame - pendingSince_ >= e.within) {
        if (e.kind == ScriptEvent::Kind::Walk) {
            // An unfinished walk still has its finger down, and nothing else would lift it once
            // the script has failed.
            PointerUp();
            Fail(e, "walk: the runner did not reach " + Describe(e) + " within " +
                        std::to_string(e.within) + " frames");
        } else {
            Fail(e, "wait: " + DescribeCondition(e.condition) + " did not come within " +
                        std::to_string(e.within) + " frames");
        }
        return true;
    }
    return false;
}

bool ScriptPlayer::Feed(std::int64_t frame) {
    // Keys pressed by the script go back up a frame later, so each press is one KeyDown.
    for (int key : keysToRelease_) {
        Input::FeedKeyUp(static_cast<Key>(key));
    }
    keysToRelease_.clear();
    // Done before the pending event is looked at, so a tap's finger lifts on time even while a
    // wait holds the script.
    if (tapLiftsAt_ != 0 && frame >= tapLiftsAt_) {
        tapLiftsAt_ = 0;
        PointerUp();
    }
    if (pending_ != nullptr) {
        if (!Advance(frame)) {
            return true;
        }
        // The lines after it keep their distance to it.
        held_ = frame - pending_->frame;
        // held_ is the whole delay so far, not an addition to it: a wait written for frame 10 that
        // ends at frame 45 makes it 35, and a line for frame 12 then plays at frame 47.
        pending_ = nullptr;
    }
    bool keepRunning = true;
    // The first event not yet due stops the loop, so events must be sorted by frame. Several can
    // play in one frame.
    while (error_.empty() && pending_ == nullptr && next_ < script_.events.size() &&
           script_.events[next_].frame <= frame - held_) {
        const ScriptEvent& e = script_.events[next_++];
        switch (e.kind) {
            case ScriptEvent::Kind::Down:
                PointerDown(e.position);
                break;
            case ScriptEvent::Kind::Move:
                lastPosition_ = e.position;
                Input::FeedPointerMove(kScriptPointer, e.position);
                break;
            case ScriptEvent::Kind::Up:
                PointerUp();
                break;
            case ScriptEvent::Kind::Key: {
                const Key key = Input::KeyFromName(e.key);
                Input::FeedKeyDown(key);
                keysToRelease_.push_back(static_cast<int>(key));
                break;
            }
            case ScriptEvent::Kind::Text:
                Input::FeedText(e.text);
                break;
            case ScriptEvent::Kind::Clipboard:
                Platform::SetClipboardText(e.text);
                break;
            case ScriptEvent::Kind::Quit:
                // The loop does not look at keepRunning, so events due on the same frame after a
                // quit are still fed.
                keepRunning = false;
                break;
            case ScriptEvent::Kind::Tap:
                Tap(e, frame);
                break;
            case ScriptEvent::Kind::Walk:
            case ScriptEvent::Kind::Wait:
                // This points into script_.events, so that vector must not change while an event
                // is pending.
                pending_ = &e;
                pendingSince_ = frame;
                // Trying at once lets a wait that already holds, or a walk already at its target,
                // pass without costing a frame.
                if (Advance(frame)) {
                    held_ = frame - e.frame;
                    pending_ = nullptr;
                }
                break;
        }
    }
    // Running out of events does not end the run; only a quit or an error does.
    return keepRunning && error_.empty();
}

}  // namespace engine
