#pragma once

#include <map>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace autopilot {

// What the autopilot knows of the game beyond the scene: the designer's tables, handed over
// by content (the world plans, the pet catalogue). Everything else it reads from the scene
// while it plays: shops and their offers, portals and their levels, orbs, the player.
struct AutopilotMap {
    struct Area {
        // As the level table names its scene ("Lobby", "Beach", ...).
        std::string name;
        // The middle of the area in the map: a point belongs to the nearest area's origin.
        glm::vec3 origin{0.0f};
    };
    struct Kind {
        int energyMultiplier = 1;
        // The kind three of these merge into; "" for none.
        std::string evolveTo;
    };

    // The hub first (index 0), then the worlds in the order they open in the table.
    std::vector<Area> areas;
    std::map<std::string, Kind> kinds;

    // The index of the area the point lies in (the nearest origin); -1 without areas.
    int AreaOf(const glm::vec3& point) const;
    // The kind's multiplier; 0 for a kind the catalogue does not know.
    int Multiplier(const std::string& kind) const;
};

}  // namespace autopilot
