#include "engine/app/PngWriter.h"

#include <cstddef>

// Compiled here with internal linkage, so it cannot clash with any other copy of the
// writer in the link; its own code is not held to our warnings.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include "engine/base/Log.h"

namespace engine {

bool PngWriter::Write(const std::string& path, int width, int height,
                      const std::vector<unsigned char>& rgba, bool rowsBottomUp) {
    const std::size_t stride = static_cast<std::size_t>(width) * 4u;
    if (width <= 0 || height <= 0 || rgba.size() < stride * static_cast<std::size_t>(height)) {
        Log::Error("Screenshot: no image to write to " + path);
        return false;
    }
    // This copy of the writer is ours alone, so its global flip setting is too.
    stbi_flip_vertically_on_write(rowsBottomUp ? 1 : 0);
    if (stbi_write_png(path.c_str(), width, height, 4, rgba.data(), static_cast<int>(stride)) ==
        0) {
        Log::Error("Screenshot: cannot write " + path);
        return false;
    }
    return true;
}

}  // namespace engine
