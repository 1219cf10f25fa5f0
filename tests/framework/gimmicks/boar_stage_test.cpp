// The boars on the real farm stages: each wave pattern announced and run
// across the field, what the boars smash and block, whom they stun, their
// footsteps at time up, the result clear of them, fever and retries at each
// phase of a wave; and a boar smashing frozen crops on a sky field.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/content/database.h"
#include "engine/input/input_system.h"
#include "engine/physics/collider.h"
#include "engine/platform/display.h"
#include "engine/render/png_writer.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/scene/ref.h"
#include "engine/scene/world.h"
#include "framework/debug_game_data.h"
#include "framework/field/cells/field_cell_data_map.h"
#include "framework/field/data/stage_data.h"
#include "framework/field/geometry/square_range.h"
#include "framework/field/items/field_item_data.h"
#include "framework/gimmicks/boar/boar_gimmick_spawner.h"
#include "framework/gimmicks/boar/farm_field_gimmick_layer.h"
#include "framework/gimmicks/boar/field_gimmick_boar.h"
#include "framework/gimmicks/sky/sky_field_gimmick_layer.h"
#include "framework/gimmicks/spawn/gimmick_warning_guide.h"
#include "framework/layers/pickup/field_guide.h"
#include "framework/layers/pickup/pick_up_cell_data.h"
#include "framework/menus/pause/pause_event_holder.h"
#include "framework/menus/tips/tips_view.h"
#include "framework/scene_sequencer.h"
#include "framework/sound/se_player.h"
#include "framework/stage/fever/fever_mode_data.h"
#include "framework/stage/field/stage.h"
#include "framework/stage/game_data.h"
#include "framework/stage/game_mode.h"
#include "framework/stage/game_presenter.h"
#include "framework/stage/game_stage_holder.h"
#include "support/booted_stage_fixture.h"

namespace {

using namespace CorvatApp::Harvest;
using CorvatApp::GameStageHolder;
using CorvatApp::SceneSequencer;
using CorvatApp::SEPlayer;
using Pattern = BoarPatternData::Pattern;

// A player or animal stand-in: counts the strikes it takes.
class StruckBody : public engine::Component, public ICollisionGimmickApplyer {
 public:
  void ApplyGimmick(const IGimmickAffecter& affecter, engine::Vec3) override {
    if (affecter.GimmickType() == GameDataGimmickDataBase::GimmickType::Boar &&
        affecter.EffectType() == GimmickEffectType::Stun)
      ++hits;
  }
  int hits = 0;
};

class BoarStageTest : public testing_support::BootedStageTest {
 protected:
  void EnterStage(const std::string& path, int index) {
    OpenDisplay(1280, 720);
    BootedStageTest::EnterStage(path, index);
    if (HasFatalFailure()) return;
    spawner_ = World().FindObjectOfType<BoarGimmickSpawner>();
    stage_ = World().FindObjectOfType<Stage>();
    ASSERT_TRUE(spawner_ && stage_);
  }
  std::size_t GridCount() {
    std::size_t n = 0;
    for (auto* h : World().FindObjectsOfType<FieldGuideGridHolder>())
      if (h->Object().GetComponentInParent<FarmFieldGimmickLayer>()) n += h->GridCount();
    return n;
  }
  // Up to the longest interval of the stage for the next wave's warning.
  bool UntilAnnounced() {
    const BoarPatternData* rule = spawner_->PatternData();
    const int frames = static_cast<int>((rule->spawnIntervalMax + 1) * 60);
    return Until([&] { return spawner_->GuideCount() > 0; }, frames);
  }
  bool UntilRunning() {
    return Until([&] { return !spawner_->BoarList().empty(); }, 4 * 60);
  }
  std::vector<FieldGimmickBoar*> Boars() {
    std::vector<FieldGimmickBoar*> out;
    for (const auto& b : spawner_->BoarList())
      if (b) out.push_back(b.Get());
    return out;
  }
  // No wave left: no sign, no lane strip, no running boar and no footstep loop.
  void ExpectNothingLeft(const std::string& what) {
    EXPECT_EQ(spawner_->GuideCount(), 0u) << what;
    EXPECT_EQ(GridCount(), 0u) << what;
    EXPECT_TRUE(spawner_->BoarList().empty()) << what;
    int shown = 0;
    for (auto* boar : World().FindObjectsOfType<FieldGimmickBoar>(true)) {
      shown += boar->Object().ActiveInHierarchy();
      EXPECT_FALSE(boar->IsFootStepPlaying()) << what;
    }
    EXPECT_EQ(shown, 0) << what;
    EXPECT_EQ(World().FindObjectOfType<GimmickWarningGuide>(), nullptr) << what;
  }

  BoarGimmickSpawner* spawner_ = nullptr;
  Stage* stage_ = nullptr;
};

// Each pattern on the stage that plays it: the warning first (sign and lane
// strips), the boars after the warning's delay, smashing every breakable item
// on the cells they cross, then all of it gone once the last boar is through.
struct WaveCase {
  const char* stage;
  int index;
  Pattern pattern;
};

class BoarWaveTest : public BoarStageTest, public testing::WithParamInterface<WaveCase> {};

TEST_P(BoarWaveTest, EachWavePatternIsAnnouncedRunsAcrossAndClearsUp) {
  const WaveCase c = GetParam();
  {
    EnterStage(c.stage, c.index);
    if (HasFatalFailure()) return;
    ASSERT_EQ(spawner_->PatternData()->patternType, c.pattern);
    ASSERT_TRUE(UntilAnnounced());
    EXPECT_GT(GridCount(), 0u);
    EXPECT_TRUE(spawner_->BoarList().empty());
    // The warning lasts the delay; then the whole wave starts in one frame.
    Frames(2 * 60);
    EXPECT_TRUE(spawner_->BoarList().empty());
    ASSERT_TRUE(UntilRunning());
    const std::vector<FieldGimmickBoar*> wave = Boars();
    const StageData& data = *stage_->MapInfo().RawStageData();
    const BoarPatternData& rule = *spawner_->PatternData();
    std::set<std::pair<int, int>> lanes;  // (axis, lane) of each boar
    for (FieldGimmickBoar* b : wave) {
      const engine::Vec3 p = b->Object().Position();
      const engine::Vec2i cell = stage_->MapInfo().PosToOffset(p);
      // Every boar starts outside the field.
      EXPECT_FALSE(stage_->MapInfo().FieldDataMap().IsOnMap(cell.y, cell.x));
      const engine::Vec3 fwd = b->Object().Forward();
      const bool isRow = std::abs(fwd.x) > 0.5f;
      lanes.insert({isRow, isRow ? cell.y : cell.x});
    }
    switch (c.pattern) {
      case Pattern::Normal: EXPECT_EQ(wave.size(), 1u); break;
      case Pattern::Multiple:
        EXPECT_GE(wave.size(), 1u);
        EXPECT_LE(wave.size(), 2u);
        EXPECT_EQ(lanes.size(), wave.size()) << "free lanes were left on the map";
        break;
      case Pattern::Series: {
        ASSERT_EQ(lanes.size(), 1u);
        const int n = lanes.begin()->first ? StageData::FixedStageSize.x : StageData::FixedStageSize.y;
        EXPECT_EQ(static_cast<int>(wave.size()), n - rule.emptyCellCount);
        // One behind the other, whole world units apart.
        for (FieldGimmickBoar* b : wave) {
          const float d = glm::length(b->Object().Position() - wave.front()->Object().Position());
          EXPECT_NEAR(d, std::round(d), 1e-3f);
        }
        break;
      }
      case Pattern::Parallel: {
        EXPECT_EQ(static_cast<int>(wave.size()), data.size.y - 2 - rule.emptyCellCount);
        EXPECT_EQ(lanes.size(), wave.size());
        for (auto [axis, lane] : lanes) {
          EXPECT_GT(lane, 0);
          EXPECT_LT(lane, data.size.y - 1);
        }
        break;
      }
      case Pattern::Unidentified: break;
    }
    // Behind every boar, the breakable item that stood on the cell it left
    // before the wave is gone (a respawn may have brought a new one since).
    std::vector<engine::Vec2i> last(wave.size(), engine::Vec2i(-99));
    int crossed = 0;
    int smashed = 0;  // breakable items met on the way
    const FieldCellDataMap& cells = stage_->MapInfo().FieldDataMap();
    std::vector<FieldCellPtr> before;
    for (int y = 0; y < cells.Column(); ++y)
      for (int x = 0; x < cells.Row(); ++x)
        before.push_back(cells.GetCell(y, x));
    ASSERT_TRUE(Until(
        [&] {
          for (std::size_t i = 0; i < wave.size(); ++i) {
            if (!wave[i]->Object().ActiveInHierarchy()) continue;
            const engine::Vec2i now = stage_->MapInfo().PosToOffset(wave[i]->Object().Position());
            if (now != last[i] && cells.IsOnMap(last[i].y, last[i].x)) {
              ++crossed;
              const FieldCellPtr& was = before[static_cast<std::size_t>(last[i].y * cells.Row() + last[i].x)];
              if (was && was->ItemData() && was->ItemData()->IsBreakable()) {
                ++smashed;
                EXPECT_NE(cells.GetCell(last[i].y, last[i].x), was) << "at " << last[i].x << "," << last[i].y;
              }
            }
            last[i] = now;
          }
          return spawner_->BoarList().empty();
        },
        40 * 60));
    EXPECT_GT(crossed, 0);
    // A herd crosses nearly every row: it cannot miss every crop.
    if (c.pattern == Pattern::Parallel) {
      EXPECT_GT(smashed, 5);
    }
    ExpectNothingLeft(c.stage);
    EXPECT_GE(spawner_->PooledCount(), static_cast<int>(wave.size()));
  }
}

INSTANTIATE_TEST_SUITE_P(Patterns, BoarWaveTest,
                         testing::Values(WaveCase{"Stages/FarmField03", 3, Pattern::Normal},
                                         WaveCase{"Stages/FarmField05", 5, Pattern::Multiple},
                                         WaveCase{"Stages/FarmField04", 4, Pattern::Series},
                                         WaveCase{"Stages/FarmField07", 7, Pattern::Parallel}),
                         [](const testing::TestParamInfo<WaveCase>& info) {
                           return std::string(info.param.stage).substr(7);
                         });

// A put-down whose cells would lie under a running boar is refused; a boar's
// trigger stuns the body it runs into, once per contact.
TEST_F(BoarStageTest, ARunningBoarBlocksPutDownsAndStunsWhatItTouches) {
  EnterStage("Stages/FarmField03", 3);
  auto* layer = World().FindObjectOfType<FarmFieldGimmickLayer>();
  ASSERT_TRUE(layer && layer->GimmickData());
  ASSERT_TRUE(UntilAnnounced());
  ASSERT_TRUE(UntilRunning());
  FieldGimmickBoar* boar = Boars().front();
  // Half-way in: a group lifted anywhere and put down with a cell under the boar.
  ASSERT_TRUE(Until([&] {
    const engine::Vec2i c = stage_->MapInfo().PosToOffset(boar->Object().Position());
    return stage_->MapInfo().FieldDataMap().IsOnMap(c.y, c.x);
  }));
  const FieldCellDataMap& cells = stage_->MapInfo().FieldDataMap();
  ASSERT_FALSE(cells.LinkList().empty());
  PickUpCellData carried;
  carried.PickUpCell = (*cells.LinkList().begin())->Cells().front();
  carried.LinkedData.Add(carried.PickUpCell);
  const engine::Vec2i under = stage_->MapInfo().PosToOffset(boar->Range()->Center());
  EXPECT_FALSE(layer->CanPutDown(carried, under));
  EXPECT_FALSE(stage_->CanPutDown(carried, under));
  // Far from the lane, across the field, the same put-down is allowed by the boars.
  const engine::Vec3 fwd = boar->Object().Forward();
  const engine::Vec2i away = std::abs(fwd.x) > 0.5f ? engine::Vec2i(under.x, under.y > 4 ? 0 : 9)
                                                    : engine::Vec2i(under.x > 6 ? 0 : 13, under.y);
  EXPECT_TRUE(layer->CanPutDown(carried, away));

  // A body standing two cells ahead of the boar.
  engine::SceneObject& body = engine::SceneObject::Create("Body");
  body.SetPosition(boar->Object().Position() + boar->Object().Forward() * 1.0f);
  auto& box = body.AddComponent<engine::BoxCollider>();
  box.SetSize({0.3f, 0.5f, 0.3f});
  auto& struck = body.AddComponent<StruckBody>();
  ASSERT_TRUE(Until([&] { return struck.hits > 0; }, 90));
  Frames(60);
  EXPECT_EQ(struck.hits, 1);
}

// Fever and retries while a wave is announced and while it runs: nothing of
// it stays behind, and fever keeps the countdown to the next wave.
TEST_F(BoarStageTest, FeverAndRetryAtEachPhaseLeaveNothingBehind) {
  EnterStage("Stages/FarmField07", 7);
  auto* retry = CorvatApp::PauseEventHolder::Instance();
  ASSERT_NE(retry, nullptr);
  for (bool running : {false, true}) {
    for (bool fever : {true, false}) {
      const std::string what =
          std::string(fever ? "fever" : "retry") + (running ? " while running" : " while announced");
      SCOPED_TRACE(what);
      ASSERT_TRUE(UntilAnnounced());
      if (running) {
        ASSERT_TRUE(UntilRunning());
      }
      if (fever) {
        Data()->FeverData().SetFeverPoint(1000);
        ASSERT_TRUE(Until([&] { return Data()->FeverData().IsOnFeverMode(); }, 60));
        const float timer = spawner_->SpawnTimer();
        Frames(1);
        ExpectNothingLeft(what);
        // No boar of the cancelled wave comes, and the countdown holds.
        Frames(4 * 60);
        EXPECT_TRUE(spawner_->BoarList().empty());
        EXPECT_FLOAT_EQ(spawner_->SpawnTimer(), timer);
        ASSERT_TRUE(Until([&] { return !Data()->FeverData().IsOnFeverMode(); }, 60 * 30));
      } else {
        retry->Retry();
        Frames(1);
        ExpectNothingLeft(what);
        ASSERT_TRUE(UntilMode(GameMode::Playing, 60 * 60));
        ExpectNothingLeft(what);
      }
    }
  }
  // A play that never lets a wave finish leaves no more objects than before.
  ASSERT_TRUE(UntilAnnounced());
  ASSERT_TRUE(UntilRunning());
  Shot("boar_herd");
  const std::size_t live = engine::ObjectTable::LiveCount();
  for (int i = 0; i < 5; ++i) {
    retry->Retry();
    ASSERT_TRUE(UntilMode(GameMode::Playing, 60 * 60));
    ASSERT_TRUE(UntilAnnounced());
    ASSERT_TRUE(UntilRunning());
  }
  EXPECT_LE(engine::ObjectTable::LiveCount(), live + 8);
}

// Time up while a boar runs: its footstep loop stops, and stays stopped when
// play comes back, while the boar keeps running to the end of its lane.
TEST_F(BoarStageTest, TheFootstepLoopStopsAtTimeUpAndStaysSilent) {
  EnterStage("Stages/FarmField03", 3);
  ASSERT_TRUE(UntilAnnounced());
  ASSERT_TRUE(UntilRunning());
  FieldGimmickBoar* boar = Boars().front();
  ASSERT_TRUE(boar->IsFootStepPlaying());
  Data()->SetGameMode(GameMode::Finish);
  Frames(1);
  EXPECT_FALSE(boar->IsFootStepPlaying());
  const engine::Vec3 at = boar->Object().Position();
  Frames(30);
  EXPECT_GT(glm::length(boar->Object().Position() - at), 0.2f) << "the boar runs on";
  Data()->SetGameMode(GameMode::Playing);
  Frames(30);
  EXPECT_FALSE(boar->IsFootStepPlaying());
}

// Time up while a long series of boars runs: they run on while the stage
// finishes, and once the result is up none stands or runs on its lane, no
// lane strip or sign is left and no footstep loop plays.
TEST_F(BoarStageTest, TheResultComesUpWithEveryBoarOffItsLane) {
  EnterStage("Stages/FarmField04", 4);
  ASSERT_EQ(spawner_->PatternData()->patternType, Pattern::Series);
  ASSERT_TRUE(UntilAnnounced());
  ASSERT_TRUE(UntilRunning());
  const std::size_t wave = spawner_->BoarList().size();
  Data()->SetLeftTime(0.02f);
  ASSERT_TRUE(UntilMode(GameMode::Finish, 10));
  std::size_t runningAtResult = 0;
  ASSERT_TRUE(Until(
      [&] {
        if (Mode() == GameMode::Result) return true;
        runningAtResult = spawner_->BoarList().size();
        return false;
      },
      60 * 20));
  ASSERT_GT(runningAtResult, 0u) << "the whole wave was through before the result";
  // The result stops the clock; the field behind it must be clear.
  Seconds(3);
  ExpectNothingLeft("at the result");
  EXPECT_GE(spawner_->PooledCount(), static_cast<int>(wave));
  int loops = 0;
  if (SEPlayer* se = SEPlayer::Instance(); se && se->SourcePoolObject()) {
    for (const engine::AudioSource* source : se->SourcePoolObject()->GetComponentsInChildren<engine::AudioSource>())
      loops += source->Loop() && source->IsPlaying();
  }
  EXPECT_EQ(loops, 0);
}

// A boar run by hand over a sky field, the first sky field's groups frozen for
// it. It smashes the fully frozen carrot it enters; the crop layer takes the
// hit, then the thaw check runs around that cell, so the cracked carrots left
// beside it, with no fully frozen cell among them, thaw. Where a fully frozen
// cell is left in the region, it stays frozen. Smashes within half a second of
// each other share the overlap of their sound, which damps the later one.
using BoarOnIceTest = testing_support::BootedStageTest;

TEST_F(BoarOnIceTest, AFrozenCropSmashedByABoarThawsTheCrackedOnesBesideIt) {
  using State = FreezeCondition::State;
  EnterStage("Stages/SkyField01", 6);
  auto* stage = World().FindObjectOfType<Stage>();
  auto* sky = SkyFieldGimmickLayer::Instance();
  SEPlayer* se = SEPlayer::Instance();
  ASSERT_TRUE(stage && sky && se);
  se->LoadAudioClip(FieldGimmickBoar::boarAttackSE);
  ASSERT_TRUE(Until([&] { return se->AudioClips().contains(FieldGimmickBoar::boarAttackSE); }, 60));
  StageMapInfo& info = stage->MapInfo();
  FieldCellDataMap& map = info.FieldDataMap();
  auto at = [&](engine::Vec2i c) { return map.GetCell(c.y, c.x); };
  // The carrots (1,8) (2,8) (1,7) and the group (1,1) (2,1) (1,0).
  const struct {
    engine::Vec2i cell;
    State state;
  } frozen[] = {{{2, 8}, State::Frozen_Fully}, {{1, 8}, State::Frozen_Crack}, {{1, 7}, State::Frozen_Crack},
                {{2, 1}, State::Frozen_Fully}, {{1, 1}, State::Frozen_Crack}, {{1, 0}, State::Frozen_Fully}};
  for (const auto& f : frozen) {
    ASSERT_TRUE(at(f.cell) && at(f.cell)->ItemData()->GetItemType() == ItemType::Crop) << f.cell.x << "," << f.cell.y;
    at(f.cell)->SetFreezeCondition(f.state);
  }
  sky->UpdateAllFreezeObj();

  const engine::ObjectTemplate* boarTemplate = game_->Content().LoadTemplate("Templates/Gimmicks/Boar");
  ASSERT_NE(boarTemplate, nullptr);
  auto* boar = boarTemplate->Instantiate(&stage->Object()).GetComponent<FieldGimmickBoar>();
  ASSERT_NE(boar, nullptr);
  // Shown as the pool shows a rented boar.
  boar->Object().SetActive(true);
  boar->Initialize(*stage);
  boar->Object().SetPosition(info.OffsetToPos({3, 8}, 1));
  boar->SetUp(*Data(), 1);
  Frames(1);
  ASSERT_EQ(se->OverlapCount(), 0u);

  const FieldCellPtr carrot = at({2, 8});
  boar->Object().SetPosition(info.OffsetToPos({2, 8}, 1));
  Frames(1);
  EXPECT_NE(at({2, 8}), carrot) << "the crop layer took the hit";
  EXPECT_EQ(at({1, 8})->FreezeState(), State::Default);
  EXPECT_EQ(at({1, 7})->FreezeState(), State::Default);
  EXPECT_EQ(se->OverlapCount(), 1u);

  Seconds(0.25f);
  boar->Object().SetPosition(info.OffsetToPos({2, 1}, 1));
  Frames(1);
  EXPECT_EQ(at({1, 1})->FreezeState(), State::Frozen_Crack) << "a fully frozen cell is left in its region";
  EXPECT_EQ(at({1, 0})->FreezeState(), State::Frozen_Fully);
  EXPECT_EQ(se->OverlapCount(), 2u) << "the second smash within half a second";
  Seconds(0.5f);
  EXPECT_EQ(se->OverlapCount(), 0u);
}

}  // namespace
