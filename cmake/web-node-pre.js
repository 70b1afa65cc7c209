// The headless Node.js build reads the machine's environment (ZW_CONTENT_DIR, ZW_EXIT_AFTER_COMMIT,
// SDL_AUDIODRIVER, ...) as the desktop game does; Emscripten's own is a fixed stand-in.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
    Object.assign(ENV, process.env);
});
// An exit ends the process there and then, as on the desktop, even from inside a frame of the
// main loop (the store's crash tests end the game right after a commit with _exit).
Module['quit'] = function (status) {
    process.exit(status);
};
