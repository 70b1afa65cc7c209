#pragma once

#include <cstdint>
#include <string>

namespace engine {

// A player program that makes each frame's input itself, from what it reads of the game, as
// a script does from its lines: the game hands one to the runner (GameSetup::driver). It feeds
// the input state only (Input::FeedPointerDown and the rest), so it plays through the same
// path as a finger.
class InputDriver {
public:
    virtual ~InputDriver() = default;

    // Feeds what this frame of the run needs. False once the run is over; Error() then says
    // why when it failed.
    virtual bool Feed(std::int64_t frame) = 0;
    virtual const std::string& Error() const = 0;
    // Once, when the run ends, while the game is still there. False when its own output could
    // not be written (the run then fails).
    virtual bool Finish() { return true; }
};

}  // namespace engine
