// engine/anim: the animator: clips that pose an object, states, parameters and transitions.
// Depends on: engine/scene, engine/time.
// Start here; the one class is the whole module.

#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace engine {

class SceneObject;

// A clip: poses the animated object at a time in seconds.
struct AnimationClip {
    float length = 1.0f;
    bool loop = true;
    std::function<void(SceneObject& object, float seconds)> sample;
};

// One condition of a transition, on a named parameter.
struct AnimatorCondition {
    enum class Mode { Greater, Less, True, False, Trigger };
    std::string parameter;
    Mode mode = Mode::Trigger;
    float threshold = 0.0f;
};

struct AnimatorTransition {
    std::string from;  // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    // When set, the transition waits for the source clip to reach its end.
    bool atClipEnd = false;
};

struct AnimatorState {
    AnimationClip clip;
    // Playback speed; multiplied by this float parameter when it is named.
    float speed = 1.0f;
    std::string speedParameter;
};

// The state machine an animator plays: designer data shared by every animator
// that uses it. The first state added is the default one.
struct AnimatorController {
    std::map<std::string, AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;

    AnimatorController& AddState(const std::string& name, AnimatorState state);
    AnimatorController& AddTransition(AnimatorTransition transition);
};

// Plays an animator controller on its object with float, bool and trigger
// parameters. Restarts from the default state whenever its object is activated.
class Animator : public Behaviour {
public:
    explicit Animator(std::shared_ptr<const AnimatorController> controller = nullptr);

    void SetController(std::shared_ptr<const AnimatorController> controller);
    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    float GetFloat(const std::string& name) const;
    void SetBool(const std::string& name, bool value) { bools_[name] = value; }
    bool GetBool(const std::string& name) const;
    void SetTrigger(const std::string& name) { triggers_[name] = true; }
    void ResetTrigger(const std::string& name) { triggers_[name] = false; }

    const std::string& CurrentState() const { return state_; }
    // Seconds into the current state's clip.
    float StateTime() const { return time_; }
    // Advances the machine by dt seconds (the frame hook calls it with frame time).
    void Advance(float dt);

    void OnEnable() override;
    void OnFrame() override;

private:
    bool ConditionsHold(const AnimatorTransition& t) const;
    void Enter(const std::string& state);
    void Sample();

    std::shared_ptr<const AnimatorController> controller_;
    std::map<std::string, float> floats_;
    std::map<std::string, bool> bools_;
    std::map<std::string, bool> triggers_;
    std::string state_;
    float time_ = 0.0f;
};

}  // namespace engine
