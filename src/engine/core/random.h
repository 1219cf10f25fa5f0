#pragma once
// A small seeded generator (PCG32) whose sequence is the same on every machine.
// The engine keeps two: one for the rules, one for purely visual effects, so
// that drawing or not drawing changes no outcome.

#include <cstdint>
#include <span>
#include <utility>

namespace engine {

class Random {
 public:
  explicit Random(std::uint64_t seed = 0x5eed) { Seed(seed); }
  void Seed(std::uint64_t seed);

  std::uint32_t Next();
  // An integer in [min, maxExclusive); min when the range is empty.
  int Range(int min, int maxExclusive);
  // A float in [min, max], both ends included.
  float Range(float min, float max);
  // A float in [0, 1].
  float Value();
  // True with that probability: never for 0, always for 1.
  bool Chance(float probability) { return static_cast<float>(Next() >> 8) / 16777216.0f < probability; }

  template <class T>
  void Shuffle(std::span<T> items) {
    for (std::size_t i = items.size(); i > 1; --i) {
      std::size_t j = static_cast<std::size_t>(Range(0, static_cast<int>(i)));
      std::swap(items[i - 1], items[j]);
    }
  }

  // The rules' and the visuals' generators of the running engine.
  static Random& Rules();
  static Random& Visual();

 private:
  std::uint64_t state_ = 0;
  std::uint64_t inc_ = 0;
};

}  // namespace engine
