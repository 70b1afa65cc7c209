// The game's command line: the input is split at NUL bytes into arguments. Whatever they are,
// parsing gives either an error or options within their ranges and no empty names.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/app/CommandLine.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\0') {
            args.emplace_back();
        } else {
            args.back() += static_cast<char>(data[i]);
        }
    }
    const engine::CommandLine options = engine::CommandLine::Parse(args);
    if (!options.error.empty()) {
        return 0;
    }
    fuzz::Check(options.width > 0 && options.width <= 16384 && options.height > 0 &&
                    options.height <= 16384,
                "the size is within 1..16384");
    fuzz::Check(options.frames >= 0, "the frame count is not negative");
    for (const std::string* name : {&options.dataDir, &options.script, &options.dumpPrefs,
                                    &options.dumpScene, &options.screenshot, &options.scene}) {
        bool given = false;
        for (const std::string& arg : args) {
            given = given || arg == "--data-dir" || arg == "--script" || arg == "--dump-prefs" ||
                    arg == "--dump-scene" || arg == "--screenshot" || arg == "--scene";
        }
        fuzz::Check(given || name->empty(), "a name is set only by its option");
    }
    return 0;
}
