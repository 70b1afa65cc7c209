#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>

namespace autopilot {

// Where the runner can go, found as a player finds it: by looking. The ground is cut into
// square cells; a cell is clear when a ray cast down onto it meets floor (a static solid no
// higher than a step) rather than a wall, a prop or nothing, and walkable when it and the cells
// round it are clear, so the runner's capsule fits. Cells are looked at the first time a path
// needs them and remembered until Reset (a new scene), so only the places the runner goes to
// cost rays. Paths are found with A* over the eight neighbours of a cell.
class NavGrid {
public:
    static constexpr float kCell = 0.35f;
    // The highest a floor may be above the map's ground (platforms, steps).
    static constexpr float kStepHeight = 0.45f;
    // The most cells one search may open: a target farther than that is not sought.
    static constexpr int kSearchLimit = 60000;

    // Rays see the colliders on the layers of `blockMask`.
    explicit NavGrid(std::uint32_t blockMask = 0) : blockMask_(blockMask) {}

    void Reset(std::uint32_t blockMask);
    // Ground points from the cell after `from`'s to one within `near` of `to`; the last point
    // is `to` itself when its own cell is walkable. Empty when there is no way (or the runner
    // is there already).
    std::vector<glm::vec3> FindPath(const glm::vec3& from, const glm::vec3& to, float near);
    // Whether the runner could run straight from a to b (every cell on the line walkable).
    bool StraightWay(const glm::vec3& a, const glm::vec3& b);
    // A place the runner could not pass in play, whatever the rays saw: its cell is blocked.
    void Block(const glm::vec3& at);
    bool Walkable(const glm::vec3& at);

private:
    struct Cell {
        int x = 0;
        int z = 0;
        bool operator==(const Cell&) const = default;
    };
    static Cell CellOf(const glm::vec3& at);
    static glm::vec3 Middle(Cell cell);
    static std::int64_t Key(Cell cell);
    bool Clear(Cell cell);
    bool Walkable(Cell cell);

    std::uint32_t blockMask_ = 0;
    // Per cell: 1 clear, 2 blocked (absent: not looked at yet); the same for walkable, which
    // reads nine cells.
    std::unordered_map<std::int64_t, std::uint8_t> clear_;
    std::unordered_map<std::int64_t, std::uint8_t> walkable_;
};

}  // namespace autopilot
