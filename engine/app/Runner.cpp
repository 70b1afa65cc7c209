#include "engine/app/Runner.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/app/App.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/input/Input.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// Logs why a dump could not be written; the close counts, since a full disk may only say so
// when the buffered text is flushed.
bool WriteFile(const std::string& path, const std::string& text) {
    // Cleared so that a value found after a failure comes from this write; if it is still 0, the
    // message falls back to "write error".
    errno = 0;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (file) {
        file << text;
        file.close();
    }
    // A failed open, write or close each leaves the stream in the fail state, so one test covers
    // all three.
    if (file.fail()) {
        // Copied before the message is built, since the calls that build it may change errno.
        const int error = errno;
        Log::Error("could not write '" + path + "' (" +
                   (error != 0 ? std::strerror(error) : "write error") + ")");
        return false;
    }
    return true;
}

}  // namespace

std::string DumpSceneJson(const World& world) {
    nlohmann::ordered_json objects = nlohmann::ordered_json::array();
    for (const SceneObject* o : world.Objects()) {
        const glm::vec3 p = o->Position();
        nlohmann::ordered_json entry;
        entry["name"] = o->Name();
        entry["tag"] = o->Tag();
        entry["layer"] = o->Layer();
        entry["active"] = o->ActiveInHierarchy();
        entry["position"] = {{"x", p.x}, {"y", p.y}, {"z", p.z}};
        if (const RectTransform* rect = o->GetBehaviour<RectTransform>()) {
            // Screen pixels from the bottom-left corner, as input scripts give them, so a
            // script can aim a tap at a button.
            const ScreenRect r = rect->Rect();
            entry["rect"] = {
                {"x", r.min.x}, {"y", r.min.y}, {"width", r.Width()}, {"height", r.Height()}};
        }
        // What a label says, so that a test can read the screen's words.
        if (const Text* text = o->GetBehaviour<Text>()) {
            entry["text"] = text->GetText();
        }
        objects.push_back(std::move(entry));
    }
    nlohmann::ordered_json dump;
    dump["scene"] = world.CurrentSceneName();
    dump["objects"] = std::move(objects);
    return dump.dump(1) + "\n";
}

int RunGame(const CommandLine& options, const GameSetup& setup) {
    if (options.help) {
        std::cout << CommandLine::Usage();
        return 0;
    }
    if (!options.error.empty()) {
        std::cerr << "zipwell: " << options.error << "\n" << CommandLine::Usage();
        return 2;
    }
    std::unique_ptr<ScriptPlayer> player;
    if (!options.script.empty()) {
        InputScript script = InputScript::Load(options.script);
        if (script.error.empty()) {
            script.error = ScriptPlayer::Check(script, setup.steering.get());
        }
        if (!script.error.empty()) {
            std::cerr << "zipwell: " << options.script << ": " << script.error << "\n";
            return 2;
        }
        player = std::make_unique<ScriptPlayer>(std::move(script), setup.steering);
    }
    if (options.autopilot && setup.driver == nullptr) {
        std::cerr << "zipwell: this game has no autopilot\n";
        return 2;
    }
    const std::shared_ptr<InputDriver> driver = options.autopilot ? setup.driver : nullptr;

    Random::SetSeed(options.seed);
    // Everything the frames use lives on the heap, owned by the loop's functions: a browser's
    // main loop leaves this stack behind (engine/platform/MainLoop.h).
    struct Run {
        std::unique_ptr<ScriptPlayer> player;
        std::shared_ptr<InputDriver> driver;
        std::unique_ptr<PreferenceStore> store;
        std::unique_ptr<App> app;
        bool scriptRunning = true;
        int exitCode = 0;
    };
    auto run = std::make_shared<Run>();
    run->player = std::move(player);
    run->driver = driver;
    const std::filesystem::path dataDir = options.dataDir.empty()
                                              ? PreferenceStore::DefaultDataDir()
                                              : std::filesystem::path(options.dataDir);
    run->store = std::make_unique<PreferenceStore>(dataDir);
    // Crash tests: the game ends right after the store's Nth commit (README "Preference store").
    if (const char* exitAfter = std::getenv("ZW_EXIT_AFTER_COMMIT")) {
        run->store->ExitAfterCommit(std::atoi(exitAfter));
    }

    AppOptions appOptions;
    appOptions.headless = options.headless;
    appOptions.width = options.width;
    appOptions.height = options.height;
    appOptions.store = run->store.get();
    appOptions.sceneScale = options.sceneScale;
    appOptions.mute = options.mute;
    // Scripts count frames: a scripted or counted run must not depend on the machine's speed.
    appOptions.fixedStep = run->player != nullptr || run->driver != nullptr || options.frames > 0;
    run->app = std::make_unique<App>(appOptions);
    App& app = *run->app;
    setup.registerContent(app.GetWorld());
    const std::string& first = options.scene.empty() ? setup.bootScene : options.scene;
    if (!app.GetWorld().HasScene(first)) {
        std::cerr << "zipwell: there is no scene named '" << first << "'\n";
        return 2;
    }
    app.GetWorld().LoadSceneNow(first);
    Run* state = run.get();
    app.SetInputFeeder([state, script = options.script] {
        if (state->player && !state->player->Feed(state->app->FrameCount())) {
            state->scriptRunning = false;
            if (!state->player->Error().empty()) {
                Log::Error("script " + script + ": " + state->player->Error());
                state->exitCode = 1;
            }
        }
        if (state->driver && state->scriptRunning &&
            !state->driver->Feed(state->app->FrameCount())) {
            state->scriptRunning = false;
            if (!state->driver->Error().empty()) {
                Log::Error("autopilot: " + state->driver->Error());
                state->exitCode = 1;
            }
        }
    });
    const auto frame = [run, frames = options.frames] {
        App& app = *run->app;
        if (app.QuitRequested() || !run->scriptRunning ||
            (frames != 0 && app.FrameCount() >= frames)) {
            return false;
        }
        app.RunOneFrame();
        return true;
    };
    const auto finish = [run, options] {
        App& app = *run->app;
        if (!options.screenshot.empty()) {
            // The picture is taken from the frame this one more step draws.
            app.GetScreenshots().Request(options.screenshot);
            app.RunOneFrame();
            if (!app.GetScreenshots().LastSaved()) {
                Log::Error("could not save the screenshot '" + options.screenshot +
                           "' (there is no window when headless)");
                run->exitCode = 1;
            }
        }
        if (run->driver && !run->driver->Finish()) {
            run->exitCode = 1;
        }
        // Headless the clipboard lives in the process: this is how a copy leaves it.
        if (!options.dumpClipboard.empty() &&
            !WriteFile(options.dumpClipboard, Platform::GetClipboardText())) {
            Log::Error("could not write '" + options.dumpClipboard + "'");
            run->exitCode = 1;
        }
        if (!options.dumpScene.empty() &&
            !WriteFile(options.dumpScene, DumpSceneJson(app.GetWorld()))) {
            run->exitCode = 1;
        }
        // The store is dumped once the game is gone, as its last writes happen on the way out.
        run->app.reset();
        if (!options.dumpPrefs.empty() &&
            !WriteFile(options.dumpPrefs, run->store->DumpJson() + "\n")) {
            run->exitCode = 1;
        }
        return run->exitCode;
    };
    return RunMainLoop(frame, finish, options.headless);
}

}  // namespace engine
