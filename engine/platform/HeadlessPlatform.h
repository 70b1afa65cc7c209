#pragma once

#include "engine/platform/Platform.h"

namespace engine {

// No window and no GL: the screen is a fixed size, input comes only from feeds
// (scripts, tests), frames never wait and the clipboard lives in the process.
class HeadlessPlatform : public Platform {
public:
    HeadlessPlatform(int width, int height);

    bool IsHeadless() const override { return true; }
    // Reports only simulated pauses.
    PlatformEvents PumpEvents() override;
    // Nothing to show.
    void Present() override {}
    void WaitForNextFrame() override {}
    // Advances only when told to: headless runs use a fixed frame time.
    double NowSeconds() const override { return 0.0; }

    // Lets tests play the OS: a pause or resume is reported by the next PumpEvents.
    void SimulatePause(bool paused) { pending_ = paused ? 1 : 0; }

private:
    int pending_ = -1;  // -1 none, else the pause state to report
};

}  // namespace engine
