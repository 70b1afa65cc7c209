#pragma once

#include <functional>
#include <utility>

#include "engine/base/CallbackList.h"
#include "engine/scene/Behaviour.h"
#include "engine/tween/Tween.h"

namespace look {

// Gives its object a small scale punch every time a callback list it listens to is raised: a
// gain that answers on screen (the coin label at every orb). The list forgets it when the
// object goes, as it does every member callback of a scene object.
class PunchOnRaise : public engine::Behaviour {
public:
    // Run on creation to pick the lists (with Listen): a list's owner built in the same scene,
    // such as the gameplay hub, exists only from its own creation on.
    using Join = std::function<void(PunchOnRaise&)>;

    explicit PunchOnRaise(Join join) : join(std::move(join)) {}

    float strength = 0.18f;
    float duration = 0.25f;

    void OnCreate() override;

    template <typename... Args>
    void Listen(engine::CallbackList<Args...>& list) {
        list.Add(engine::Bind(this, &PunchOnRaise::Heard<Args...>));
    }

    void Punch();

private:
    template <typename... Args>
    void Heard(Args... /*args*/) {
        Punch();
    }

    Join join;
    engine::Tween punch;
};

}  // namespace look
