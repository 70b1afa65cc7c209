/*
 * Parses the command line and hands the engine the content's setup, with an autopilot as driver
 * when asked; the result of the run becomes the exit code.
 */
#include <memory>

#include "content/Content.h"
#include "content/autopilot/AutopilotContent.h"
#include "content/player/RunnerSteering.h"
#include "engine/app/Runner.h"

int main(int argc, char** argv) {
    const engine::CommandLine options = engine::CommandLine::Parse(argc, argv);
    const content::ContentOptions contentOptions{.developerMode = options.debug};
    engine::GameSetup setup{
        [contentOptions](engine::World& world) { content::RegisterContent(world, contentOptions); },
        content::BootScene(), std::make_shared<content::RunnerSteering>()};
    // A command line with an error gets no driver.
    if (options.autopilot && options.error.empty()) {
        setup.driver = content::MakeAutopilot({.balanceOut = options.balanceOut});
    }
    return engine::RunGame(options, setup);
}
