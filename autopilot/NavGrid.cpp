/*
 * Rays cast straight down tell which grid cells hold floor, and an A* search over those cells
 * yields ground points to run along. FindPath and StraightWay ask Walkable, which asks Clear about
 * nine cells, and only Clear casts rays. Both answers are cached by cell key, so a change in the
 * scene goes unseen for cells already looked at until Reset empties the caches; Block writes into
 * them directly to overrule a ray.
 */
#include "autopilot/NavGrid.h"

#include <algorithm>
#include <cmath>
#include <queue>

#include <glm/geometric.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace autopilot {

namespace {

// The rays start above the highest wall and reach well below the ground.
constexpr float kRayTop = 8.0f;
constexpr float kRayLength = 16.0f;
constexpr float kDiagonal = 1.41421356f;

struct Open {
    float f = 0.0f;
    // Breaks ties in f: the entry pushed first comes out first, so equal costs are settled the
    // same way on each run.
    std::uint64_t order = 0;
    std::int64_t key = 0;
    bool operator>(const Open& other) const {
        return f != other.f ? f > other.f : order > other.order;
    }
};

}  // namespace

void NavGrid::Reset(std::uint32_t blockMask) {
    blockMask_ = blockMask;
    clear_.clear();
    walkable_.clear();
}

NavGrid::Cell NavGrid::CellOf(const glm::vec3& at) {
    // Floor, not a plain cast, keeps cells the same size across zero: x = -0.1 gives -0.29 and so
    // cell -1, where a cast would put it in cell 0 along with x = 0.1.
    return {static_cast<int>(std::floor(at.x / kCell)), static_cast<int>(std::floor(at.z / kCell))};
}

glm::vec3 NavGrid::Middle(Cell cell) {
    return {(static_cast<float>(cell.x) + 0.5f) * kCell, 0.0f,
            (static_cast<float>(cell.z) + 0.5f) * kCell};
}

std::int64_t NavGrid::Key(Cell cell) {
    // x fills the high half and z the low half. Going through uint32 stops a negative z from
    // spreading its sign bits over x: z = -1 becomes 0xFFFFFFFF.
    return (static_cast<std::int64_t>(cell.x) << 32) ^
           static_cast<std::int64_t>(static_cast<std::uint32_t>(cell.z));
}

bool NavGrid::Clear(Cell cell) {
    const std::int64_t key = Key(cell);
    if (const auto found = clear_.find(key); found != clear_.end()) {
        return found->second == 1;
    }
    bool clear = false;
    if (engine::PhysicsWorld::HasCurrent()) {
        engine::PhysicsWorld& physics = engine::PhysicsWorld::Current();
        glm::vec3 from = Middle(cell);
        from.y = kRayTop;
        engine::RaycastHit hit;
        // Bodies (pets, moving things) do not stop the runner: look past them.
        while (physics.Raycast(from, glm::vec3(0.0f, -1.0f, 0.0f), hit, kRayLength, blockMask_)) {
            if (hit.collider == nullptr || hit.collider->AttachedBody() == nullptr) {
                clear = hit.point.y <= kStepHeight;
                break;
            }
            // Restarts just under the point hit on the body, so the next cast can go on to what
            // lies below.
            from.y = hit.point.y - 0.01f;
        }
    }
    clear_[key] = clear ? 1 : 2;
    return clear;
}

bool NavGrid::Walkable(Cell cell) {
    const std::int64_t key = Key(cell);
    if (const auto found = walkable_.find(key); found != walkable_.end()) {
        return found->second == 1;
    }
    bool walkable = true;
    for (int dz = -1; dz <= 1 && walkable; ++dz) {
        for (int dx = -1; dx <= 1 && walkable; ++dx) {
            walkable = Clear({cell.x + dx, cell.z + dz});
        }
    }
    walkable_[key] = walkable ? 1 : 2;
    return walkable;
}

bool NavGrid::Walkable(const glm::vec3& at) {
    return Walkable(CellOf(at));
}

void NavGrid::Block(const glm::vec3& at) {
    const Cell cell = CellOf(at);
    clear_[Key(cell)] = 2;
    // Each of these nine cells reads the blocked one for its own answer, so their cached results
    // are dropped and worked out anew when next asked for.
    for (int dz = -1; dz <= 1; ++dz) {
        for (int dx = -1; dx <= 1; ++dx) {
            walkable_.erase(Key({cell.x + dx, cell.z + dz}));
        }
    }
}

bool NavGrid::StraightWay(const glm::vec3& a, const glm::vec3& b) {
    glm::vec3 way = b - a;
    way.y = 0.0f;
    const float length = glm::length(way);
    // Samples lie at most half a cell apart: a length of 1.0 gives ceil(1.0 / 0.175) = 6 of them.
    // With a and b at the same spot there are none, and the way counts as straight.
    const int steps = static_cast<int>(std::ceil(length / (kCell * 0.5f)));
    for (int i = 1; i <= steps; ++i) {
        const glm::vec3 at = a + way * (static_cast<float>(i) / static_cast<float>(steps));
        if (!Walkable(CellOf(at))) {
            return false;
        }
    }
    return true;
}

std::vector<glm::vec3> NavGrid::FindPath(const glm::vec3& from, const glm::vec3& to, float near) {
    const Cell start = CellOf(from);
    const Cell goal = CellOf(to);
    // In cells: a near of 0.5 gives about 1.43, which takes in the goal's diagonal neighbours
    // (1.41) but not cells two away.
    const float nearCells = std::max(near / kCell, 0.0f);
    const auto isGoal = [&](Cell c) {
        const float dx = static_cast<float>(c.x - goal.x);
        const float dz = static_cast<float>(c.z - goal.z);
        return std::sqrt(dx * dx + dz * dz) <= nearCells;
    };
    const auto estimate = [&](Cell c) {
        const float dx = std::abs(static_cast<float>(c.x - goal.x));
        const float dz = std::abs(static_cast<float>(c.z - goal.z));
        // The cost over open ground with eight-way steps: 3 cells by 1 is one diagonal and two
        // straight, 3 + 0.41 = 3.41.
        return std::max(dx, dz) + (kDiagonal - 1.0f) * std::min(dx, dz);
    };
    if (isGoal(start)) {
        return {};
    }
    struct Node {
        Cell cell;
        std::int64_t parent = 0;
        float g = 0.0f;
        bool closed = false;
    };
    std::unordered_map<std::int64_t, Node> nodes;
    std::priority_queue<Open, std::vector<Open>, std::greater<>> open;
    std::uint64_t order = 0;
    const std::int64_t startKey = Key(start);
    // The start goes in without a Walkable test, so a runner close against a wall can still set
    // out.
    nodes[startKey] = {start, startKey, 0.0f, false};
    open.push({estimate(start), order++, startKey});
    int opened = 0;
    std::int64_t reached = 0;
    bool found = false;
    while (!open.empty() && opened < kSearchLimit) {
        const Open top = open.top();
        open.pop();
        Node& node = nodes[top.key];
        // A cell is pushed again when a cheaper way to it turns up; the dearer entry left in the
        // queue is dropped here and does not count toward the limit.
        if (node.closed) {
            continue;
        }
        node.closed = true;
        ++opened;
        if (isGoal(node.cell) && (Walkable(node.cell) || node.cell == goal)) {
            reached = top.key;
            found = true;
            break;
        }
        const Cell here = node.cell;
        const float g = node.g;
        for (int dz = -1; dz <= 1; ++dz) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (dx == 0 && dz == 0) {
                    continue;
                }
                const Cell next{here.x + dx, here.z + dz};
                // The target's own cell may stand on a platform or in a portal: it counts.
                if (!(next == goal) && !Walkable(next)) {
                    continue;
                }
                // No cutting a corner past a blocked cell.
                if (dx != 0 && dz != 0 &&
                    (!Walkable(Cell{here.x + dx, here.z}) ||
                     !Walkable(Cell{here.x, here.z + dz}))) {
                    continue;
                }
                const float step = (dx != 0 && dz != 0) ? kDiagonal : 1.0f;
                const std::int64_t key = Key(next);
                auto known = nodes.find(key);
                if (known != nodes.end() && (known->second.closed || known->second.g <= g + step)) {
                    continue;
                }
                nodes[key] = {next, top.key, g + step, false};
                open.push({g + step + estimate(next), order++, key});
            }
        }
    }
    if (!found) {
        return {};
    }
    std::vector<glm::vec3> path;
    // Follows the parents back from the cell reached; the start is left out, as the runner already
    // stands there.
    for (std::int64_t key = reached; key != startKey; key = nodes[key].parent) {
        path.push_back(Middle(nodes[key].cell));
    }
    std::reverse(path.begin(), path.end());
    if (!path.empty() && Walkable(goal)) {
        path.back() = glm::vec3(to.x, 0.0f, to.z);
    }
    return path;
}

}  // namespace autopilot
