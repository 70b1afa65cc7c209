#include "engine/platform/WebPage.h"

#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

// The page's side is JavaScript, which clang-format would take apart.
// clang-format off
// 1 held, 0 not held, -1 the page did not say.
EM_JS(int, zw_data_lock_held, (), {
    var held = Module["zwDataLockHeld"];
    return held === undefined || held === null ? -1 : (held ? 1 : 0);
});

EM_JS(void, zw_store_committed, (), {
    if (typeof Module["zwStoreCommitted"] === "function") {
        Module["zwStoreCommitted"]();
    }
});

EM_JS(void, zw_install_dumps, (), {
    Module["zwDumpPrefs"] = function() { return UTF8ToString(_zw_dump_prefs()); };
    Module["zwDumpScene"] = function() { return UTF8ToString(_zw_dump_scene()); };
});

// SDL's audio context (Module.SDL2.audioContext) resumes itself only on the first touchstart,
// which browsers do not count as a gesture that may start sound: a touchend or pointerup does.
// The listeners stay while the context is not running, so one suspended later (a hidden tab)
// resumes at the next gesture too.
EM_JS(void, zw_resume_audio_on_gesture, (), {
    if (typeof document === "undefined" || Module["zwAudioResumer"]) {
        return;
    }
    var resume = function() {
        var sdl = Module["SDL2"];
        var context = sdl && sdl.audioContext;
        if (context && context.state !== "running" && context.state !== "closed") {
            context.resume();
        }
    };
    Module["zwAudioResumer"] = resume;
    ["touchend", "pointerup", "mousedown", "keydown"].forEach(function(name) {
        document.addEventListener(name, resume, true);
    });
});
// clang-format on
#endif

namespace engine {

#ifdef __EMSCRIPTEN__

namespace {

std::function<std::string()> gDumpPrefs;
std::function<std::string()> gDumpScene;

// The text handed to the page last; it stays valid until the next dump.
const char* Dump(const std::function<std::string()>& dump) {
    static std::string text;
    text = dump ? dump() : std::string();
    return text.c_str();
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* zw_dump_prefs() {
    return Dump(gDumpPrefs);
}

EMSCRIPTEN_KEEPALIVE const char* zw_dump_scene() {
    return Dump(gDumpScene);
}

}  // extern "C"

std::optional<bool> WebPage::DataLockHeld() {
    const int held = zw_data_lock_held();
    if (held < 0) {
        return std::nullopt;
    }
    return held == 1;
}

void WebPage::StoreCommitted() {
    zw_store_committed();
}

void WebPage::SetDumps(std::function<std::string()> prefs, std::function<std::string()> scene) {
    gDumpPrefs = std::move(prefs);
    gDumpScene = std::move(scene);
    zw_install_dumps();
}

void WebPage::ResumeAudioOnGesture() {
    zw_resume_audio_on_gesture();
}

#else

std::optional<bool> WebPage::DataLockHeld() {
    return std::nullopt;
}

void WebPage::StoreCommitted() {}

void WebPage::SetDumps(std::function<std::string()> /*prefs*/,
                       std::function<std::string()> /*scene*/) {}

void WebPage::ResumeAudioOnGesture() {}

#endif

}  // namespace engine
