/*
 * Numbers the achievements and pairs each with its name as text. The number serves AchievementMock
 * as an index into its flags, while AchievementTest walks the name table to build its list and
 * AchievementName searches it. An achievement missing from the table would therefore have neither
 * a name nor a row.
 */
#pragma once
// The game's 28 achievements.

#include <array>
#include <string_view>

#include "engine/content/field_traits.h"

namespace CorvatApp {

// Values run from 0 without gaps. The mock's array has 32 slots, so values 28 to 31 would still
// fit, while from 32 on an unlock would be ignored and a query answer false.
enum class AchievementID : int {
  VelkMaster = 0,
  // From here to ArrivedLighthouse, the values 1 to 10 are those that StageClearAchievemnets pairs
  // with stage counts 10 to 100, in the same order.
  Foreigners = 1,
  StillMore = 2,
  YesLetsGoToBeach = 3,
  LighthouseIsFar = 4,
  CameAboutHalf = 5,
  JustTheBeginning = 6,
  SeeTheLighthouse = 7,
  FromHeavensToGround = 8,
  TheLastDangerousWay = 9,
  ArrivedLighthouse = 10,
  RanThroughAllTheIslands = 11,
  GrowingUpToo = 12,
  HayParty = 13,
  FishinaBattleForLongPeriod = 14,
  BigHarvest = 15,
  MoreBiggerHarvest = 16,
  SurprisinglyBigHarvest = 17,
  FarmFestival = 18,
  LastChance = 19,
  GroovySproutling = 20,
  LighthouseShiningFaintly = 21,
  LighthouseShining = 22,
  LighthouseRegainedLight = 23,
  UnluckyPeople = 24,
  BigTropicalJuice = 25,
  FreezingFarm = 26,
  HarvestMaster = 27,
};

// Written by hand, one more than the last value, 27; it does not follow the enum by itself.
constexpr int kAchievementCount = 28;

// The order of entries is also the order of the rows AchievementTest creates. The length is
// deduced, so a forgotten entry gives no compile error.
constexpr auto EnumNames(AchievementID) {
  using A = AchievementID;
  using N = engine::EnumName<A>;
  return std::array{N{"VelkMaster", A::VelkMaster},
                    N{"Foreigners", A::Foreigners},
                    N{"StillMore", A::StillMore},
                    N{"YesLetsGoToBeach", A::YesLetsGoToBeach},
                    N{"LighthouseIsFar", A::LighthouseIsFar},
                    N{"CameAboutHalf", A::CameAboutHalf},
                    N{"JustTheBeginning", A::JustTheBeginning},
                    N{"SeeTheLighthouse", A::SeeTheLighthouse},
                    N{"FromHeavensToGround", A::FromHeavensToGround},
                    N{"TheLastDangerousWay", A::TheLastDangerousWay},
                    N{"ArrivedLighthouse", A::ArrivedLighthouse},
                    N{"RanThroughAllTheIslands", A::RanThroughAllTheIslands},
                    N{"GrowingUpToo", A::GrowingUpToo},
                    N{"HayParty", A::HayParty},
                    N{"FishinaBattleForLongPeriod", A::FishinaBattleForLongPeriod},
                    N{"BigHarvest", A::BigHarvest},
                    N{"MoreBiggerHarvest", A::MoreBiggerHarvest},
                    N{"SurprisinglyBigHarvest", A::SurprisinglyBigHarvest},
                    N{"FarmFestival", A::FarmFestival},
                    N{"LastChance", A::LastChance},
                    N{"GroovySproutling", A::GroovySproutling},
                    N{"LighthouseShiningFaintly", A::LighthouseShiningFaintly},
                    N{"LighthouseShining", A::LighthouseShining},
                    N{"LighthouseRegainedLight", A::LighthouseRegainedLight},
                    N{"UnluckyPeople", A::UnluckyPeople},
                    N{"BigTropicalJuice", A::BigTropicalJuice},
                    N{"FreezingFarm", A::FreezingFarm},
                    N{"HarvestMaster", A::HarvestMaster}};
}

// The identifier's name, "" for a value outside the list.
std::string_view AchievementName(AchievementID id);

}  // namespace CorvatApp
