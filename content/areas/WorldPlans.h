#pragma once

#include <span>
#include <string_view>

#include <glm/vec3.hpp>

namespace engine {
class SceneObject;
}

namespace content {

struct AreaKits;

// What a level designer decides about one world beyond the lobby. Every world lies far out
// from the lobby (300 units, beyond the camera's reach), is reached through a portal in the
// lobby and left through a portal home at its back, facing into it, so an arriving runner
// carries on into the world. Positions in a world are in its own frame, the lobby's portal in
// the lobby's.
struct WorldPlan {
    using Furnish = void (*)(engine::SceneObject& root, AreaKits& kits);

    // The scene that starts the runner in this world, as the level table names it; also the
    // name of the world's root object.
    const char* scene;
    // Over the lobby's portal.
    const char* title;
    glm::vec3 origin;
    glm::vec3 spawn;
    glm::vec3 homePortal;
    glm::vec3 lobbyPortal;
    // What opens the lobby's portal.
    int requiredLevel;
    // The world's pet shop, in sight ahead of the spawn; its figures stand behind it, this far
    // to the right (left when negative) of its middle, wherever the world leaves room. What it
    // sells is the catalogue's offer for the world's scene name.
    glm::vec3 shopPlace;
    float shopFiguresShift;
    // What one of the world's orbs is worth, in ordinary orbs (orbExperience each): later
    // worlds pay more for running, so that running still counts beside their pets' income.
    int orbWorth;
    // Ground, walls, props and the world's name; then, after the portal home, the orbs.
    Furnish scenery;
    Furnish orbs;
};

// Every world, in the order the map builds them and the level table lists them. Adding a world
// is one entry here (and its row in data/levels.json).
std::span<const WorldPlan> WorldPlans();

// The world whose scene this is; null for any other scene (the lobby's).
const WorldPlan* FindWorldPlan(std::string_view scene);

}  // namespace content
