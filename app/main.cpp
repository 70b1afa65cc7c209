#include "content/Content.h"
#include "engine/app/Runner.h"

int main(int argc, char** argv) {
    const engine::CommandLine options = engine::CommandLine::Parse(argc, argv);
    return engine::RunGame(options, {content::RegisterContent, content::BootScene()});
}
