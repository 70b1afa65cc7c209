/*
 * Sets the screen size once and turns the latest simulated pause into one event, flagged as a
 * change only if the state differs.
 */
#include "engine/platform/HeadlessPlatform.h"

#include "engine/input/Screen.h"

namespace engine {

HeadlessPlatform::HeadlessPlatform(int width, int height) {
    Screen::SetSize(width, height);
}

PlatformEvents HeadlessPlatform::PumpEvents() {
    PlatformEvents events;
    if (pending_ >= 0) {
        events.pauseChanged = SetPaused(pending_ == 1);
        events.paused = Paused();
        pending_ = -1;
    }
    return events;
}

}  // namespace engine
