/*
 * Runs the game's frame loop in one of two builds: outside Emscripten a plain loop calls frame
 * until it says stop and then finish, while in a page both functions move to a heap object that
 * the browser's callbacks use until the last frame frees it.
 */
#include "engine/platform/MainLoop.h"

#include <memory>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__

namespace {

struct LoopState {
    std::function<bool()> frame;
    std::function<int()> finish;
};

void RunPageFrame(void* user) {
    auto* state = static_cast<LoopState*>(user);
    if (state->frame()) {
        return;
    }
    emscripten_cancel_main_loop();
    const int exitCode = state->finish();
    // Last use of state: finish has already run and the loop is cancelled, so no later callback
    // receives the pointer.
    delete state;
    emscripten_force_exit(exitCode);
}

}  // namespace

int RunMainLoop(std::function<bool()> frame, std::function<int()> finish, bool asFastAsPossible) {
    auto state = std::make_unique<LoopState>(LoopState{std::move(frame), std::move(finish)});
    emscripten_set_main_loop_arg(RunPageFrame, state.release(), 0, 0);
    // Emscripten accepts a timing mode only once a main loop is set, hence after the call above.
    if (asFastAsPossible) {
        emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
    }
    // Leaves the C++ stack for the page's event loop; the runtime lives on.
    emscripten_exit_with_live_runtime();
    return 0;
}

#else

int RunMainLoop(std::function<bool()> frame, std::function<int()> finish,
                bool /*asFastAsPossible*/) {
    while (frame()) {
    }
    return finish();
}

#endif

}  // namespace engine
