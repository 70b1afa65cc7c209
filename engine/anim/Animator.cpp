/*
 * Runs a state machine over clips and poses the owning object from the current one. Each frame
 * Advance moves the clip time, looks for a transition that may fire, and either enters its target
 * or wraps or holds the time and samples the pose. Enter is the one way into a state, and it
 * restarts the clip time. The controller is only read here, while parameters, state and time
 * belong to each animator.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace engine {

AnimatorController& AnimatorController::AddState(const std::string& name, AnimatorState state) {
    if (states.empty()) {
        defaultState = name;
    }
    states[name] = std::move(state);
    return *this;
}

AnimatorController& AnimatorController::AddTransition(AnimatorTransition transition) {
    transitions.push_back(std::move(transition));
    return *this;
}

Animator::Animator(std::shared_ptr<const AnimatorController> controller)
    : controller_(std::move(controller)) {}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    // With a null controller the old state name and time remain, but Advance and Sample do
    // nothing.
    if (controller_) {
        Enter(controller_->defaultState);
    }
}

float Animator::GetFloat(const std::string& name) const {
    const auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

bool Animator::GetBool(const std::string& name) const {
    const auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

// Only the state and its time restart; floats, bools and pending triggers keep their values.
void Animator::OnEnable() {
    if (controller_) {
        Enter(controller_->defaultState);
    }
}

void Animator::OnFrame() {
    Advance(Time::DeltaTime());
}

// All conditions must hold, so a transition without any holds at once. Unset floats count as 0,
// unset bools and triggers as false.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        bool holds = false;
        switch (c.mode) {
            case AnimatorCondition::Mode::Greater:
                holds = GetFloat(c.parameter) > c.threshold;
                break;
            case AnimatorCondition::Mode::Less:
                holds = GetFloat(c.parameter) < c.threshold;
                break;
            case AnimatorCondition::Mode::True:
                holds = GetBool(c.parameter);
                break;
            case AnimatorCondition::Mode::False:
                holds = !GetBool(c.parameter);
                break;
            case AnimatorCondition::Mode::Trigger: {
                const auto it = triggers_.find(c.parameter);
                holds = it != triggers_.end() && it->second;
                break;
            }
        }
        if (!holds) {
            return false;
        }
    }
    return true;
}

void Animator::Enter(const std::string& state) {
    state_ = state;
    time_ = 0.0f;
    // Poses the object at time 0 immediately, so the previous state's pose does not linger until
    // the next frame.
    Sample();
}

void Animator::Advance(float dt) {
    if (!controller_) {
        return;
    }
    const auto current = controller_->states.find(state_);
    if (current == controller_->states.end()) {
        return;
    }
    const AnimatorState& s = current->second;
    // With speed 2 and a parameter of 0.5 the clip plays at 1. A named parameter that was never
    // set reads 0 and holds the clip still.
    const float speed = s.speedParameter.empty() ? s.speed : s.speed * GetFloat(s.speedParameter);
    time_ += dt * speed;
    // Taken before the wrap below, which would hide the end: in a looping clip of length 1, time
    // 0.95 plus 0.1 gives 1.05, counted as the end, and only then becomes 0.05.
    const bool atEnd = time_ >= s.clip.length;
    // Tried in the order they were added; the first that passes wins, and at most one fires per
    // call.
    for (const AnimatorTransition& t : controller_->transitions) {
        // A transition into the current state is skipped, so an any-state transition does not
        // restart its own target every frame.
        if ((!t.from.empty() && t.from != state_) || t.to == state_ || (t.atClipEnd && !atEnd)) {
            continue;
        }
        if (ConditionsHold(t)) {
            // A trigger is spent by the transition it fires.
            for (const AnimatorCondition& c : t.conditions) {
                // Triggers are spent only here, once all conditions have passed; one that is set
                // while another condition fails stays pending.
                if (c.mode == AnimatorCondition::Mode::Trigger) {
                    triggers_[c.parameter] = false;
                }
            }
            Enter(t.to);
            return;
        }
    }
    if (s.clip.loop && s.clip.length > 0.0f) {
        time_ = std::fmod(time_, s.clip.length);
    } else if (time_ > s.clip.length) {
        // A clip that does not loop rests on its last pose, so at a non-negative speed the end
        // test stays true on later frames.
        time_ = s.clip.length;
    }
    Sample();
}

void Animator::Sample() {
    if (!controller_) {
        return;
    }
    const auto it = controller_->states.find(state_);
    if (it != controller_->states.end() && it->second.clip.sample) {
        it->second.clip.sample(Object(), time_);
    }
}

}  // namespace engine
