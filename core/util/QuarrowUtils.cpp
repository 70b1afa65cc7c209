#include "core/util/QuarrowUtils.h"

#include <algorithm>

float QuarrowUtils::Remap(float from, float fromMin, float fromMax, float toMin, float toMax) {
    const float fromRange = fromMax - fromMin;
    if (fromRange == 0.0f) {
        // Dividing by the empty range would hand NaN or infinity to a slider.
        static bool warned = false;
        if (!warned) {
            warned = true;
            engine::Log::Warning("Remap: the source range is empty; mapping to its lower end");
        }
        return toMin;
    }
    return (from - fromMin) / fromRange * (toMax - toMin) + toMin;
}

glm::vec3 QuarrowUtils::Parabola(const glm::vec3& start, const glm::vec3& end, float height,
                                 float t) {
    const float u = std::clamp(t, 0.0f, 1.0f);
    const float lift = 4.0f * height * t - 4.0f * height * t * t;
    return {start.x + (end.x - start.x) * u, start.y + (end.y - start.y) * u + lift,
            start.z + (end.z - start.z) * u};
}

void QuarrowUtils::ClearTransform(engine::SceneObject& transform) {
    // Destruction waits for the end of the frame, so the count holds during the walk.
    engine::World& world = transform.GetWorld();
    for (int i = 0; i < transform.ChildCount(); ++i) {
        world.Destroy(*transform.Child(i));
    }
}
