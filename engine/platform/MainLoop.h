#pragma once

#include <functional>

namespace engine {

// Runs the game's frames. `frame` runs one frame and says whether another should follow;
// after the last one `finish` runs once and gives the process's exit code.
//
// On the desktop this loops and returns that code. In a browser a page must hand control back
// after every frame, so the page's own loop calls `frame` (once per animation frame, or as soon
// as it can when `asFastAsPossible`, for headless runs) and the process ends with `finish`'s
// code; this call then never returns, and nothing on the caller's stack survives it: whatever
// the two functions use must be owned by them.
int RunMainLoop(std::function<bool()> frame, std::function<int()> finish, bool asFastAsPossible);

}  // namespace engine
