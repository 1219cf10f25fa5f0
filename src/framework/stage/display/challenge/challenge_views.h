#pragma once
// The challenge display of a challenge stage. A Sproutling comes in with a
// balloon naming the challenge order (the item, its colour, the block size)
// and a time gauge that empties and changes colour; a copy of the balloon
// pops as an effect, and only once it has played does the order take
// harvests. At the end the Sproutling cheers or droops, the balloon shows its
// check mark or goes at once, and after a wait the Sproutling leaves, which
// starts the challenge's cool-down. The delivery box beside the field bounces
// for each thrown delivery of the asked item.

#include <string>
#include <vector>

#include "engine/anim/timeline_player.h"
#include "engine/content/describe.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "framework/field/data/sproutling_challenge_data.h"
#include "framework/field/panels/field_object_shaker.h"
#include "framework/presentation/renderer_helpers.h"
#include "framework/presentation/tween_animator.h"
#include "framework/stage/helpers/sproutling_animation.h"
#include "framework/stage/orders/game_challenge_order_data.h"

namespace CorvatApp::Harvest {

class GameData;
class OrderItemIconData;

class OrderBaloon : public engine::Component {
 public:
  static inline const std::string SizeTextFormat = "{0}\u00d7{1}";

  engine::Ref<engine::ui::Image> colorFlame;
  engine::Ref<engine::ui::Image> sizeFlame;
  engine::Ref<engine::ui::Image> iconFlame;
  engine::Ref<engine::ui::Text> sizeText;
  const SpriteData* sizeIconData = nullptr;  // one sprite per size, from the smallest challenge size
  const OrderItemIconData* itemIcons = nullptr;

  virtual void SetOrder(const GameChallengeOrderData& order);
  static std::string SizeText(int size);

  template <class T>
  static void DescribeFields(engine::Describer<T>& d) {
    d.Field("colorFlame", &OrderBaloon::colorFlame).Required();
    d.Field("sizeFlame", &OrderBaloon::sizeFlame).Required();
    d.Field("iconFlame", &OrderBaloon::iconFlame).Required();
    d.Field("sizeText", &OrderBaloon::sizeText).Required();
    d.Field("sizeIconData", &OrderBaloon::sizeIconData);
    d.Field("itemIcons", &OrderBaloon::itemIcons);
  }
};

class ChallengeOrderBaloon : public OrderBaloon {
 public:
  static constexpr float DefaultAlpha = 1;
  static constexpr float FinishAlpha = 0.5f;

  struct GaugeColorData {
    float rate = 0;
    engine::Color color{1, 1, 1, 1};
    static void Describe(engine::Describer<GaugeColorData>& d) {
      d.Field("rate", &GaugeColorData::rate);
      d.Field("color", &GaugeColorData::color);
    }
  };

  engine::Ref<engine::ui::Image> timerGauge;
  engine::Ref<engine::ui::CanvasGroup> canvasGroup;
  std::vector<GaugeColorData> gaugeColorDataList;
  float fadeDuration = 0.5f;
  engine::tween::Ease fadeEaseType = engine::tween::Ease::Linear;
  float showDuration = 0.3f;
  engine::tween::Ease showEaseType = engine::tween::Ease::OutBack;
  float hideDuration = 0.3f;
  engine::tween::Ease hideEaseType = engine::tween::Ease::InBack;
  engine::Ref<TweenAnimator> checkAnimator;
  float finishBaloonDelay = 1;

  void Initialize();
  void HideImmediate();
  void SetOrder(const GameChallengeOrderData& order) override;
  void UpdateGauge(float current, float max);
  // The colour of the first entry whose rate is at most t; the last entry's when none is.
  engine::Color GetGaugeColor(float t) const;
  engine::rx::Observable<engine::rx::Unit> ShowAnimation();
  engine::rx::Observable<engine::rx::Unit> HideAnimation();
  // Success: the check mark, then the hide after a delay. Otherwise the hide at once.
  engine::rx::Observable<engine::rx::Unit> Finish(GameChallengeOrderData::Result result);
  void StartBlink();
  void StopBlink();

  bool IsBlinking() const { return fadeSequence.IsPlaying(); }

  void OnDestroy() override;
  static void Describe(engine::Describer<ChallengeOrderBaloon>& d);

 private:
  void KillScale();
  void SetIconAlpha(float a);

  engine::tween::Tween fadeSequence;
  engine::tween::Tween scaleTween;
  engine::rx::Disposables disposables{this};
};

class ChallengeOrderBaloonEffect : public OrderBaloon {
 public:
  engine::Ref<TweenAnimator> animator;
  float visibleDelay = 0.2f;

  TweenAnimator* Animator() const { return animator.Get(); }
  float VisibleDelay() const { return visibleDelay; }

  static void Describe(engine::Describer<ChallengeOrderBaloonEffect>& d);
};

class ChallengeSproutlingContorller : public engine::Component {
 public:
  engine::Ref<SproutlingAnimation> sproutling;
  engine::Ref<TweenAnimator> sproutlingTweener;
  engine::Ref<engine::SceneObject> successEffect;
  engine::Ref<engine::SceneObject> failedEffect;
  std::string defaultAnimation = "Fever";
  std::string successAnimation = "ChallengeSuccess";
  const engine::Sprite* successTexture = nullptr;
  std::string failedAnimation = "ChallengeFailed";
  const engine::Sprite* failedTexture = nullptr;

  void Initialize();
  void SetUp();
  void HideImmediate();
  engine::rx::Observable<engine::rx::Unit> ShowAnimation();
  engine::rx::Observable<engine::rx::Unit> HideAnimation();
  engine::rx::Observable<engine::rx::Unit> Finish(GameChallengeOrderData::Result result);

  void OnDestroy() override { disposables.Clear(); }
  static void Describe(engine::Describer<ChallengeSproutlingContorller>& d);

 private:
  engine::rx::Disposables disposables{this};
};

class SproutlingChallengeView : public engine::Component {
 public:
  static inline const std::string StartChallengeSE = "SE_080";
  static inline const std::string SuccessChallengeSE = "SE_081";
  static inline const std::string FailedChallengeSE = "SE_082";

  engine::Ref<ChallengeSproutlingContorller> sproutlingController;
  engine::Ref<ChallengeOrderBaloon> orderBaloon;
  engine::Ref<ChallengeOrderBaloonEffect> orderBaloonEffect;
  engine::Ref<TweenAnimator> backGroundAnimator;
  float successWaitDuration = 3;
  float failedWaitDuration = 3;

  void Initialize();
  void SetUp(GameData& gameData);

  void OnDestroy() override;
  static void Describe(engine::Describer<SproutlingChallengeView>& d);

 private:
  void Show(GameChallengeOrderData& order);
  void FinishChallengeOrder(GameChallengeOrderData& order);
  void HideAnimation(GameChallengeOrderData& order, float delay);
  void HideAll();

  engine::rx::Disposables baloonDisposables{this};
  engine::rx::Disposables disposables{this};
};

class ChallengeBoxView : public engine::Component {
 public:
  engine::Ref<FieldObjectShaker> shaker;
  engine::Ref<engine::anim::TimelinePlayer> challengeBox;

  void SetUp(GameData& gameData);
  void UpdateHarvestableOrderBoardAnim(bool isPickUpHarvestable, bool isOnHarvestableArea);

  void OnDestroy() override { disposables.Clear(); }
  static void Describe(engine::Describer<ChallengeBoxView>& d);

 private:
  engine::rx::Disposables disposables{this};
};

}  // namespace CorvatApp::Harvest
