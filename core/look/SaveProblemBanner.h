#pragma once

#include <string>

#include "engine/scene/Behaviour.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace look {

// Tells the player, for as long as it lasts, that progress is not reaching the save file:
// "Progress can't be saved: <reason>", the preference store's own words, and under it each of
// the store's notices (PreferenceStore::Notices: saved values kept aside, pets that could not
// be placed), one message a line. It sits on an object that stays active and shows or hides
// the banner under it; a write problem that clears (room made on a full disk) hides its line.
class SaveProblemBanner : public engine::Behaviour {
public:
    static constexpr const char* kPrefix = "Progress can't be saved: ";

    engine::SceneObject* banner = nullptr;
    engine::Text* text = nullptr;
    // The banner's height per message (each may wrap onto a second line); 0 keeps its size.
    float messageHeight = 0.0f;

    void OnCreate() override;
    void OnFrame() override;

private:
    // Cheap enough for every frame: a few short strings.
    void Refresh();

    std::string shown;
};

}  // namespace look
