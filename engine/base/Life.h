#pragma once

#include <memory>

namespace engine {

// The liveness token shared by an engine object and everything that refers to it.
// It flips to dead at the object's actual destruction; references and callbacks
// that hold the token then read as gone.
struct LifeToken {
    bool alive = true;
};

// Base of everything whose references must be able to tell that it is gone
// (scene objects and behaviours). Holds the token; never copied.
class LifeObject {
public:
    LifeObject() = default;
    LifeObject(const LifeObject&) = delete;
    LifeObject& operator=(const LifeObject&) = delete;
    virtual ~LifeObject() { life_->alive = false; }

    bool IsAlive() const { return life_->alive; }
    const std::shared_ptr<LifeToken>& Life() const { return life_; }

protected:
    void MarkDead() { life_->alive = false; }

private:
    std::shared_ptr<LifeToken> life_ = std::make_shared<LifeToken>();
};

}  // namespace engine
