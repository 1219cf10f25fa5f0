/*
 * Fills a list with one button for each stage and starts the chosen stage by click, keyboard or
 * controller. The handlers move a reactive index, and a per-frame subscription compares it with
 * the last index shown, then recolours the rows and moves the scrollbar. Clicks and the decision
 * action both end in StartStage, which stores the index in DebugGameData, hands the stage to the
 * holder and asks the sequencer for the scene. OnStart later reads that stored index back, so the
 * choice outlives this view.
 */
#include "framework/debug/stage_select_view.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/rx/frame.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"
#include "framework/debug_game_data.h"
#include "framework/field/data/stage_data.h"
#include "framework/scene_sequencer.h"
#include "framework/stage/game_stage_holder.h"

namespace CorvatApp {
namespace {
engine::input::InputPlayer* Player() {
  return engine::input::InputSystem::Current().Mapping().GetPlayer(StageSelectView::PlayerName);
}
bool Down(const char* action) {
  auto* p = Player();
  // With no player mapped under PlayerName, every action simply reads as not pressed.
  return p && p->GetButtonDown(action);
}
bool KeyDown(const char* key) {
  return engine::input::InputSystem::Current().GetKeyboard().GetKeyDown(key);
}
const char* StageTypeName(Harvest::GameStageType type) {
  for (auto& e : EnumNames(Harvest::GameStageType{})) {
    if (e.value == type) return e.name.data();
  }
  return "None";
}
}  // namespace

std::string StageSelectView::RowText(const Harvest::StageData& stage) {
  const std::string name = stage.stageName.empty() ? stage.AssetName() : stage.stageName;
  return fmt::format("{}\n({})", name, StageTypeName(stage.stageType));
}

float StageSelectView::ScrollValue(int select, int count) {
  // Returning early for one row or none also keeps count - 1 from being a zero divisor. With five
  // rows, row 1 gives 1 - 1/4 = 0.75 and row 4 gives 0.
  if (count <= 1) return 1.0f;
  return 1.0f - static_cast<float>(select) / static_cast<float>(count - 1);
}

int StageSelectView::StageCount() const {
  return stageDataList ? static_cast<int>(stageDataList->stageList.size()) : 0;
}

bool StageSelectView::IsActive() const {
  return SceneSequencer::IsBelongActiveScene(Object());
}

void StageSelectView::CreateList() {
  if (!stageDataList) return;
  for (std::size_t i = 0; i < stageDataList->stageList.size(); ++i) {
    // Null entries get no row. The index passed on is the position in stageList, not the number of
    // rows made, so a click looks up the same entry that labelled the row.
    if (const Harvest::StageData* stage = stageDataList->stageList[i]) CreateButton(*stage, static_cast<int>(i));
  }
}

void StageSelectView::CreateButton(const Harvest::StageData& stageData, int stageIndex) {
  if (!contentsPrefab) return;
  engine::SceneObject& row = contentsPrefab->Instantiate(contentsParent.Get());
  // Names count from one and are padded to three digits: index 0 becomes "Stage001".
  row.SetName(fmt::format("Stage{:03}", stageIndex + 1));
  if (auto* text = row.GetComponentInChildren<engine::ui::Text>(true)) text->text = RowText(stageData);
  if (auto* button = row.GetComponentInChildren<engine::ui::Button>(true)) {
    // stageIndex is captured by value because the handler runs long after this call has returned.
    // The stageData reference is deliberately not needed there: StartStage looks the stage up
    // again.
    button->OnClickAsObservable().Subscribe(Lifetime(), [this, stageIndex] {
      if (GameStageHolder::Instance()) StartStage(stageIndex);
    });
  }
}

void StageSelectView::StartStage(int stageIndex) {
  // Both input paths rely on this range check. With an empty list the index can be 0, or -1 after
  // a move down, and either one stops here.
  if (!stageDataList || stageIndex < 0 || stageIndex >= StageCount()) return;
  if (auto* debug = DebugGameData::Instance()) debug->SetStageSelectSelectIndex(stageIndex);
  auto* holder = GameStageHolder::Instance();
  if (!holder) return;
  // SetStage takes a one-based number beside the stage, so index 0 is passed as 1. It must come
  // before GetScene below, which asks the holder for the scene to load.
  holder->SetStage(stageDataList->stageList[static_cast<std::size_t>(stageIndex)], stageIndex + 1, "WorldMap_Stage",
                   "x-x");
  if (auto* sequencer = SceneSequencer::Instance()) sequencer->StartChangeScene(holder->GetScene(), true);
}

void StageSelectView::SetupCursor() {
  engine::rx::EveryUpdate().Subscribe(Lifetime(), [this] {
    if (!IsActive()) return;
    if (Down(InputActionMoveDown)) rpSelect.SetValue(std::min(StageCount() - 1, rpSelect.Value() + 1));
    if (Down(InputActionMoveUp)) rpSelect.SetValue(std::max(0, rpSelect.Value() - 1));
  });
  engine::rx::EveryUpdate().Subscribe(Lifetime(), [this] {
    auto* sequencer = SceneSequencer::Instance();
    // The decision is ignored while a scene change is loading, so repeated presses don't start a
    // second one. A missing sequencer counts as not loading.
    if (IsActive() && Down(InputActionDecision) && !(sequencer && sequencer->IsLoading())) StartStage(rpSelect.Value());
  });
  engine::rx::EveryUpdate().Subscribe(Lifetime(), [this] {
    if (!IsActive() || !Down(InputActionBack)) return;
    if (auto* loader = GetComponent<SimpleSceneLoader>()) loader->LoadSceneList();
  });
  // The selection shows once a frame, when it changed, while the list is active.
  engine::rx::EveryUpdate().Subscribe(Lifetime(), [this] {
    // watchedSelect advances only while the list is active, so a change made in the meantime stays
    // pending and is drawn on the first active frame. Its initial -1 makes row 0 count as a change
    // too.
    if (rpSelect.Value() == watchedSelect || !IsActive()) return;
    watchedSelect = rpSelect.Value();
    ReplaceSelectButtonColor(watchedSelect);
    UpdateScrollbar();
  });
  rpSelect.SetValue(0);
  ReplaceSelectButtonColor(0);
}

void StageSelectView::CreateScrollControl() {
  engine::rx::EveryUpdate().Subscribe(Lifetime(), [this] {
    if (KeyDown("Left") || Down(InputActionMoveLeft)) {
      rpSelect.SetValue(std::max(0, rpSelect.Value() - PageRows));
      UpdateScrollbar();
    }
    if (KeyDown("Right") || Down(InputActionMoveRight)) {
      // With 25 rows, paging down from row 20 gives min(24, 30) = 24. The outer max matters for an
      // empty list, where the inner result is -1.
      rpSelect.SetValue(std::max(0, std::min(StageCount() - 1, rpSelect.Value() + PageRows)));
      UpdateScrollbar();
    }
  });
}

void StageSelectView::UpdateScrollbar() {
  if (auto* bar = scrollbar.Get()) bar->SetValue(ScrollValue(rpSelect.Value(), StageCount()));
}

void StageSelectView::ReplaceSelectButtonColor(int currentIdx) {
  auto* parent = contentsParent.Get();
  if (!parent) return;
  for (std::size_t i = 0; i < parent->ChildCount(); ++i) {
    if (auto* text = parent->Child(i).GetComponentInChildren<engine::ui::Text>(true)) {
      // Every row is written, not just the old and new ones, so no record of the previously red
      // row is needed.
      text->color = static_cast<int>(i) == currentIdx ? engine::Color{1, 0, 0, 1} : engine::Color{0, 0, 0, 1};
    }
  }
}

void StageSelectView::OnStart() {
  // The rows must exist before SetupCursor, which colours row 0 at once. SetupCursor also resets
  // the index to 0, so the remembered index has to be restored after it.
  CreateList();
  SetupCursor();
  CreateScrollControl();
  if (auto* debug = DebugGameData::Instance()) {
    // The stored index may come from a longer list: 9 with five stages becomes 4. The inner max
    // keeps the upper bound at 0 for an empty list, since std::clamp requires low <= high.
    rpSelect.SetValue(std::clamp(debug->StageSelectSelectIndex(), 0, std::max(0, StageCount() - 1)));
    if (engine::Engine::Get().IsDevelopment()) debug->SetIsUseStageSelectView(true);
  }
  UpdateScrollbar();
}

void StageSelectView::Describe(engine::Describer<StageSelectView>& d) {
  d.Field("stageDataList", &StageSelectView::stageDataList).Required();
  d.Field("contentsParent", &StageSelectView::contentsParent).Required();
  d.Field("contentsPrefab", &StageSelectView::contentsPrefab).Required();
  d.Field("scrollbar", &StageSelectView::scrollbar);
}

}  // namespace CorvatApp
