#pragma once

namespace engine {
class PhysicsWorld;
}

namespace content {

// The layers of the gameplay scene. The player's orb gatherer is a second trigger volume on the
// player's body: anything that recognises the player by its body (portals, the level-up
// platform, material zones, the shop) would hear the player twice if the gatherer reached it.
// So the gatherer touches orbs and nothing else, and orbs touch nothing but the gatherer.
inline constexpr int kDefaultLayer = 0;
inline constexpr int kPlayerLayer = 9;     // "Player": the runner's controller
inline constexpr int kGathererLayer = 10;  // "Gatherer": the runner's orb volume
inline constexpr int kOrbLayer = 12;       // "Orb": the orbs' trigger volumes

// Names the orb layer and sets the contact filter on the physics world (idempotent; every
// build of a gameplay scene runs it, as the world outlives scenes).
void ConfigureGameplayLayers(engine::PhysicsWorld& physics);

}  // namespace content
