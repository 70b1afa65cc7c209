#pragma once

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"

namespace Zipwell::Scripts {
class SpeedOrb;
class SpeedOrbTutorial;
}  // namespace Zipwell::Scripts

namespace content {

// Places speed orbs. Positions are on the area's ground plane (y is ignored): every orb is
// put a little above it and dropped onto the floor, one unit up, when the scene is made.
//
// An orb is a root carrying the SpeedOrb and its kinematic body, with one child that carries
// the trigger volume and holds the look (a spinning, bobbing shell with its core); collecting
// the orb switches that child off, which hides it and takes it out of reach at once.
class OrbKit {
public:
    OrbKit();

    // What the orbs placed from now on are worth, in ordinary orbs (1 at first).
    void SetWorth(int orbsWorth) { worth = orbsWorth; }

    Zipwell::Scripts::SpeedOrb& Orb(engine::SceneObject& parent, glm::vec3 at);
    // The first-run tutorial's orb, larger than the others and worth `value`: switch it off
    // until the tutorial shows it. Not among Placed().
    Zipwell::Scripts::SpeedOrbTutorial& TutorialOrb(engine::SceneObject& parent, glm::vec3 at,
                                                    int value) const;
    // count orbs evenly from `from` to `to`, both ends included.
    void Line(engine::SceneObject& parent, glm::vec3 from, glm::vec3 to, int count);
    // count orbs on a circle, the first one at `startDegrees` (0 = +z, turning toward +x).
    void Ring(engine::SceneObject& parent, glm::vec3 centre, float radius, int count,
              float startDegrees = 0.0f);
    // An arc of a ring, from one angle to another, both ends included.
    void Arc(engine::SceneObject& parent, glm::vec3 centre, float radius, float fromDegrees,
             float toDegrees, int count);

    // Every orb placed so far, in order.
    const std::vector<Zipwell::Scripts::SpeedOrb*>& Placed() const { return placed; }

private:
    template <typename OrbType>
    OrbType& Make(engine::SceneObject& parent, glm::vec3 at) const;

    std::shared_ptr<engine::Mesh> shell;
    std::shared_ptr<engine::Mesh> core;
    std::shared_ptr<engine::Material> shellMaterial;
    std::shared_ptr<engine::Material> coreMaterial;
    engine::Template burst;
    std::vector<Zipwell::Scripts::SpeedOrb*> placed;
    int worth = 1;
};

}  // namespace content
