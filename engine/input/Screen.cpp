/*
 * Keeps the process-wide screen size as two integers that SetSize holds at 1 or more, and hands it
 * out whole or as floats.
 */
#include "engine/input/Screen.h"

#include <algorithm>

namespace engine {

namespace {

int gWidth = Screen::kDefaultWidth;
int gHeight = Screen::kDefaultHeight;

}  // namespace

int Screen::Width() {
    return gWidth;
}

int Screen::Height() {
    return gHeight;
}

glm::vec2 Screen::Size() {
    return {static_cast<float>(gWidth), static_cast<float>(gHeight)};
}

void Screen::SetSize(int width, int height) {
    gWidth = std::max(1, width);
    gHeight = std::max(1, height);
}

}  // namespace engine
