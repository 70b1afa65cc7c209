#pragma once

#include <string>
#include <vector>

namespace engine {

class SceneObject;
class World;

// The active objects that go by `name`: those named so and the copies of a template so named
// ("name (Copy)"), in scene order. How input scripts and tests point at what they mean.
std::vector<SceneObject*> FindActiveNamed(const World& world, const std::string& name);

}  // namespace engine
