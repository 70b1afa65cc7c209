#include <memory>

#include "content/Content.h"
#include "content/player/RunnerSteering.h"
#include "engine/app/Runner.h"

int main(int argc, char** argv) {
    const engine::CommandLine options = engine::CommandLine::Parse(argc, argv);
    const content::ContentOptions contentOptions{.developerMode = options.debug};
    return engine::RunGame(options,
                           {[contentOptions](engine::World& world) {
                                content::RegisterContent(world, contentOptions);
                            },
                            content::BootScene(), std::make_shared<content::RunnerSteering>()});
}
