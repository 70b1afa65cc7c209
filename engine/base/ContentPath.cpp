/*
 * Finds the content folder and builds paths inside it. ContentDir searches at its first call and
 * keeps the result, so later changes to the environment or the disk go unnoticed. ContentPath only
 * joins and does not check that the file exists.
 */
#include "engine/base/ContentPath.h"

#include <cstdlib>
#include <filesystem>

#ifndef ZW_DEFAULT_CONTENT_DIR
#define ZW_DEFAULT_CONTENT_DIR "content"
#endif

namespace engine {

namespace {

namespace fs = std::filesystem;

// One font file marks a content folder; with the error_code, a file system error counts as "not
// here" instead of throwing.
bool LooksLikeContent(const fs::path& dir) {
    std::error_code ec;
    return fs::exists(dir / "fonts" / "DejaVuSans.ttf", ec);
}

std::string FindContentDir() {
    if (const char* env = std::getenv("ZW_CONTENT_DIR"); env != nullptr && *env != '\0') {
        // An explicit folder is taken as given, without the font check.
        return env;
    }
    std::error_code ec;
    // Where the executable lives (Linux reports it here; elsewhere this just fails).
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        fs::path dir = exe.parent_path();
        for (int up = 0; up < 4 && !dir.empty(); ++up) {
            if (LooksLikeContent(dir / "content")) {
                return (dir / "content").string();
            }
            dir = dir.parent_path();
        }
    }
    return ZW_DEFAULT_CONTENT_DIR;
}

}  // namespace

const std::string& ContentDir() {
    static const std::string dir = FindContentDir();
    return dir;
}

std::string ContentPath(const std::string& relative) {
    return (fs::path(ContentDir()) / relative).string();
}

}  // namespace engine
