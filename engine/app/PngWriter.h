#pragma once

#include <string>
#include <vector>

namespace engine {

// Writes RGBA8 images as PNG files.
class PngWriter {
public:
    // rowsBottomUp: the first row in rgba is the bottom of the picture (GL's order); it
    // is flipped so the file reads the right way up.
    static bool Write(const std::string& path, int width, int height,
                      const std::vector<unsigned char>& rgba, bool rowsBottomUp);
};

}  // namespace engine
