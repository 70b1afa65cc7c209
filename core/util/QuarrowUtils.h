// core/util: small stateless helpers (remapping, arcs, random picks).
// Depends on: engine/app.
// Start here; it is the whole module.

#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

// Small stateless helpers; each takes its receiver as the first argument.
class QuarrowUtils {
public:
    QuarrowUtils() = delete;

    // Maps `from` linearly from [fromMin, fromMax] onto [toMin, toMax], without
    // clamping. An empty source range (fromMin == fromMax) maps everything to toMin.
    static float Remap(float from, float fromMin, float fromMax, float toMin, float toMax);

    // A point on the arc from start to end that rises height above the straight line
    // at its middle. The position along the line is clamped to the ends; the lift is
    // not, so t outside [0, 1] drops below the line.
    static glm::vec3 Parabola(const glm::vec3& start, const glm::vec3& end, float height, float t);

    // An element at a uniformly random index, drawn from the engine's global
    // generator. An empty array gives the default value (and an error line).
    template <typename T>
    static T GetRandomItem(const std::vector<T>& array) {
        if (array.empty()) {
            engine::Log::Error("GetRandomItem: the array is empty");
            return T{};
        }
        const int index = engine::Random::Global().Range(static_cast<int>(array.size()));
        return array[static_cast<std::size_t>(index)];
    }

    // Destroys every child of the object (at the end of the frame, like any destroy).
    static void ClearTransform(engine::SceneObject& transform);

    // Attaches a new T to each object, or only to those without one yet.
    template <typename T>
    static void AddComponentToCollection(const std::vector<engine::SceneObject*>& collection,
                                         bool allowMoreThanOnce) {
        for (engine::SceneObject* object : collection) {
            if (object == nullptr) {
                engine::Log::Warning("AddComponentToCollection: skipping a missing object");
                continue;
            }
            if (allowMoreThanOnce || object->GetBehaviour<T>() == nullptr) {
                object->AddBehaviour<T>();
            }
        }
    }

    // Destroys the first T of each object that has one.
    template <typename T>
    static void RemoveComponentToCollection(const std::vector<engine::SceneObject*>& collection) {
        for (engine::SceneObject* object : collection) {
            if (object == nullptr) {
                engine::Log::Warning("RemoveComponentToCollection: skipping a missing object");
                continue;
            }
            if (T* behaviour = object->GetBehaviour<T>()) {
                object->GetWorld().Destroy(*behaviour);
            }
        }
    }
};
