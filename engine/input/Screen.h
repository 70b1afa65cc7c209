#pragma once

#include <glm/vec2.hpp>

namespace engine {

// The size of the drawable screen in pixels, set by the app (720 x 1280 until then).
class Screen {
public:
    static constexpr int kDefaultWidth = 720;
    static constexpr int kDefaultHeight = 1280;

    static int Width();
    static int Height();
    static glm::vec2 Size();
    // Sizes below 1 pixel are raised to 1, so nothing divides by zero.
    static void SetSize(int width, int height);
};

}  // namespace engine
