/*
 * Declares the stage info panel, MapStageInfoView, and the smaller views it refers to for area,
 * border scores, goods and helper effects. WorldMapView drives it: confirming a stage hands over
 * the stage and player count through SetStageData and then activates the panel's object,
 * cancelling deactivates it, and OnEntry is called just before the scene changes. The helper
 * effect views stand apart from that path and refresh their own state on each update.
 */
#pragma once
// The stage info panel that opens over the map when a stage is confirmed:
// the stage's area and challenge mark, the scores for one to three stars at
// the current number of players, the kinds of goods it asks for, and the
// helper effects the players reserve for it with helper energy. Reservations
// are made on the repository's in-memory copy and become real on entry.

#include <array>
#include <vector>

#include "engine/anim/timeline_player.h"
#include "engine/content/describe.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "framework/field/data/stage_data.h"
#include "framework/field/items/item_enums.h"
#include "framework/menu/menu_common_view.h"
#include "framework/save/save_flags.h"
#include "framework/stage/score/game_score.h"

namespace CorvatApp {
class LocalizedTextSetter;
class MenuItemSingleButton;
}  // namespace CorvatApp

namespace CorvatApp::Harvest {

class GameDataSproutlingEffectData;

class WorldMapView;

// Text ids and sprites come in matching sets of four, so an area added to one set needs its entry
// in the other and a case in SetStageInfoBoardAreaType.
class MapStageInfoBoardAreaView : public engine::Component {
 public:
  static constexpr const char* stageInfoBoardAreaTypeTextId_Farm = "WorldMap_StageInfo_Area_Farm";
  static constexpr const char* stageInfoBoardAreaTypeTextId_Beach = "WorldMap_StageInfo_Area_Beach";
  static constexpr const char* stageInfoBoardAreaTypeTextId_Underground = "WorldMap_StageInfo_Area_Underground";
  static constexpr const char* stageInfoBoardAreaTypeTextId_Sky = "WorldMap_StageInfo_Area_Sky";

  engine::Ref<LocalizedTextSetter> stageInfoBoardAreaTypeText;
  std::vector<engine::Ref<engine::ui::Image>> stageInfoBoardAreaTypeIcons;
  const engine::Sprite* stageInfoBoardAreaTypeIcon_Farm = nullptr;
  const engine::Sprite* stageInfoBoardAreaTypeIcon_Beach = nullptr;
  const engine::Sprite* stageInfoBoardAreaTypeIcon_Underground = nullptr;
  const engine::Sprite* stageInfoBoardAreaTypeIcon_Sky = nullptr;
  engine::Ref<engine::ui::Image> challengeStage;

  void SetStageInfoBoardAreaType(GameStageType stageType);
  void ActivateChallengeStage(bool isChallengeStage);
  static void Describe(engine::Describer<MapStageInfoBoardAreaView>& d);
};

class MapStageInfoBoardBorderScoreView : public engine::Component {
 public:
  // The index into the scores is zero-based while player counts start at one: two players use
  // index 1.
  std::vector<engine::Ref<engine::ui::Text>> stageInfoBorderScoreTexts;

  // index is the player count less one.
  void UpdateBorderScore(const StageData& stageData, int index);
  static void Describe(engine::Describer<MapStageInfoBoardBorderScoreView>& d);
};

class MapStageInfoBoardBoxView : public engine::Component {
 public:
  std::vector<engine::Ref<engine::SceneObject>> stageInfoBoxSets;
  const engine::Sprite* boxSpriteCrop = nullptr;
  const engine::Sprite* boxSpriteFish = nullptr;
  const engine::Sprite* boxSpriteAnimal = nullptr;

  // The kinds of goods the panel shows for an order type list: crops, animal
  // products and fish, each once, in order of first appearance.
  static std::vector<ItemType> BoxKinds(const std::vector<ItemType>& orderTypeList);
  // Works from the reduced list, not the raw orders: a list that runs fish, crop, fish comes down
  // to fish, crop, so two boxes are enough for it.
  void UpdateBox(const StageData& stageData);
  static void Describe(engine::Describer<MapStageInfoBoardBoxView>& d);
};

class MapHelperSproutlingEffectInfoView : public engine::Component {
 public:
  // There are two ids per effect, a plain one and a Lock one; a new effect needs both.
  static constexpr const char* TextID_HelperSproutlingEffectInfo_TimerPlus = "HelperSproutlingEffectInfo_TimerPlus";
  static constexpr const char* TextID_HelperSproutlingEffectInfo_PowerPlus = "HelperSproutlingEffectInfo_PowerPlus";
  static constexpr const char* TextID_HelperSproutlingEffectInfo_GoddessBless =
      "HelperSproutlingEffectInfo_GoddessBless";
  static constexpr const char* TextID_HelperSproutlingEffectInfoLock_TimerPlus =
      "HelperSproutlingEffectInfoLock_TimerPlus";
  static constexpr const char* TextID_HelperSproutlingEffectInfoLock_PowerPlus =
      "HelperSproutlingEffectInfoLock_PowerPlus";
  static constexpr const char* TextID_HelperSproutlingEffectInfoLock_GoddessBless =
      "HelperSproutlingEffectInfoLock_GoddessBless";

  engine::Ref<engine::ui::CanvasGroup> skillInfoWindowRoot;
  engine::Ref<engine::ui::CanvasGroup> skillInfoWindowLock;
  engine::Ref<engine::ui::CanvasGroup> skillInfoWindow;
  engine::Ref<LocalizedTextSetter> skillInfoText;
  float showDuration = 3;
  engine::Ref<engine::anim::TimelinePlayer> infoDirector;

  void Show(HelperSproutlingEffectFlag flag);
  void OnEnable() override;
  static void Describe(engine::Describer<MapHelperSproutlingEffectInfoView>& d);

 private:
  engine::rx::Routine CloseProc(float duration);
  // CloseProc runs on after Show has returned, so its handle is held in a member and not in a
  // local.
  engine::rx::RoutineHandle closeProc;
};

class MapHelperSproutlingEffectView : public engine::Component {
 public:
  // None differs from the three states that can be shown, so a fresh view's first real state
  // always counts as a change.
  enum class State : std::int32_t { None = 0, Lock = 1, Off = 2, On = 3 };

  engine::Ref<engine::ui::CanvasGroup> unSelectFrameOff;
  engine::Ref<engine::ui::CanvasGroup> unSelectFrameOn;
  engine::Ref<engine::ui::CanvasGroup> selectFrameOff;
  engine::Ref<engine::ui::CanvasGroup> selectFrameOn;
  engine::Ref<engine::ui::CanvasGroup> skillIconLock;
  engine::Ref<engine::ui::CanvasGroup> skillIconOff;
  engine::Ref<engine::ui::CanvasGroup> skillIconOn;
  engine::Ref<engine::ui::CanvasGroup> energyCountIcon;
  engine::Ref<engine::ui::Text> pointText;
  engine::Ref<MenuItemSingleButton> button;
  engine::Ref<MapHelperSproutlingEffectInfoView> mapHelperSproutlingEffectInfoView;
  // One component stands for one flag, so each effect on the panel needs its own component with
  // its own flag.
  HelperSproutlingEffectFlag helperSproutlingEffectFlag = HelperSproutlingEffectFlag::TimerPlus;
  const GameDataSproutlingEffectData* helperData = nullptr;

  State CurrentState() const { return rpState; }
  void UpdateHelperSproutlingEffectState();
  void SetState(State state);

  void OnStart() override;
  // The state is polled on each update, so a reservation or a change of energy shows without a
  // notification. The method must therefore stay cheap and harmless to repeat.
  void OnUpdate() override { UpdateHelperSproutlingEffectState(); }
  static void Describe(engine::Describer<MapHelperSproutlingEffectView>& d);

 private:
  State rpState = State::None;
};

class MapStageInfoView : public MenuCommonView {
 public:
  static constexpr const char* SkillSelectSE = "SE_079";
  static constexpr const char* SkillUnselectSE = "SE_002";
  static constexpr const char* SkillCanNotUseSE = "SE_TALK_FEMALE";

  // WorldMapView holds a reference to this panel as well, so the two refer to each other and
  // either may call the other.
  engine::Ref<WorldMapView> worldMapView;
  engine::Ref<MapStageInfoBoardAreaView> mapStageInfoBoardAreaView;
  engine::Ref<MapStageInfoBoardBorderScoreView> mapStageInfoBoardBorderScoreView;
  engine::Ref<MapStageInfoBoardBoxView> mapStageInfoBoardBoxView;
  engine::Ref<engine::ui::Text> sproutlingEnergyCountText;
  engine::Ref<engine::ui::Image> sproutlingEnergyPointBar;
  const GameDataSproutlingEffectData* helperData = nullptr;
  engine::Ref<engine::anim::TimelinePlayer> sproutlingEnergyCountChangeDirector;

  // playerNum is a count, not an index, and is 0 when WorldMapView finds no PlayerAssigner.
  // WorldMapView::Confirm calls this before it activates the panel, so it has to work while the
  // object is still inactive.
  void SetStageData(const StageData& stageData, int playerNum);
  void SetHelperFlag(int idx);
  void RequestEntry();
  void CancelConfirm();
  // WorldMapView::OnEntry calls this after the stage is registered with GameStageHolder and before
  // StartChangeScene, which makes it the panel's last step on the map.
  void OnEntry();
  void UpdateSproutlingEnergy();
  void UpdateSproutlingEnergyCountText(int energyCount);
  float CalcSproutlingEnergyPointRate() const;
  void UpdateSproutlingEnergyPointBarRate(float energyPoint);

  // Keys and pads start on the first item (the entry button) each time the panel opens.
  void OnEnable() override;
  static void Describe(engine::Describer<MapStageInfoView>& d);

 protected:
  void SetUpOnStart() override;

 private:
  // Both start at -1, which neither a count nor a rate can be, so the first real value differs
  // from what is remembered.
  int shownCount = -1;
  float shownRate = -1;
};

}  // namespace CorvatApp::Harvest
