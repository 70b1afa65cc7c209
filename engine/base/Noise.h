#pragma once

namespace engine {

// Smooth 2D gradient noise in [0, 1], deterministic (a fixed permutation table) and
// continuous, exactly 0.5 at every integer lattice point; repeats every 256 units.
// Values cluster around 0.5 and reach the ends rarely. Non-finite input gives 0.5.
float PerlinNoise(float x, float y);

}  // namespace engine
