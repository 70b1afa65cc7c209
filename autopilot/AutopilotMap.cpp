/*
 * Looks things up in the autopilot's tables: an area by its nearest origin, a pet kind by its
 * name.
 */
#include "autopilot/AutopilotMap.h"

#include <glm/geometric.hpp>

namespace autopilot {

int AutopilotMap::AreaOf(const glm::vec3& point) const {
    int best = -1;
    float nearest = 0.0f;
    for (std::size_t i = 0; i < areas.size(); ++i) {
        glm::vec3 way = point - areas[i].origin;
        way.y = 0.0f;
        const float distance = glm::length(way);
        // Distance is flat, with height left out; of two areas equally near, the lower index wins.
        if (best < 0 || distance < nearest) {
            best = static_cast<int>(i);
            nearest = distance;
        }
    }
    return best;
}

int AutopilotMap::Multiplier(const std::string& kind) const {
    const auto found = kinds.find(kind);
    return found != kinds.end() ? found->second.energyMultiplier : 0;
}

}  // namespace autopilot
