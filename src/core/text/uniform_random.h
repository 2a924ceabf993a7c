#pragma once

#include <cstdint>
#include <random>

namespace zunta {

// The program's random numbers: one generator, seeded once at start, that every shuffle draws
// from. Next gives the same sequence for the same seed on every platform and standard library.
class UniformRandom {
 public:
  explicit UniformRandom(uint64_t seed = 0) : engine_(seed) {}
  void Seed(uint64_t seed) { engine_.seed(seed); }
  // A uniform number in [0, 1), with 53 random bits.
  double Next();

 private:
  std::mt19937_64 engine_;
};

}  // namespace zunta
