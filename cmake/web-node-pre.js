// The headless Node.js build reads the machine's environment (ZW_CONTENT_DIR, ZW_EXIT_AFTER_COMMIT,
// SDL_AUDIODRIVER, ...) as the desktop game does; Emscripten's own is a fixed stand-in.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
    Object.assign(ENV, process.env);
});
