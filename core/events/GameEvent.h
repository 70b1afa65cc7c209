#pragma once

namespace EventSystem {

// Base of every event carried by the bus. Events are made by the sender for one
// dispatch; they carry their payload, if any, as read-only members.
class GameEvent {
public:
    GameEvent() = default;
    GameEvent(const GameEvent&) = default;
    GameEvent& operator=(const GameEvent&) = default;
    virtual ~GameEvent();
};

}  // namespace EventSystem
