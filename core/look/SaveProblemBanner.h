#pragma once

#include <string>

#include "engine/scene/Behaviour.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace look {

// Tells the player, for as long as it lasts, that progress is not reaching the save file:
// "Progress can't be saved: <reason>", the preference store's own words. It sits on an object
// that stays active and shows or hides the banner under it; a write problem that clears (room
// made on a full disk) hides it again.
class SaveProblemBanner : public engine::Behaviour {
public:
    static constexpr const char* kPrefix = "Progress can't be saved: ";

    engine::SceneObject* banner = nullptr;
    engine::Text* text = nullptr;

    void OnCreate() override;
    void OnFrame() override;

private:
    // Cheap enough for every frame: the store keeps its reason as a string.
    void Refresh();

    std::string shown;
};

}  // namespace look
