#pragma once
// Flag sets that the saved records store as plain integers. They belong to the
// helper effects and the world map's tips; the records need only their values.

#include <cstdint>
#include <type_traits>

namespace CorvatApp {

enum class HelperSproutlingEffectFlag : std::int32_t {
  None = 0,
  TimerPlus = 1,
  PowerPlus = 2,
  GoddessBless = 4,
};

// The bits of the map tips that wait to be shown; the tips list asset takes
// this as its base, so that its Flag is this one.
struct TipsItemListFlags {
  enum class Flag : std::int32_t {
    None = 0,
    MapSproutlingEffect = 1,
  };
};

template <class E>
concept SaveFlagEnum = std::is_same_v<E, HelperSproutlingEffectFlag> || std::is_same_v<E, TipsItemListFlags::Flag>;

template <SaveFlagEnum E>
constexpr E operator|(E a, E b) {
  return static_cast<E>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
template <SaveFlagEnum E>
constexpr E operator&(E a, E b) {
  return static_cast<E>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}
template <SaveFlagEnum E>
constexpr E operator~(E a) {
  return static_cast<E>(~static_cast<std::int32_t>(a));
}
template <SaveFlagEnum E>
constexpr bool HasFlag(E set, E flag) {
  return (static_cast<std::int32_t>(set) & static_cast<std::int32_t>(flag)) == static_cast<std::int32_t>(flag) &&
         static_cast<std::int32_t>(flag) != 0;
}

// Harvest item types by their type-data id, Crop_Tomato 0 to AnimalSpawned_Egg 18.
inline constexpr int HarvestItemTypeCount = 19;

}  // namespace CorvatApp
