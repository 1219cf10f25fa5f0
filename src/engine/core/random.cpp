#include "engine/core/random.h"

namespace engine {

void Random::Seed(std::uint64_t seed) {
  state_ = 0;
  inc_ = (seed << 1u) | 1u;
  Next();
  state_ += seed ^ 0x853c49e6748fea9bULL;
  Next();
}

std::uint32_t Random::Next() {
  std::uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + inc_;
  auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  auto rot = static_cast<std::uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
}

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  auto wide = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
  if (wide > 0xffffffffULL) wide = 0xffffffffULL;
  auto span = static_cast<std::uint32_t>(wide);
  // Rejection keeps the draw unbiased.
  std::uint32_t threshold = (0u - span) % span;
  for (;;) {
    std::uint32_t r = Next();
    // Added in 64 bits: on spans wider than INT_MAX the offset alone does not fit an int.
    if (r >= threshold) return static_cast<int>(static_cast<std::int64_t>(min) + r % span);
  }
}

float Random::Value() {
  return static_cast<float>(Next() >> 8) / static_cast<float>(0xFFFFFF);
}

float Random::Range(float min, float max) {
  return min + (max - min) * Value();
}

}  // namespace engine
