#pragma once

#include <string>

namespace engine {

// The folder with the game's content (fonts, data assets): $ZW_CONTENT_DIR, else a
// "content" folder next to the executable or up to three folders above it, else
// the source tree's content folder. Found once per run.
const std::string& ContentDir();

// A path inside the content folder, for example ContentPath("data/levels.json").
std::string ContentPath(const std::string& relative);

}  // namespace engine
