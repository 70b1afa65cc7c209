/*
 * Scans the world's object list afresh on each call, so a rename or deactivation shows in the next
 * result.
 */
#include "engine/scene/NamedObjects.h"

#include "engine/scene/World.h"

namespace engine {

std::vector<SceneObject*> FindActiveNamed(const World& world, const std::string& name) {
    // For "Coin" this is "Coin (Copy)"; names are compared whole, so "Coin (Copy) (Copy)" does not
    // match.
    const std::string copy = name + World::kCopySuffix;
    std::vector<SceneObject*> found;
    for (SceneObject* object : world.Objects()) {
        if (!object->IsDestroyPending() && object->ActiveInHierarchy() &&
            (object->Name() == name || object->Name() == copy)) {
            found.push_back(object);
        }
    }
    return found;
}

}  // namespace engine
