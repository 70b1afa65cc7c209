#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace engine {

class Renderer;
class World;

// Saves pictures of the world as PNG files. A requested screenshot is taken from the next
// frame, between its rendering and Present (the back buffer is only readable until the
// swap); one saved at any other time draws the world again when the last frame was shown.
class Screenshots {
public:
    // Saves the next frame to path (at any time; taken in BeforePresent).
    void Request(std::string path) { pending_ = std::move(path); }
    bool Pending() const { return !pending_.empty(); }
    // The result of the last requested screenshot.
    bool LastSaved() const { return lastSaved_; }

    // Writes the current picture. False (with the reason logged) without GL or when the
    // file cannot be written.
    bool Save(const std::string& path, Renderer& renderer, World& world) const;

    // The frame is drawn and about to be presented: a requested screenshot is saved.
    void BeforePresent(Renderer& renderer, World& world);
    // The frame was presented: the back buffer no longer holds it.
    void AfterPresent(const Renderer& renderer);

private:
    std::string pending_;
    // The renderer's frame count at the last Present (-1: nothing shown yet).
    std::int64_t presentedFrame_ = -1;
    bool lastSaved_ = false;
};

}  // namespace engine
