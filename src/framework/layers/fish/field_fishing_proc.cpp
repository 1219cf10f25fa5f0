/*
 * Drives a harvest on a group of tanks frame by frame, from button presses to a single result. The
 * updater ticks its procedures; each one re-reads its group from the map, checks for a cancel,
 * feeds the press counter and asks the catch order which block to take or let go. Catches are
 * stored as player ids in the cells, so procedures on the same group see each other's progress.
 * StartFishing has to run before the first Update, because it creates the checker and counter that
 * Update uses.
 */
#include "framework/layers/fish/field_fishing_proc.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/rx/frame.h"
#include "framework/field/cells/field_cell_data_map.h"
#include "framework/field/data/stage_map_info.h"
#include "framework/field/items/field_item_data.h"
#include "framework/layers/fish/fish_cell_data.h"
#include "framework/stage/game_data.h"
#include "framework/stage/stage_records.h"
#include "framework/stage/tuning/game_data_time_data.h"

namespace CorvatApp::Harvest {

namespace {

SEPlayer* LiveSEPlayer() {
  return SEPlayer::IsNullInstance() ? nullptr : SEPlayer::Instance();
}

bool IsCaughtBy(const FieldCellPtr& cell, int playerID) {
  const FishCellData* fish = AsFishCell(cell);
  return fish && fish->playerID == playerID;
}

}  // namespace

// ---- counter ----

void FieldFishingProcCounter::Update(bool isButtonDown, float deltaTime) {
  if (gameData->Mode().Value() != GameMode::Playing) return;
  if (isButtonDown) {
    elapsedTime = 0;
    ++pushCount;
    ++totalPushCount;
  } else {
    elapsedTime += deltaTime;
  }
}

bool FieldFishingProcCounter::IsCountOver() const {
  return pushCount >= timeData->FishHarvestPushCount();
}

bool FieldFishingProcCounter::IsTimeOver() const {
  return elapsedTime >= timeData->FishEscapeInterval() + timeData->FishStartEscapeTime();
}

// Puts the timer back to the start time instead of zero, so after a release the next one is only
// one escape interval away. A press sets it to zero and restores the full wait.
void FieldFishingProcCounter::ResetInterval() {
  elapsedTime = timeData->FishStartEscapeTime();
}

// ---- state checks ----

bool FieldFishingStateChecker::CheckCancel(engine::Vec2i harvestOffset, bool isPlayerStunned) const {
  const FieldCellPtr& cell = mapInfo->FieldDataMap().GetCell(harvestOffset.y, harvestOffset.x);
  if (!cell || !cell->ItemData() || cell->IsOnFreeze()) return true;
  if (cell->ItemData()->GetItemType() != ItemType::FishTank) return true;
  return isPlayerStunned;
}

bool FieldFishingStateChecker::IsFishingCompleted(const LinkedFieldCellData& group) {
  return std::all_of(group.begin(), group.end(), [](const FieldCellPtr& cell) {
    const FishCellData* fish = AsFishCell(cell);
    return fish && fish->IsCatched();
  });
}

// ---- catch order ----

FieldFishOrder::FieldFishOrder(const FieldCellDataMap& dataMap)
    : row(dataMap.Row()),
      column(dataMap.Column()),
      blockMap(static_cast<std::size_t>(std::max(row, 0) * std::max(column, 0)), nullptr),
      checkMap(row, column) {}

void FieldFishOrder::SetUp(engine::Vec2i offset, int player) {
  harvestOffset = offset;
  playerID = player;
}

// Rebuilt for each query, because the blocks can differ between frames. A block that no chain of
// neighbours joins to the harvest cell stays out of sortedList.
void FieldFishOrder::Sort(const std::vector<RankBindCellPtr>& blocks) {
  sortedList.clear();
  std::fill(blockMap.begin(), blockMap.end(), nullptr);
  checkMap.Fill(false);
  for (const RankBindCellPtr& block : blocks) {
    for (const FieldCellPtr& cell : *block) {
      if (!cell) continue;
      // row bounds x and is the stride: with row 5 and column 4, cell (2, 3) has index 2 + 3 * 5 =
      // 17 of 20.
      const engine::Vec2i o = cell->Offset();
      if (o.x >= 0 && o.x < row && o.y >= 0 && o.y < column)
        blockMap[static_cast<std::size_t>(o.x) + static_cast<std::size_t>(o.y) * static_cast<std::size_t>(row)] =
            block.get();
    }
  }
  Visit(harvestOffset, blocks);
}

void FieldFishOrder::Visit(engine::Vec2i offset, const std::vector<RankBindCellPtr>& blocks) {
  if (offset.x < 0 || offset.x >= row || offset.y < 0 || offset.y >= column) return;
  if (checkMap.Item(offset)) return;
  RankBindCellData* covering =
      blockMap[static_cast<std::size_t>(offset.x) + static_cast<std::size_t>(offset.y) * static_cast<std::size_t>(row)];
  if (!covering) return;
  // The map holds raw pointers, so the search gets back the owning pointer to store. It can't
  // miss, as Sort filled the map from these same blocks.
  const auto found =
      std::find_if(blocks.begin(), blocks.end(), [covering](const RankBindCellPtr& b) { return b.get() == covering; });
  sortedList.push_back(*found);
  // Marked before the recursion, since neighbouring cells lead straight back here and the check
  // above is what ends the walk.
  checkMap.Check(covering->Offset().x, covering->Offset().y, covering->Rank(), true);
  // The order of the directions decides the catch order. With single-cell blocks at (2, 2), (1, 2)
  // and (3, 2) and the harvest at (2, 2), the list is (2, 2), (1, 2), (3, 2); other blocks first
  // reached through (1, 2) come before (3, 2).
  static constexpr engine::Vec2i Directions[] = {{-1, 0}, {0, 1}, {1, 0}, {0, -1}};
  for (const FieldCellPtr& cell : *covering) {
    if (!cell) continue;
    for (engine::Vec2i d : Directions)
      Visit(cell->Offset() + d, blocks);
  }
}

RankBindCellPtr FieldFishOrder::GetCurrent(const std::vector<RankBindCellPtr>& blocks) {
  Sort(blocks);
  for (const RankBindCellPtr& block : sortedList) {
    const bool open = std::any_of(block->begin(), block->end(), [](const FieldCellPtr& c) {
      const FishCellData* fish = AsFishCell(c);
      return fish && !fish->IsCatched();
    });
    if (open) return block;
  }
  return nullptr;
}

// Last means furthest down the sorted list, not most recently caught.
RankBindCellPtr FieldFishOrder::GetLast(const std::vector<RankBindCellPtr>& blocks) {
  Sort(blocks);
  for (auto it = sortedList.rbegin(); it != sortedList.rend(); ++it) {
    const int player = playerID;
    if (std::any_of((*it)->begin(), (*it)->end(), [player](const FieldCellPtr& c) { return IsCaughtBy(c, player); }))
      return *it;
  }
  return nullptr;
}

// ---- the procedure ----

FieldFishingProc::FieldFishingProc(GameData& gameData, StageMapInfo& mapInfo, const GameDataTimeData& timeData)
    : gameData(&gameData),
      mapInfo(&mapInfo),
      timeData(&timeData),
      fishOrder(std::make_unique<FieldFishOrder>(mapInfo.FieldDataMap())) {
  // The loop stops with time-up or a pause of the play and does not come back.
  gameData.Mode().Changes().Subscribe(disposables, [this](GameMode mode) {
    if (mode != GameMode::Playing) StopLoopSE();
  });
}

FieldFishingProc::~FieldFishingProc() {
  StopLoopSE();
}

IFishingPlayer* FieldFishingProc::Player() const {
  return dynamic_cast<IFishingPlayer*>(player.Get());
}

// Nothing lowers the finished flag, so a procedure that has given its result can't be started
// again; each harvest takes a new object.
void FieldFishingProc::StartFishing(engine::Component& fishingPlayer, engine::Vec2i offset) {
  player = &fishingPlayer;
  const IFishingPlayer* p = Player();
  playerID = p ? p->GamePlayerID() : FishCellData::NobodyID;
  harvestOffset = offset;
  fishOrder->SetUp(offset, playerID);
  fishingCounter = std::make_unique<FieldFishingProcCounter>(*gameData, *timeData);
  stateChecker = std::make_unique<FieldFishingStateChecker>(*mapInfo);
  linkedData.Copy(mapInfo->FieldDataMap().GetLinkData(offset).get());
  prevLinkedData.Clear();
  StageRecorder::Current().PlayOneShotSE(startFishingSE.c_str());
  if (!fishingSEAudioSource) {
    if (SEPlayer* se = LiveSEPlayer()) {
      // The holder is kept at once, so that a stop while the clip loads cancels the play.
      se->PlayClipSet(
          fishingSE, true, [this](const SEPlayer::HolderPtr& holder) { fishingSEAudioSource = holder; }, nullptr);
    }
  }
}

void FieldFishingProc::StopLoopSE() {
  if (!fishingSEAudioSource) return;
  if (SEPlayer* se = LiveSEPlayer()) se->StopPlay(fishingSEAudioSource, true);
  fishingSEAudioSource.reset();
}

void FieldFishingProc::ReleaseOwn(FieldCellSpan cells) {
  for (const FieldCellPtr& cell : cells) {
    if (FishCellData* fish = AsFishCell(cell); fish && fish->playerID == playerID)
      fish->playerID = FishCellData::NobodyID;
  }
}

void FieldFishingProc::Finish(Result result) {
  if (finished) return;
  // Raised before the emission, so a listener that calls back in can't cause a second result.
  finished = true;
  // The updater lets go of the procedure from inside this emission.
  const std::shared_ptr<FieldFishingProc> keep = weak_from_this().lock();
  onFinished.OnNext(result);
  onFinished.OnCompleted();
}

void FieldFishingProc::Update() {
  if (finished) return;
  FieldCellDataMap& map = mapInfo->FieldDataMap();
  // Keep the copy in step with the field: cells that left the group are free again.
  prevLinkedData.Copy(&linkedData);
  // Everything held last frame is first marked free, then the current group is marked again. If A,
  // B and C were held and only A and B remain, C alone stays Harvestable, and the loop below
  // clears its player id if it was this player's.
  FishCellUtility::SetFishData(prevLinkedData.Cells(), FishCellData::State::Harvestable);
  const LinkedFieldCellPtr& group = map.GetLinkData(harvestOffset);
  if (group && group->Item() && group->Item()->GetItemType() == ItemType::FishTank) {
    linkedData.Copy(group.get());
    FishCellUtility::SetFishData(linkedData.Cells(), FishCellData::State::OnHarvest);
  } else {
    linkedData.Clear();
  }
  for (const RankBindCellPtr& block : prevLinkedData.RankBindData) {
    for (const FieldCellPtr& cell : *block) {
      FishCellData* fish = AsFishCell(cell);
      if (fish && fish->FishState == FishCellData::State::Harvestable && fish->playerID == playerID)
        fish->playerID = FishCellData::NobodyID;
    }
  }

  const IFishingPlayer* p = Player();
  // A missing player counts as stunned, which also guarantees that p is set when the button is
  // read further down.
  if (stateChecker->CheckCancel(harvestOffset, !p || p->IsStunned())) {
    FishCellUtility::SetFishData(linkedData.Cells(), FishCellData::State::Harvestable);
    ReleaseOwn(linkedData.Cells());
    StopLoopSE();
    Finish(Result::Cancel);
    return;
  }

  // Fever catches the whole group without a press and overwrites ids that other players had set.
  if (gameData->FeverData().IsOnFeverMode()) FishCellUtility::SetPlayerID(linkedData.Cells(), playerID);
  // Success is left to ExecuteCompleteProc. Returning before the counter runs also keeps idle time
  // from releasing a block of a finished group.
  if (FieldFishingStateChecker::IsFishingCompleted(linkedData)) return;

  fishingCounter->Update(p->IsHarvestButtonDown(), engine::Time::Delta());
  if (fishingCounter->IsCountOver()) {
    if (const RankBindCellPtr block = fishOrder->GetCurrent(linkedData.RankBindData))
      FishCellUtility::SetPlayerID(block->BindCells(), playerID);
    fishingCounter->ResetCount();
    return;
  }
  // One block goes per timeout. With a start time of 3 s, an interval of 1 s and two blocks
  // caught, idling loses them at 4 s and 5 s and fails at 6 s, when GetLast finds none.
  if (fishingCounter->IsTimeOver()) {
    if (const RankBindCellPtr last = fishOrder->GetLast(linkedData.RankBindData)) {
      FishCellUtility::SetPlayerID(last->BindCells(), FishCellData::NobodyID);
      fishingCounter->ResetInterval();
      return;
    }
    StageRecorder::Current().PlayOneShotSE(fishingFailedSE.c_str());
    StopLoopSE();
    FishCellUtility::SetFishData(linkedData.Cells(), FishCellData::State::Harvestable);
    Finish(Result::Failed);
  }
}

void FieldFishingProc::ExecuteCompleteProc() {
  // An empty group would pass the completed test, so it is ruled out first.
  if (finished || linkedData.LinkedData.empty()) return;
  if (!FieldFishingStateChecker::IsFishingCompleted(linkedData)) return;
  StageRecorder::Current().PlayOneShotSE(fishingSuccessSE.c_str());
  StopLoopSE();
  Finish(Result::Success);
}

std::vector<RankBindCellPtr> FieldFishingProc::GetOwnFishList() const {
  std::vector<RankBindCellPtr> own;
  for (const RankBindCellPtr& block : linkedData.RankBindData) {
    const int player = playerID;
    // A block shared by two players goes into neither one's list, while null entries don't count
    // against it.
    const bool whole = std::all_of(block->begin(), block->end(),
                                   [player](const FieldCellPtr& c) { return !c || IsCaughtBy(c, player); });
    if (whole) own.push_back(block);
  }
  return own;
}

// ---- updater ----

void FieldFishingProcUpdater::SetUp(StageMapInfo&) {
  // Dropping the old subscription keeps a second SetUp from running UpdateFrame twice a frame.
  // Procedures have to be added after this call, as the list is emptied too.
  disposables.Clear();
  procList.clear();
  engine::rx::EveryUpdate().Subscribe(disposables, [this] { UpdateFrame(); });
}

void FieldFishingProcUpdater::AddProc(const std::shared_ptr<FieldFishingProc>& proc) {
  if (!proc) return;
  procList.push_back(proc);
  // The listener holds a raw pointer, since a shared one stored in the procedure's own subject
  // would keep it alive in a cycle.
  FieldFishingProc* raw = proc.get();
  proc->OnFinished().Subscribe(disposables, [this, raw](FieldFishingProc::Result) {
    const auto found = std::find_if(procList.begin(), procList.end(), [raw](const auto& p) { return p.get() == raw; });
    if (found != procList.end()) procList.erase(found);
    raw->Dispose();
  });
}

void FieldFishingProcUpdater::UpdateFrame() {
  // Every procedure moves on before any completes.
  const std::vector<std::shared_ptr<FieldFishingProc>> snapshot = procList;
  // The copy lets procedures leave procList while the loop runs and keeps them alive until both
  // passes end. Newest goes first: if two players reach the press count in one frame, the later
  // one added takes its block and the other sees it as caught.
  for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it)
    (*it)->Update();
  for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it)
    (*it)->ExecuteCompleteProc();
}

void FieldFishingProcUpdater::OnDestroy() {
  disposables.Clear();
  procList.clear();
}

}  // namespace CorvatApp::Harvest
