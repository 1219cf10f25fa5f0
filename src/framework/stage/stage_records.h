#pragma once
// What the stage rules tell the world outside the stage: kinds ever
// harvested and fevers started for the lasting progress, the achievements
// earned in play, and the shipment sounds. The game installs the recorder
// that serves the current slot's progress, the achievements and the sound
// player; with none installed nothing is recorded or played, as in tests.

#include <cstdint>

#include "framework/field/items/item_enums.h"

namespace CorvatApp::Harvest {

// The achievements that the stage rules earn.
enum class StageAchievement : std::int32_t {
  BigHarvest,
  MoreBiggerHarvest,
  SurprisinglyBigHarvest,
  HarvestMaster,
  GroovySproutling,
  LastChance,
  FarmFestival,
  GrowingUpToo,
  FishinaBattleForLongPeriod,
  HayParty,
  BigTropicalJuice,
};

class StageRecorder {
 public:
  virtual ~StageRecorder() = default;

  // Marks the kind as ever harvested.
  virtual void AddHarvestData(TypeDataID id) = 0;
  // Whether every harvest-item flag is set.
  virtual bool IsAllHarvestItemFlag() const = 0;
  // Counts one fever into the lifetime counter; it is saved with the next save.
  virtual void AddFeverCount() = 0;
  virtual int GameFeverCount() const = 0;
  virtual bool IsUnlocked(StageAchievement id) const = 0;
  // playerID -1: for no particular player.
  virtual void Unlock(StageAchievement id, int playerID) = 0;
  virtual void PlayOneShotSE(const char* clipName) = 0;

  // The installed recorder, or one that records nothing.
  static StageRecorder& Current();
  // Installs a recorder (null for none) and returns the one it replaces.
  static StageRecorder* Install(StageRecorder* recorder);
};

}  // namespace CorvatApp::Harvest
