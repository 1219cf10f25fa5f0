#pragma once
// The helper energy screen, added over the result screen. It first presents
// a helper effect the stage unlocked, if any, then counts the energy gauge up
// from its value before the stage by the points the stage earned, and on
// confirmation leaves for the world map, the ending or the development stage
// list. The energy was added and saved with the stage result; this screen
// only animates from the old values to the stored ones.

#include <vector>

#include "engine/anim/particle_system.h"
#include "engine/anim/timeline_player.h"
#include "engine/rx/subject.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/menu/menu_common_view.h"
#include "framework/save/save_flags.h"
#include "framework/sound/se_player.h"

namespace CorvatApp {
class SimpleSceneLoader;
class EventStageData;
class HelperSproutlingInfoDialogData;
}  // namespace CorvatApp

namespace CorvatApp::Harvest {

class ResultHelperSproutlingView : public MenuCommonView {
 public:
  static constexpr const char* GaugeSE = "SE_076";

  enum class State : std::int32_t { None = 0, UnLock = 1, AddEnergyPoint = 2 };

  struct UnlockInfo {
    HelperSproutlingEffectFlag unlockEffect = HelperSproutlingEffectFlag::None;
    const engine::Sprite* sprite = nullptr;
    std::int32_t index = 0;
    static void Describe(engine::Describer<UnlockInfo>& d);
  };

  engine::Ref<engine::ui::Text> sproutlingEnergyCountText;
  engine::Ref<engine::ui::Image> sproutlingEnergyPointBar;
  float countUpSpeed = 1;
  engine::Ref<SimpleSceneLoader> worldMapSceneLoader;
  engine::Ref<SimpleSceneLoader> endingSceneLoader;
  engine::Ref<SimpleSceneLoader> stageSelectSceneLoader;
  const EventStageData* eventStageData = nullptr;
  engine::Ref<engine::anim::TimelinePlayer> unLockDirector;
  engine::Ref<engine::anim::TimelinePlayer> addEnergyPointDirector;
  engine::Ref<engine::anim::TimelinePlayer> helperSproutlingMeterIcon;
  engine::Ref<engine::SceneObject> addEnergyCountupStarter;
  engine::Ref<engine::ui::Image> skillIcon;
  std::vector<UnlockInfo> unlockInfo;
  engine::Ref<engine::ui::RectTransform> skillMeterRoot;
  engine::Ref<engine::anim::ParticleSystem> skillMeterEffect01;
  engine::Ref<engine::anim::ParticleSystem> skillMeterEffect02;
  std::vector<engine::Ref<engine::anim::TimelinePlayer>> rankStarPlayableDirectors;
  const HelperSproutlingInfoDialogData* helperSproutlingInfoDialogData = nullptr;
  float energyCountupDelayWhenFailed = 0.5f;

  // The confirm action: leaves for the next scene set once input is on.
  void Quit();

  // What tests look at.
  State CurrentState() const { return rpState.Value(); }
  float ShownEnergyPoint() const { return rpSproutlingEnergyPoint.Value(); }
  int ShownEnergyCount() const { return rpSproutlingEnergyCount.Value(); }
  bool IsCountingUp() const { return isCountingUp; }
  int UnlockIndex() const { return unlockIndex; }

  void OnDisable() override;
  static void Describe(engine::Describer<ResultHelperSproutlingView>& d);

 protected:
  void SetUpOnStart() override;

 private:
  void PlayUnlock();
  void SetUpEnergy();
  void StartCountUp();
  void CountUpStep();
  void StopGaugeSound();

  bool isSucceed = false;
  engine::rx::ReactiveProperty<float> rpSproutlingEnergyPoint{0};
  engine::rx::ReactiveProperty<int> rpSproutlingEnergyCount{0};
  engine::rx::ReactiveProperty<State> rpState{State::None};
  float sproutlingEnergyAddPoint = 0;
  float target = 0;
  bool isAddEnergyCountupWait = false;
  bool isCountingUp = false;
  bool starterWasOn = false;
  int unlockIndex = 0;
  int oldEnergyCount = 0;
  engine::Ref<engine::anim::TimelinePlayer> starDirector;
  SEPlayer::HolderPtr gaugeSound;
  engine::rx::Disposables energy{this};
  engine::rx::Disposables countUp{this};
};

}  // namespace CorvatApp::Harvest
