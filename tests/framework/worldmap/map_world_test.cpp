// The shipped map as a player meets it: the music follows the kind of map the
// avatar stands on and changes while a warp's wipe covers the screen; after a
// seed is found the music falls silent for the seed's flight and fades back in
// once the map opens again; every found seed flies from its place onto the
// seed counter, drawn over the map by the effect camera; the stage the avatar enters is handed on with its
// caption and label; the stage panel shows the star scores for the players
// now playing, the goods a stage asks for and each helper's look; and the culled decoration never leaves a gap in view.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/timeline_player.h"
#include "engine/camera/camera_brain.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "framework/menu/navi/navi_frame_manager.h"
#include "framework/players/assign/player_assigner.h"
#include "framework/save/game_data_repository.h"
#include "framework/save/save_load_manager.h"
#include "framework/scene_list.h"
#include "framework/scene_sequencer.h"
#include "framework/sound/bgm_player.h"
#include "framework/stage/game_stage_holder.h"
#include "framework/stage/orders/order_list_data.h"
#include "framework/stage/score/game_score.h"
#include "framework/transition_screen.h"
#include "framework/worldmap/map_cameras.h"
#include "framework/worldmap/map_counters.h"
#include "framework/worldmap/map_production.h"
#include "framework/worldmap/map_seed_effect.h"
#include "framework/worldmap/map_stage_entry_point.h"
#include "framework/worldmap/map_stage_index_board_view.h"
#include "framework/worldmap/map_stage_info_view.h"
#include "framework/worldmap/world_map_view.h"
#include "support/booted_game_fixture.h"

namespace {

using namespace CorvatApp;
using namespace CorvatApp::Harvest;

// Boots the whole game into a new save for each test. A test then opens the map through
// OpenFinishedMap, which rewrites the save between two loads. Pointers into the map, view_ among
// them, belong to one load and have to be fetched again after the next.
class MapWorldTest : public testing_support::BootedGameTest {
 protected:
  void SetUp() override {
    BootedGameTest::SetUp();
    BootIntoNewGame();
  }

  // Every stage cleared and every production played but `pending`, the
  // avatar at that point of that map, and the map loaded afresh.
  void OpenFinishedMap(int mapIndex, int mapProgress, const std::string& pending = "") {
    LoadMap();  // to learn the stage of that point
    // Stays 0 when no ordinary point of the map has this progress.
    int stage = 0;
    // The search takes in inactive points as well, and warps are passed over because the avatar is
    // to stand on a stage.
    for (MapStageEntryPoint* e : World().FindObjectsOfType<MapStageEntryPoint>(true))
      if (e->MapIndex() == mapIndex && e->MapProgress() == mapProgress && !e->IsWarp()) stage = e->StageIndex();
    // The selection and the record below must be written before the second load, which builds the
    // map from them.
    GameDataRepository::Instance()->SetSelectStage(mapIndex, mapProgress, stage);
    GameSaveData& record = GlobalGameData::Instance()->SaveLoadManager()->LiveGameSaveData();
    for (auto& p : record.gameProgress)
      p = 60;
    for (auto& s : record.starCount)
      s = 3;
    for (auto& k : record.keyItemFlag)
      k = 1;
    // Emptying the list first leaves every shipped production but the pending one recorded exactly
    // once. A recorded production never plays again, so the pending one is the only one that still
    // can.
    record.finishedMapProductionName.clear();
    const auto* list = game_->Content().Load<MapConditionListData>("Game/WorldMap/MapConditionList");
    ASSERT_TRUE(list);
    for (const MapConditionData* c : list->conditionData)
      if (c->Name() != pending) record.finishedMapProductionName.push_back(c->Name());
    LoadMap();
  }
  void LoadMap() {
    SceneSequencer::Instance()->StartChangeScene(game_->Content().Load<SceneList>("Scenes/WorldMap/WorldMapSceneList"),
                                                 false);
    // On a second load the old map is already settled. These frames let the change begin, so that
    // the wait below is for the new map.
    Frames(2);
    ASSERT_TRUE(Until([&] { return Settled("WorldMap"); }));
    // The view found by an earlier load went away with its scene.
    view_ = World().FindObjectOfType<WorldMapView>();
    ASSERT_TRUE(view_);
  }
  // Finds a point by its object's name, inactive ones included, and gives null if there is none.
  MapStageEntryPoint* Point(const std::string& name) {
    for (MapStageEntryPoint* e : World().FindObjectsOfType<MapStageEntryPoint>(true))
      if (e->Object().Name() == name) return e;
    return nullptr;
  }
  // An empty name means the player exists but plays no clip. A missing player gives "none"
  // instead, so it cannot pass for silence.
  static std::string Music() { return BGMPlayer::Instance() ? BGMPlayer::Instance()->CurrentClipName() : "none"; }

  WorldMapView* view_ = nullptr;
};

// Each warp is followed frame by frame, because the moment of the change matters as much as the
// track that ends up playing.
TEST_F(MapWorldTest, TheMusicFollowsTheMapAndChangesUnderTheWarpsWipe) {
  OpenFinishedMap(1, 7);
  ASSERT_TRUE(Until([&] { return view_->IsEnableControl(); }));
  EXPECT_EQ(Music(), "BGM_02") << "the island plays the ground music";

  struct Case {
    const char* warp;
    int mapIndex;
    const char* music;
  };
  // The order of the warps gives every step a track different from the one before, from BGM_02 to
  // 04, back to 02 and on to 03. Otherwise a missing change could not be noticed.
  for (const Case& c :
       {Case{"Warp_2_01", 2, "BGM_04"}, Case{"Warp_1_01", 1, "BGM_02"}, Case{"Warp_3_01", 3, "BGM_03"}}) {
    SCOPED_TRACE(c.warp);
    const std::string before = Music();
    MapStageEntryPoint* target = Point(c.warp);
    ASSERT_TRUE(target);
    view_->Warp(target);
    Frames(1);
    ASSERT_TRUE(view_->IsWarping());
    TransitionScreen* screen = TransitionScreen::Instance();
    ASSERT_TRUE(screen);
    // While the wipe closes, the old music plays on; it changes once the screen is covered.
    bool changedWhileOpen = false;
    // The wipe counts as finished once it covers the screen, so the loop watches every frame in
    // which the map can still be seen.
    while (!screen->finished()) {
      changedWhileOpen |= Music() != before;
      Frames(1);
    }
    EXPECT_FALSE(changedWhileOpen) << "the music changed before the wipe covered the screen";
    // The view gets one frame to notice the covered screen and change the track.
    Frames(1);
    EXPECT_EQ(Music(), c.music);
    ASSERT_TRUE(Until([&] { return !view_->IsWarping(); }));
    EXPECT_EQ(view_->CurrentMapIndex(), c.mapIndex);
    // The track must also survive the second half of the warp, when the screen opens again.
    EXPECT_EQ(Music(), c.music);
  }
}

TEST_F(MapWorldTest, TheMusicRestsWhileAFoundSeedFliesAndFadesBackIn) {
  // Leaving one seed production unrecorded is what makes the map play it after loading.
  OpenFinishedMap(1, 7, "SeedGet1");
  MapModelProduction* production = view_->mapModelProduction.Get();
  ASSERT_TRUE(production);
  // Whether a seed production was found is known only after the check has been made, so that comes
  // first.
  ASSERT_TRUE(Until([&] { return production->IsCheckedProduction(); }));
  ASSERT_TRUE(production->IsFindSeedGetEffect());
  ASSERT_TRUE(Until([&] { return production->IsRunning(); }, 120));
  EXPECT_EQ(Music(), "") << "no music while the seed production plays";
  while (production->IsRunning()) {
    // Silence is required on every frame of the production, since a track that came back briefly
    // would slip past a check at the end.
    ASSERT_EQ(Music(), "");
    Frames(1);
  }
  ASSERT_TRUE(Until([&] { return Music() == "BGM_02"; }, 30)) << "the map music comes back after the production";
  BGMPlayer* bgm = BGMPlayer::Instance();
  const engine::AudioSource* channel = bgm->Channel(bgm->CurrentChannel());
  ASSERT_TRUE(channel);
  // Read as soon as the track is back, while the fade has hardly begun.
  const float early = channel->Volume();
  // The half second on top of the fade makes sure it is over before the volume is compared. A
  // track that started at full volume would fail the first check and could not rise by 0.4 for the
  // second.
  Seconds(WorldMapView::DelayedBGMFadeinDuration + 0.5f);
  EXPECT_LT(early, 0.5f) << "it fades in rather than starting loud";
  EXPECT_GT(channel->Volume(), early + 0.4f);
}

TEST_F(MapWorldTest, EachFoundSeedFliesFromItsPlaceOntoTheSeedCounterOverTheMap) {
  // The map is loaded anew for each seed with only that seed's production pending, so one flight
  // cannot disturb the next.
  for (int seed = 1; seed <= 8; ++seed) {
    const std::string name = "Seed" + std::to_string(seed);
    SCOPED_TRACE(name);
    OpenFinishedMap(1, 7, "SeedGet" + std::to_string(seed));
    // These are looked up inside the loop because each load replaces the objects of the previous
    // one.
    auto* counter = World().FindObjectOfType<MapKeyItemNumBoardView>();
    auto* starter = World().FindObjectOfType<MapSeedGetEffectStarter>();
    ASSERT_TRUE(counter && starter && starter->uiEffectCamera);
    engine::Camera* effectCamera = starter->uiEffectCamera.Get();
    engine::Camera* mapCamera = engine::Camera::Main();
    // The model is the seed as it stands on the map, which gives way to the flying picture.
    engine::SceneObject* model = starter->FindSeed(name);
    ASSERT_TRUE(model && mapCamera && mapCamera != effectCamera);
    const engine::SceneObject* hud = World().FindRootObject("HUD");
    const engine::SceneObject* icon = hud ? hud->Find("SeedBoard/Icon") : nullptr;
    ASSERT_TRUE(icon);
    const engine::ui::UiRect& r = icon->GetComponent<engine::ui::RectTransform>()->ScreenRect();
    // The centre of the counter's icon in screen coordinates is where the flight has to end.
    const engine::Vec2 target(r.x + r.width / 2, r.y + r.height / 2);

    // The picture shows up where the map shows the seed, drawn by the effect camera alone.
    MapSeedGetEffect* effect = nullptr;
    // Waits for both halves of the exchange: the effect exists and the model is hidden. Before
    // that the seed would still be seen in its place.
    ASSERT_TRUE(Until([&] {
      effect = World().FindObjectOfType<MapSeedGetEffect>();
      return effect && !model->ActiveSelf();
    }));
    ASSERT_TRUE(effect->keyItemSprite && effect->keyItemSprite->Enabled());
    const engine::SceneObject& flyer = effect->keyItemSprite->Object();
    ASSERT_TRUE(effectCamera->IsActiveAndEnabled()) << "the effect camera is on while the seed flies";
    // The picture's layer has to be seen by the effect camera and not by the map camera. With the
    // greater depth the effect camera draws later, which puts the picture on top.
    EXPECT_TRUE(effectCamera->Sees(flyer.Layer()));
    EXPECT_FALSE(mapCamera->Sees(flyer.Layer())) << "the map camera would draw it under the counter";
    EXPECT_GT(effectCamera->depth, mapCamera->depth);
    // Each position is projected by the camera that draws it, because only the resulting screen
    // points can be compared.
    const engine::Vec3 from = effectCamera->WorldToScreenPoint(flyer.Position());
    const engine::Vec3 seat = mapCamera->WorldToScreenPoint(effect->startPositionTarget->Position());
    EXPECT_LT(glm::distance(engine::Vec2(from), engine::Vec2(seat)), r.height) << "it leaves from the seed";
    // Distances are measured in icon heights, so they hold at any screen size. A start more than
    // four heights away shows that the picture really travels before the landing is checked.
    EXPECT_GT(glm::distance(engine::Vec2(from), target), 4 * r.height) << "and starts far from the counter";

    // The counter rises as the picture arrives on it.
    const int before = counter->Shown();
    ASSERT_TRUE(Until([&] { return counter->Shown() != before; }, 300));
    EXPECT_EQ(counter->Shown(), before + 1);
    const engine::Vec3 at = effectCamera->WorldToScreenPoint(flyer.Position());
    // A point can project onto the counter and still not be drawn if it is closer than the near
    // plane.
    EXPECT_GT(at.z, effectCamera->nearClip);
    // At the moment the number rises the picture must be within a quarter of the icon's height of
    // its centre.
    EXPECT_LT(glm::distance(engine::Vec2(at), target), r.height * 0.25f)
        << "landed at " << at.x << "," << at.y << ", the counter at " << target.x << "," << target.y;
    // The effect runs on after the landing, so the camera is checked only when the starter has
    // finished.
    ASSERT_TRUE(Until([&] { return !starter->IsRunning(); }, 300));
    EXPECT_FALSE(effectCamera->Object().ActiveSelf()) << "the effect camera is off once the effect is over";
  }
}

// Follows the label from the sign on the map to the holder that the stage reads it from.
TEST_F(MapWorldTest, TheEnteredStageCarriesItsCaptionAndLabel) {
  OpenFinishedMap(3, 2);
  MapStageEntryPoint* point = view_->CurrentPoint();
  ASSERT_TRUE(point);
  ASSERT_EQ(point->Object().Name(), "Point_3_02");
  ASSERT_TRUE(Until([&] { return view_->IsEnableControl(); }));
  MapStageIndexBoardView* board = view_->mapStageIndexBoardView.Get();
  ASSERT_TRUE(board && board->stageIndexText);
  // The label joins the map's number and the stage's number within it, here map 3 and stage 2.
  EXPECT_EQ(board->stageIndexText->text, "3-2") << "the sign names the point the avatar stands on";

  // The first press opens the panel and the second confirms the stage.
  Key("Return", 30);
  ASSERT_TRUE(view_->IsConfirm());
  Key("Return");
  GameStageHolder* holder = GameStageHolder::Instance();
  ASSERT_TRUE(holder);
  ASSERT_TRUE(Until([&] { return holder->CurrentStageIndexText() == "3-2"; }, 600));
  // Map 3 is a sky map, which decides the caption.
  EXPECT_EQ(holder->CurrentStageFieldTextId(), "WorldMap_StageSky");
  EXPECT_EQ(holder->CurrentStageIndex(), point->StageIndex());
}

TEST_F(MapWorldTest, CullingOnlySwitchesOffWhatTheCameraCannotSee) {
  // The busiest stretch of the island: the village, its farms and woods.
  for (int progress : {1, 30, 60}) {
    SCOPED_TRACE(progress);
    OpenFinishedMap(1, progress);
    ASSERT_TRUE(Until([&] { return view_->IsEnableControl(); }));
    // Gives the camera and the culling time to settle at the new place before anything is judged.
    Seconds(1.5f);
    engine::Camera* cam = engine::Camera::Main();
    ASSERT_TRUE(cam);
    int off = 0;
    int marks = 0;
    // Inactive objects have to be included, since those are the very ones the culling has switched
    // off.
    for (MapObjectCulling* mark : World().FindObjectsOfType<MapObjectCulling>(true)) {
      ++marks;
      engine::SceneObject& o = mark->Object();
      if (o.ActiveSelf()) continue;
      ++off;
      // Even a wide screen shows nothing of what is switched off.
      const engine::Vec3 v = cam->WorldToViewportPoint(o.Position());
      // Converts the position across the current view to one on a 21:9 screen. On a 16:9 view the
      // ratio is 1.3125, so an object at 1.1, just out of view, comes to about 0.957 and would be
      // visible on the wider screen.
      const float wide = (21.0f / 9) / cam->Aspect();
      const float x = 0.5f + (v.x - 0.5f) / wide;
      // An object may be off if it is behind the camera or more than a twentieth of the width
      // beyond either edge. That allowance is needed because only its position is tested, not its
      // size.
      EXPECT_TRUE(v.z <= 0 || x < -0.05f || x > 1.05f)
          << o.Name() << " is switched off in view at x " << o.Position().x << " from " << cam->Object().Position().x
          << ", seen at " << x << " " << v.z << " aspect " << cam->Aspect();
    }
    // Without these minimums the test would also pass on a map where nothing is marked or nothing
    // is ever switched off.
    EXPECT_GT(marks, 400);
    EXPECT_GT(off, marks / 4) << "the culling takes a good share of the island off the far ends";
  }
}

using Look = std::vector<float>;

// unSelectFrameOff, unSelectFrameOn, selectFrameOff, selectFrameOn, skillIconLock, skillIconOff, skillIconOn,
// energyCountIcon
Look LookOf(const MapHelperSproutlingEffectView& v) {
  // An unset graphic is recorded as -1, which matches neither the shown nor the hidden alpha and
  // so fails the comparison.
  Look look;
  for (const auto* g : {&v.unSelectFrameOff, &v.unSelectFrameOn, &v.selectFrameOff, &v.selectFrameOn, &v.skillIconLock,
                        &v.skillIconOff, &v.skillIconOn, &v.energyCountIcon})
    look.push_back(g->Get() ? g->Get()->alpha : -1);
  return look;
}

TEST_F(MapWorldTest, ThePanelShowsTheStarScoresForThePlayersNowPlaying) {
  // Opens the map with a single player. The second joins by a press on the other pad before the
  // panel is opened.
  OpenFinishedMap(1, 8);
  ASSERT_TRUE(Until([&] { return view_->IsEnableControl(); }));
  auto first = std::make_unique<engine::input::VirtualPad>("Pad 0");
  auto second = std::make_unique<engine::input::VirtualPad>("Pad 1");
  Frames(2);
  auto* assigner = PlayerAssigner::Instance();
  // Joining is allowed only around this one press, so no later key or button can change the number
  // of players.
  assigner->SetIsEnabledAssign(true);
  ASSERT_TRUE(second->SetButton("a", true));
  Frames(1);
  second->SetButton("a", false);
  Frames(1);
  assigner->SetIsEnabledAssign(false);
  ASSERT_EQ(assigner->AssignedPlayerCount(), 2);

  // The shipped stages score every number of players alike; this one is
  // given a two-player factor of its own for the check.
  const StageData* stage =
      view_->stageDataList->stageList[static_cast<std::size_t>(view_->CurrentPoint()->StageIndex() - 1)];
  ASSERT_TRUE(stage);
  // The factor has to be in place before Return opens the panel, because the scores are read from
  // it without a further update.
  const_cast<StageData*>(stage)->multiplierData.SetTwoPlayerScoreMultiplier(1.5f);
  const float two = stage->multiplierData.GetScoreMultiplier(2);
  ASSERT_EQ(two, 1.5f);
  Key("Return", 30);
  ASSERT_TRUE(view_->IsConfirm());
  MapStageInfoView* panel = view_->mapStageInfoView.Get();
  ASSERT_TRUE(panel && panel->mapStageInfoBoardBorderScoreView);
  const auto& texts = panel->mapStageInfoBoardBorderScoreView->stageInfoBorderScoreTexts;
  ASSERT_EQ(texts.size(), 3u);
  // The text for k stars is at position k - 1.
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(texts[k - 1]->text, std::to_string(GameScoreUtility::GetScoreBorder(*stage, k, two))) << k;
    // The score must also differ from the one for a factor of 1, otherwise a panel that ignored
    // the number of players would pass.
    EXPECT_NE(texts[k - 1]->text, std::to_string(GameScoreUtility::GetScoreBorder(*stage, k, 1))) << k;
  }
  second.reset();
  first.reset();
}

// Feeds the orders of every shipped stage straight to the box view, so the panel need not be
// opened for each of them.
TEST_F(MapWorldTest, ThePanelShowsOneBoxPerKindOfGoodsInOrder) {
  OpenFinishedMap(1, 8);
  MapStageInfoView* panel = view_->mapStageInfoView.Get();
  ASSERT_TRUE(panel && panel->mapStageInfoBoardBoxView);
  MapStageInfoBoardBoxView& boxes = *panel->mapStageInfoBoardBoxView;
  int mixed = 0;
  for (const StageData* stage : view_->stageDataList->stageList) {
    // Stages without orders have no boxes to compare.
    if (!stage || !stage->orderListData) continue;
    const std::vector<ItemType> kinds = MapStageInfoBoardBoxView::BoxKinds(stage->orderListData->orderTypeList);
    SCOPED_TRACE(stage->AssetName());
    // At least one kind is needed because the size less one is used as an index below, and with
    // none it would wrap round to a huge number.
    ASSERT_GE(kinds.size(), 1u);
    ASSERT_LE(kinds.size(), boxes.stageInfoBoxSets.size());
    mixed += kinds.size() > 1;
    boxes.UpdateBox(*stage);
    // The set at position n holds n + 1 boxes, so two kinds show the set at 1 and hide all the
    // others.
    for (std::size_t set = 0; set < boxes.stageInfoBoxSets.size(); ++set)
      EXPECT_EQ(boxes.stageInfoBoxSets[set]->ActiveSelf(), set == kinds.size() - 1) << set;
    engine::SceneObject& shown = *boxes.stageInfoBoxSets[kinds.size() - 1];
    for (std::size_t i = 0; i < kinds.size(); ++i) {
      // Whatever is neither a crop nor a fish tank gets the animal picture.
      const engine::Sprite* want = kinds[i] == ItemType::Crop       ? boxes.boxSpriteCrop
                                   : kinds[i] == ItemType::FishTank ? boxes.boxSpriteFish
                                                                    : boxes.boxSpriteAnimal;
      // The children of the set stand in the same order as the kinds.
      auto* image = shown.Child(i).GetComponent<engine::ui::Image>();
      ASSERT_TRUE(image);
      EXPECT_EQ(image->sprite, want) << i;
    }
  }
  // If every stage asked for a single kind, the order of the boxes would never have been put to
  // the test.
  EXPECT_GT(mixed, 0) << "some stage asks for more than one kind";
  // Kinds come once each, in order of first appearance, and other orders are left out.
  EXPECT_EQ(MapStageInfoBoardBoxView::BoxKinds(
                {ItemType::FishTank, ItemType::Crop, ItemType::FishTank, ItemType::AnimalSpawned, ItemType::Crop}),
            (std::vector<ItemType>{ItemType::FishTank, ItemType::Crop, ItemType::AnimalSpawned}));
}

TEST_F(MapWorldTest, EachHelperLooksLockedOffOrOnAndItsInfoClosesAfterThreeSeconds) {
  GameSaveData& record = GlobalGameData::Instance()->SaveLoadManager()->LiveGameSaveData();
  // Enough energy for a reservation and only TimerPlus unlocked give one usable and one locked
  // helper. Both are written before the map is opened, and OpenFinishedMap leaves them as they
  // are.
  record.sproutlingEnergyCount = 3;
  record.sproutlingUnlockFlag = HelperSproutlingEffectFlag::TimerPlus;
  OpenFinishedMap(1, 8);
  ASSERT_TRUE(Until([&] { return view_->IsEnableControl(); }));
  Key("Return", 30);
  ASSERT_TRUE(view_->IsConfirm());
  MapHelperSproutlingEffectView* timer = nullptr;
  MapHelperSproutlingEffectView* power = nullptr;
  for (auto* v : World().FindObjectsOfType<MapHelperSproutlingEffectView>()) {
    if (v->helperSproutlingEffectFlag == HelperSproutlingEffectFlag::TimerPlus) timer = v;
    if (v->helperSproutlingEffectFlag == HelperSproutlingEffectFlag::PowerPlus) power = v;
  }
  ASSERT_TRUE(timer && power);
  // The values follow the order listed above LookOf. Locked and off share their frames and differ
  // in the skill icon and the energy icon, while on swaps both frames as well.
  const Look lock{1, 0, 1, 0, 1, 0, 0, 0}, off{1, 0, 1, 0, 0, 1, 0, 1}, on{0, 1, 0, 1, 0, 0, 1, 1};
  EXPECT_EQ(power->CurrentState(), MapHelperSproutlingEffectView::State::Lock);
  EXPECT_EQ(LookOf(*power), lock);
  EXPECT_EQ(timer->CurrentState(), MapHelperSproutlingEffectView::State::Off);
  EXPECT_EQ(LookOf(*timer), off);
  engine::anim::TimelinePlayer* countPop = view_->mapStageInfoView->sproutlingEnergyCountChangeDirector.Get();
  ASSERT_NE(countPop, nullptr);
  // Index 0 is TimerPlus. The same call reserves it and, made again, gives it back.
  view_->mapStageInfoView->SetHelperFlag(0);
  Frames(1);
  EXPECT_EQ(timer->CurrentState(), MapHelperSproutlingEffectView::State::On);
  EXPECT_EQ(LookOf(*timer), on);
  EXPECT_TRUE(countPop->IsPlaying()) << "the reservation took energy and the count pops";
  view_->mapStageInfoView->SetHelperFlag(0);
  Frames(1);
  EXPECT_EQ(LookOf(*timer), off) << "a second press gives the reservation back";

  MapHelperSproutlingEffectInfoView* info = power->mapHelperSproutlingEffectInfoView.Get();
  ASSERT_TRUE(info && info->skillInfoWindowRoot && info->skillInfoWindowLock && info->skillInfoWindow);
  EXPECT_EQ(info->skillInfoWindowRoot->alpha, 0);
  info->Show(HelperSproutlingEffectFlag::PowerPlus);
  EXPECT_EQ(info->skillInfoWindowRoot->alpha, 1);
  ASSERT_TRUE(info->infoDirector);
  Frames(1);
  // One frame in, the window is still well below full height. After 0.4 seconds the movement has
  // ended at a scale of exactly 1.
  EXPECT_LT(info->Object().LocalScale().y, 0.9f) << "the window springs up";
  Seconds(0.4f);
  EXPECT_FALSE(info->infoDirector->IsPlaying());
  EXPECT_FLOAT_EQ(info->Object().LocalScale().y, 1);
  // PowerPlus is locked, so its window shows the lock page, while TimerPlus below gets the
  // ordinary one.
  EXPECT_EQ(info->skillInfoWindowLock->alpha, 1) << "a locked helper explains how it is unlocked";
  EXPECT_EQ(info->skillInfoWindow->alpha, 0);
  Seconds(1.6f);
  // About two seconds into the first showing, so its time has not yet run out.
  info->Show(HelperSproutlingEffectFlag::TimerPlus);
  EXPECT_EQ(info->skillInfoWindowLock->alpha, 0);
  EXPECT_EQ(info->skillInfoWindow->alpha, 1);
  // By now 4.5 seconds have passed since the first showing and 2.5 since the second. The window
  // could not still be open if the first one's time counted.
  Seconds(2.5f);
  EXPECT_EQ(info->skillInfoWindowRoot->alpha, 1) << "the second showing starts the three seconds again";
  // Brings the second showing to 3.2 seconds, just past its limit.
  Seconds(0.7f);
  EXPECT_EQ(info->skillInfoWindowRoot->alpha, 0);
}

TEST_F(MapWorldTest, TheHintBarAsksForTheAvatarOnTheMapAndForBackOnThePanel) {
  OpenFinishedMap(1, 8);
  ASSERT_TRUE(Until([&] { return view_->IsEnableControl(); }));
  Frames(2);
  NaviFrameManager* navi = NaviFrameManager::Instance();
  ASSERT_TRUE(navi);
  const int back = static_cast<int>(NaviFrameManager::NaviFrameItemType::Back);
  const int avatar = static_cast<int>(NaviFrameManager::NaviFrameItemType::Avatar);
  // The bar's value is a set of bits, and masking it keeps other hints from affecting the
  // comparison.
  const auto hints = [&] { return navi->CurrentNaviFrame() & (back | avatar); };
  EXPECT_EQ(hints(), avatar);
  Key("Return", 30);
  ASSERT_TRUE(view_->IsConfirm());
  EXPECT_EQ(hints(), back) << "the panel is left with Back";
  Key("Escape", 30);
  ASSERT_FALSE(view_->IsConfirm());
  EXPECT_EQ(hints(), avatar);

  // While a warp's wipe covers the screen no hint is offered.
  view_->Warp(Point("Warp_1_01"));
  // The wipe has to be under way first, since the screen still reads as finished until it starts.
  ASSERT_TRUE(Until([&] { return !TransitionScreen::Instance()->finished(); }, 10));
  Frames(1);
  EXPECT_EQ(hints(), 0);
  ASSERT_TRUE(Until([&] { return !view_->IsWarping(); }));
  // The bar gets a moment to pick up the state after the warp.
  Frames(2);
  EXPECT_EQ(hints(), avatar);
}

TEST_F(MapWorldTest, DetachingTheFreeCameraBlendsBackOverItsOwnTimeOnlyWhenAttached) {
  OpenFinishedMap(1, 8);
  ASSERT_TRUE(Until([&] { return view_->IsEnableControl(); }));
  MapFreeCameraController* free = view_->mapFreeCameraController.Get();
  ASSERT_TRUE(free && free->freeCamera && free->cameraBrain);
  engine::camera::CameraBrain& brain = *free->cameraBrain;
  // The brain's own time and the camera's priority are noted first, as both must come back at the
  // end.
  const float blend = brain.DefaultBlendTime();
  const int priority = free->freeCamera->Priority();
  // With equal times the checks below could not tell which of the two is set.
  ASSERT_NE(blend, free->freeCameraBlendTime);

  free->Detach();  // not attached: only the priority is set back
  EXPECT_EQ(brain.DefaultBlendTime(), blend);
  EXPECT_EQ(free->freeCamera->Priority(), priority);

  free->Attach();
  EXPECT_TRUE(free->IsAttached());
  // Raising the priority is how the free camera takes over from the map's other cameras.
  EXPECT_GT(free->freeCamera->Priority(), priority);
  free->Detach();
  EXPECT_FALSE(free->IsAttached());
  EXPECT_EQ(free->freeCamera->Priority(), priority);
  // Detaching lends the brain the free camera's blend time, so the way back to the map takes that
  // long.
  EXPECT_EQ(brain.DefaultBlendTime(), free->freeCameraBlendTime);
  // Stops 0.2 seconds short of the blend's end, where the lent time must still hold. The next wait
  // goes 0.2 seconds past it.
  Seconds(free->freeCameraBlendTime - 0.2f);
  EXPECT_EQ(brain.DefaultBlendTime(), free->freeCameraBlendTime);
  Seconds(0.4f);
  EXPECT_EQ(brain.DefaultBlendTime(), blend) << "the brain's own blend time comes back";
}

}  // namespace
