#pragma once

namespace vh {

// Uniform in [0, 1) from the engine's seeded generator (same seed, same sequence on every machine).
float random01();
// Restarts the generator's sequence from `seed`.
void seedRandom(unsigned int seed);

}  // namespace vh
