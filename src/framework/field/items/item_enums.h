/*
 * Defines the enumerations that classify items and, for each, an EnumNames overload that pairs its
 * values with text. Every enumerator has an explicit number, and every table lists all the
 * enumerators of its type. An enumeration and its table must be changed together, since the
 * compiler does not compare them.
 */
#pragma once
// The enumerations of item kinds, with the names that content is written in.

#include <array>
#include <cstdint>

#include "engine/content/field_traits.h"

namespace CorvatApp::Harvest {

// None is 0 here, so a zeroed value means no type; in the enumerations below 0 is a real member,
// and the absent value is -1.
enum class ItemType : std::int32_t {
  None = 0,
  Crop = 1,
  Obstacle = 2,
  FodderRoll = 3,
  AnimalSpawned = 4,
  FishTank = 5,
  Coconut = 6,
  DustBox = 7,
  Snowflake = 8,
};

// Identifies a single kind, finer than ItemType: three ids here are fish tanks, for instance.
enum class TypeDataID : std::int32_t {
  Unidentified = -1,
  Crop_Tomato = 0,
  Crop_Strawberry = 1,
  Crop_Pumpkin = 2,
  Crop_Carrot = 3,
  Crop_Corn = 4,
  Crop_Paprika = 5,
  Crop_Watermelon = 6,
  Crop_Broccoli = 7,
  Crop_Blueberry = 8,
  Crop_Eggplant = 9,
  Crop_Radish = 10,
  Crop_Turnip = 11,
  FishTank_RainbowTrout = 12,
  FishTank_RedSnapper = 13,
  FishTank_Tuna = 14,
  AnimalSpawned_Milk = 15,
  AnimalSpawned_DonkeyHair = 16,
  AnimalSpawned_Wool = 17,
  AnimalSpawned_Egg = 18,
  // One past the last real id, so it equals the count of ids from 0 to 18. A new id appended
  // before it must push it up by one.
  Num = 19,
};

// The twelve crops run from 0 to 11 without a gap, in step with FieldItemCropType::CropTypeCount.
enum class CropType : std::int32_t {
  None = -1,
  Crop_01 = 0,
  Crop_02 = 1,
  Crop_03 = 2,
  Crop_04 = 3,
  Crop_05 = 4,
  Crop_06 = 5,
  Crop_07 = 6,
  Crop_08 = 7,
  Crop_09 = 8,
  Crop_10 = 9,
  Crop_11 = 10,
  Crop_12 = 11,
  // Lies far outside the run of crops, so a table of CropTypeCount entries cannot be indexed by a
  // CropType before None and Withered are ruled out.
  Withered = 1000,
};

// Kept apart from CropType: a crop kind stores both, so the frame is set in data and not derived
// from the crop.
enum class CropFrameType : std::int32_t {
  None = -1,
  Frame_Red = 0,
  Frame_Orange = 1,
  Frame_Yellow = 2,
  Frame_Green = 3,
  Frame_Purple = 4,
  Frame_White = 5,
  Frame_Black = 6,
};

// A value-initialised tank state would read as Empty, a real state; the kind record therefore
// starts its field at None explicitly.
enum class FishTankType : std::int32_t { None = -1, Empty = 0, Filled = 1 };

// Juice is the state that counts as harvestable; Coconut and None do not.
enum class CoconutType : std::int32_t { None = -1, Coconut = 0, Juice = 1 };

// The unnamed parameter carries no data: its type alone selects the overload. The array's length
// is deduced from the entries, so adding one needs no count to be edited.
constexpr auto EnumNames(ItemType) {
  using E = engine::EnumName<ItemType>;
  return std::array{E{"None", ItemType::None},
                    E{"Crop", ItemType::Crop},
                    E{"Obstacle", ItemType::Obstacle},
                    E{"FodderRoll", ItemType::FodderRoll},
                    E{"AnimalSpawned", ItemType::AnimalSpawned},
                    E{"FishTank", ItemType::FishTank},
                    E{"Coconut", ItemType::Coconut},
                    E{"DustBox", ItemType::DustBox},
                    E{"Snowflake", ItemType::Snowflake}};
}

// Unidentified and Num are listed as well, so a walk over this table meets two entries that are
// not real kinds.
constexpr auto EnumNames(TypeDataID) {
  using E = engine::EnumName<TypeDataID>;
  using T = TypeDataID;
  return std::array{E{"Unidentified", T::Unidentified},
                    E{"Crop_Tomato", T::Crop_Tomato},
                    E{"Crop_Strawberry", T::Crop_Strawberry},
                    E{"Crop_Pumpkin", T::Crop_Pumpkin},
                    E{"Crop_Carrot", T::Crop_Carrot},
                    E{"Crop_Corn", T::Crop_Corn},
                    E{"Crop_Paprika", T::Crop_Paprika},
                    E{"Crop_Watermelon", T::Crop_Watermelon},
                    E{"Crop_Broccoli", T::Crop_Broccoli},
                    E{"Crop_Blueberry", T::Crop_Blueberry},
                    E{"Crop_Eggplant", T::Crop_Eggplant},
                    E{"Crop_Radish", T::Crop_Radish},
                    E{"Crop_Turnip", T::Crop_Turnip},
                    E{"FishTank_RainbowTrout", T::FishTank_RainbowTrout},
                    E{"FishTank_RedSnapper", T::FishTank_RedSnapper},
                    E{"FishTank_Tuna", T::FishTank_Tuna},
                    E{"AnimalSpawned_Milk", T::AnimalSpawned_Milk},
                    E{"AnimalSpawned_DonkeyHair", T::AnimalSpawned_DonkeyHair},
                    E{"AnimalSpawned_Wool", T::AnimalSpawned_Wool},
                    E{"AnimalSpawned_Egg", T::AnimalSpawned_Egg},
                    E{"Num", T::Num}};
}

// Position in this table is not the enum's value: None comes first, so Crop_01 with value 0 sits
// at index 1, and Withered with value 1000 at index 13.
constexpr auto EnumNames(CropType) {
  using E = engine::EnumName<CropType>;
  using T = CropType;
  return std::array{E{"None", T::None},       E{"Crop_01", T::Crop_01},  E{"Crop_02", T::Crop_02},
                    E{"Crop_03", T::Crop_03}, E{"Crop_04", T::Crop_04},  E{"Crop_05", T::Crop_05},
                    E{"Crop_06", T::Crop_06}, E{"Crop_07", T::Crop_07},  E{"Crop_08", T::Crop_08},
                    E{"Crop_09", T::Crop_09}, E{"Crop_10", T::Crop_10},  E{"Crop_11", T::Crop_11},
                    E{"Crop_12", T::Crop_12}, E{"Withered", T::Withered}};
}

constexpr auto EnumNames(CropFrameType) {
  using E = engine::EnumName<CropFrameType>;
  using T = CropFrameType;
  return std::array{E{"None", T::None},
                    E{"Frame_Red", T::Frame_Red},
                    E{"Frame_Orange", T::Frame_Orange},
                    E{"Frame_Yellow", T::Frame_Yellow},
                    E{"Frame_Green", T::Frame_Green},
                    E{"Frame_Purple", T::Frame_Purple},
                    E{"Frame_White", T::Frame_White},
                    E{"Frame_Black", T::Frame_Black}};
}

constexpr auto EnumNames(FishTankType) {
  using E = engine::EnumName<FishTankType>;
  return std::array{E{"None", FishTankType::None}, E{"Empty", FishTankType::Empty}, E{"Filled", FishTankType::Filled}};
}

constexpr auto EnumNames(CoconutType) {
  using E = engine::EnumName<CoconutType>;
  return std::array{E{"None", CoconutType::None}, E{"Coconut", CoconutType::Coconut}, E{"Juice", CoconutType::Juice}};
}

}  // namespace CorvatApp::Harvest
