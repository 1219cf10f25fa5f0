#pragma once
// Fishing: how a pad player harvests a group of filled tanks. While a
// procedure runs, its group is held (it cannot be lifted and does not age);
// every few presses of the harvest button catch the next rank block in a
// depth-first order from the harvest cell, idling lets the last caught block
// go again. The procedure ends with exactly one result: Success (every cell
// caught), Failed (nothing left to let go) or Cancel (the harvest cell went,
// froze or stopped being a tank, or the player was stunned).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/describe.h"
#include "engine/core/math.h"
#include "engine/rx/disposable.h"
#include "engine/rx/subject.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "framework/field/grid/check_map.h"
#include "framework/field/links/linked_field_cell_data.h"
#include "framework/field/ranks/rank_bind_cell_data.h"
#include "framework/sound/se_player.h"

namespace CorvatApp::Harvest {

class FieldCellDataMap;
class GameData;
class GameDataTimeData;
class StageMapInfo;

// What fishing reads of the player who fishes; the pad player implements it.
class IFishingPlayer {
 public:
  // 0 to 3.
  virtual int GamePlayerID() const = 0;
  // The "Harvest" action went down this frame; false without an input device.
  virtual bool IsHarvestButtonDown() const = 0;
  virtual bool IsStunned() const = 0;

 protected:
  ~IFishingPlayer() = default;
};

// Presses since the last catch and the idle time since the last press.
class FieldFishingProcCounter {
 public:
  FieldFishingProcCounter(GameData& gameData, const GameDataTimeData& timeData)
      : gameData(&gameData), timeData(&timeData) {}

  // Counts only while the stage is Playing.
  void Update(bool isButtonDown, float deltaTime);
  bool IsCountOver() const;
  bool IsTimeOver() const;
  void ResetCount() { pushCount = 0; }
  void ResetInterval();
  int TotalPushCount() const { return totalPushCount; }

 private:
  GameData* gameData;
  const GameDataTimeData* timeData;
  float elapsedTime = 0;
  int pushCount = 0;
  int totalPushCount = 0;
};

class FieldFishingStateChecker {
 public:
  explicit FieldFishingStateChecker(StageMapInfo& mapInfo) : mapInfo(&mapInfo) {}
  bool CheckCancel(engine::Vec2i harvestOffset, bool isPlayerStunned) const;
  // Every cell caught by somebody; true for an empty group.
  static bool IsFishingCompleted(const LinkedFieldCellData& group);

 private:
  StageMapInfo* mapInfo;
};

// The catch order: the group's blocks depth-first from the harvest cell,
// trying left, up, right and down from every cell of a block.
class FieldFishOrder {
 public:
  explicit FieldFishOrder(const FieldCellDataMap& dataMap);
  void SetUp(engine::Vec2i harvestOffset, int playerID);
  // The first block with a cell nobody caught; null when there is none.
  RankBindCellPtr GetCurrent(const std::vector<RankBindCellPtr>& blocks);
  // The last block with a cell this order's player caught; null when there is none.
  RankBindCellPtr GetLast(const std::vector<RankBindCellPtr>& blocks);
  const std::vector<RankBindCellPtr>& SortedList() const { return sortedList; }

 private:
  void Sort(const std::vector<RankBindCellPtr>& blocks);
  void Visit(engine::Vec2i offset, const std::vector<RankBindCellPtr>& blocks);

  int row;
  int column;
  // The block covering each cell, x + y * row; made once, cleared at each sort.
  std::vector<RankBindCellData*> blockMap;
  CheckMap checkMap;
  std::vector<RankBindCellPtr> sortedList;
  engine::Vec2i harvestOffset{0, 0};
  int playerID = -1;
};

class FieldFishingProc : public std::enable_shared_from_this<FieldFishingProc> {
 public:
  enum class Result : std::int32_t { Success = 0, Failed = 1, Cancel = 2 };

  std::string startFishingSE = "SE_022";
  std::string fishingSE = "SE_023";
  std::string fishingSuccessSE = "SE_024";
  std::string fishingFailedSE = "SE_025";

  FieldFishingProc(GameData& gameData, StageMapInfo& mapInfo, const GameDataTimeData& timeData);
  ~FieldFishingProc();
  FieldFishingProc(const FieldFishingProc&) = delete;
  FieldFishingProc& operator=(const FieldFishingProc&) = delete;

  // `player` implements IFishingPlayer; a player that went away cancels the procedure.
  void StartFishing(engine::Component& player, engine::Vec2i harvestOffset);
  void Update();
  void ExecuteCompleteProc();
  // The blocks of the held group whose every cell this player caught, in block order.
  std::vector<RankBindCellPtr> GetOwnFishList() const;

  engine::Vec2i HarvestOffset() const { return harvestOffset; }
  int PlayerID() const { return playerID; }
  int TotalPushCount() const { return fishingCounter ? fishingCounter->TotalPushCount() : 0; }
  bool IsFinished() const { return finished; }
  bool IsLoopSEHeld() const { return static_cast<bool>(fishingSEAudioSource); }
  const LinkedFieldCellData& LinkedData() const { return linkedData; }
  engine::rx::Observable<Result> OnFinished() const { return onFinished.AsObservable(); }
  void Dispose() { disposables.Clear(); }

 private:
  IFishingPlayer* Player() const;
  void Finish(Result result);
  void StopLoopSE();
  void ReleaseOwn(FieldCellSpan cells);

  GameData* gameData;
  StageMapInfo* mapInfo;
  const GameDataTimeData* timeData;
  LinkedFieldCellData linkedData;
  LinkedFieldCellData prevLinkedData;
  std::unique_ptr<FieldFishOrder> fishOrder;
  std::unique_ptr<FieldFishingStateChecker> stateChecker;
  std::unique_ptr<FieldFishingProcCounter> fishingCounter;
  SEPlayer::HolderPtr fishingSEAudioSource;
  engine::rx::Disposables disposables;
  engine::Ref<engine::Component> player;
  engine::Vec2i harvestOffset{0, 0};
  int playerID = -1;
  bool finished = false;
  engine::rx::Subject<Result> onFinished;
};

// Runs every fishing procedure of one fish layer, every frame in every mode:
// all of them advance before any of them completes, so players fishing one
// group finish it in the same frame.
class FieldFishingProcUpdater : public engine::Component {
 public:
  // Forgets the running procedures without a result.
  void SetUp(StageMapInfo& mapInfo);
  void AddProc(const std::shared_ptr<FieldFishingProc>& proc);
  // One frame of every procedure; public so that tests can step it.
  void UpdateFrame();
  std::size_t Count() const { return procList.size(); }

  void OnDestroy() override;
  static void Describe(engine::Describer<FieldFishingProcUpdater>&) {}

 private:
  std::vector<std::shared_ptr<FieldFishingProc>> procList;
  engine::rx::Disposables disposables{this};
};

}  // namespace CorvatApp::Harvest
