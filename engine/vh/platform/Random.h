#pragma once

namespace vh {

// Uniform in [0, 1) from the engine's seeded generator (same seed, same sequence on every machine).
float random01();
// Uniform integer in [0, n) from the same generator, without modulo bias; 0 when n is 0.
unsigned int randomBelow(unsigned int n);
// Restarts the generator's sequence from `seed`.
void seedRandom(unsigned int seed);
// Raw 32-bit draws taken from the generator since it was last seeded: with the seed, its whole state.
unsigned long long randomDrawCount();
// Moves the generator `draws` raw draws on, as if they had been taken (a replay starting mid-run).
void skipRandom(unsigned long long draws);

}  // namespace vh
