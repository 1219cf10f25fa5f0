#pragma once
// Tween components: each animates one property of its own object from a list
// of named entries authored on the template ("Show", "Hide", "Close" ...). The
// animators play the entries of one name on several components and report
// when all of them have completed.
//
// A component captures its default value at its first play, once. Starting an
// entry applies its start value, raises IsOnAnimaton and builds the tween,
// whose completion lowers it again. A component started again while its tween
// runs starts a second tween on the same property; the first is left running.

#include <string>
#include <string_view>
#include <vector>

#include "engine/content/describe.h"
#include "engine/rx/subject.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "framework/presentation/tween_enum_names.h"

namespace CorvatApp {

class TweenBase : public engine::Component {
 public:
  // The part every entry shares: its name.
  struct TweenInfo {
    std::string tweenName;

    virtual ~TweenInfo() = default;
    virtual bool IsInfiteLoop() const { return false; }
  };

  // True from an entry's start until its tween completes.
  const engine::rx::ReactiveProperty<bool>& IsOnAnimaton() const { return isOnAnimation; }
  bool IsInit() const { return isInit; }

  // The first entry of that name, or null.
  virtual const TweenInfo* GetTweenInfo(std::string_view tweenName) const = 0;
  // Builds the tween of an entry of this component; an inactive handle for an
  // entry of another type.
  virtual engine::tween::Tween CreateTweener(const TweenInfo& tweenInfo, float delay) = 0;
  // The tween last created by PlayTween.
  virtual engine::tween::Tween GetTweener() const = 0;
  // Starts an entry; nothing for null.
  virtual void PlayTween(const TweenInfo* tweenInfo, float delay) = 0;
  // Puts the property back to the captured default; nothing before the first play.
  virtual void Reset() = 0;

  // Captures the default once.
  void Initialize();
  // Applies an entry's start value and raises IsOnAnimaton.
  void SetUp(const TweenInfo& tweenInfo) { OnBeforeTween(tweenInfo); }

 protected:
  virtual void OnInitialize() {}
  virtual void OnBeforeTween(const TweenInfo&) {}
  // Lowers IsOnAnimaton when the tween completes.
  engine::tween::Tween& WatchCompletion(engine::tween::Tween& tween);

  engine::rx::ReactiveProperty<bool> isOnAnimation{false};
  bool isInit = false;
};

// The steps every tween component shares, over its own entry type.
template <class Info>
class TweenComponent : public TweenBase {
 public:
  std::vector<Info> tweens;

  const TweenInfo* GetTweenInfo(std::string_view tweenName) const override {
    for (const Info& info : tweens) {
      if (info.tweenName == tweenName) return &info;
    }
    return nullptr;
  }
  engine::tween::Tween GetTweener() const override { return tweener; }
  engine::tween::Tween CreateTweener(const TweenInfo& tweenInfo, float delay) override {
    const auto* info = dynamic_cast<const Info*>(&tweenInfo);
    if (!info) return {};
    engine::tween::Tween t = Build(*info, delay);
    return WatchCompletion(t);
  }
  void PlayTween(const TweenInfo* tweenInfo, float delay) override {
    if (!tweenInfo || !CanPlay()) return;
    Initialize();
    OnBeforeTween(*tweenInfo);
    tweener = CreateTweener(*tweenInfo, delay);
  }

 protected:
  virtual engine::tween::Tween Build(const Info& info, float delay) = 0;
  virtual bool CanPlay() { return true; }
  void OnBeforeTween(const TweenInfo& tweenInfo) override {
    if (const auto* info = dynamic_cast<const Info*>(&tweenInfo)) ApplyStart(*info);
    isOnAnimation.SetValue(true);
  }
  virtual void ApplyStart(const Info&) {}

  engine::tween::Tween tweener;
};

struct TweenFadeInfo : TweenBase::TweenInfo {
  float duration = 0.8f;
  float from = 1;
  float to = 1;
  engine::tween::Ease easeType = engine::tween::Ease::OutElastic;
  int loopCount = 1;
  bool isUnscaledTime = false;

  bool IsInfiteLoop() const override { return loopCount < 0; }
  static void Describe(engine::Describer<TweenFadeInfo>& d);
};

class TweenFade : public TweenComponent<TweenFadeInfo> {
 public:
  using TweenFadeInfo = CorvatApp::TweenFadeInfo;
  engine::Ref<engine::ui::CanvasGroup> canvasGroup;
  float defaultAlpha = 1;

  void Reset() override;
  static void Describe(engine::Describer<TweenFade>& d);

 protected:
  engine::tween::Tween Build(const TweenFadeInfo& info, float delay) override;
  bool CanPlay() override { return Group() != nullptr; }
  void OnInitialize() override;
  void ApplyStart(const TweenFadeInfo& info) override;

 private:
  engine::ui::CanvasGroup* Group();
};

struct TweenMoveInfo : TweenBase::TweenInfo {
  bool isRelative = false;
  float duration = 0.8f;
  engine::Vec3 from{0, 0, 0};
  engine::Vec3 to{1, 1, 1};
  engine::tween::Ease easeType = engine::tween::Ease::OutElastic;
  int loopCount = 1;
  engine::tween::LoopType loopType = engine::tween::LoopType::Restart;
  bool isUnscaledTime = false;

  bool IsInfiteLoop() const override { return loopCount < 0; }
  static void Describe(engine::Describer<TweenMoveInfo>& d);
};

class TweenMove : public TweenComponent<TweenMoveInfo> {
 public:
  using TweenMoveInfo = CorvatApp::TweenMoveInfo;
  engine::Vec3 defaultPosition{0};

  void Reset() override;
  static void Describe(engine::Describer<TweenMove>& d);

 protected:
  engine::tween::Tween Build(const TweenMoveInfo& info, float delay) override;
  void OnInitialize() override { defaultPosition = Object().LocalPosition(); }
  void ApplyStart(const TweenMoveInfo& info) override;
};

struct TweenRotateInfo : TweenBase::TweenInfo {
  float duration = 0.8f;
  engine::Vec3 endValue{1, 1, 1};
  engine::tween::RotateMode rotateMode = engine::tween::RotateMode::Fast;
  engine::tween::Ease easeType = engine::tween::Ease::OutElastic;
  int loopCount = 1;
  engine::tween::LoopType loopType = engine::tween::LoopType::Restart;
  bool isUnscaledTime = false;

  bool IsInfiteLoop() const override { return loopCount < 0; }
  static void Describe(engine::Describer<TweenRotateInfo>& d);
};

class TweenRotate : public TweenComponent<TweenRotateInfo> {
 public:
  using TweenRotateInfo = CorvatApp::TweenRotateInfo;
  engine::Quat defaultQuaternion{1, 0, 0, 0};

  void Reset() override;
  static void Describe(engine::Describer<TweenRotate>& d);

 protected:
  engine::tween::Tween Build(const TweenRotateInfo& info, float delay) override;
  void OnInitialize() override { defaultQuaternion = Object().LocalRotation(); }
};

struct TweenScaleInfo : TweenBase::TweenInfo {
  float duration = 0.8f;
  engine::Vec3 from{0, 0, 0};
  engine::Vec3 to{1, 1, 1};
  engine::tween::Ease easeType = engine::tween::Ease::OutElastic;
  bool isUnscaledTime = false;

  static void Describe(engine::Describer<TweenScaleInfo>& d);
};

class TweenScale : public TweenComponent<TweenScaleInfo> {
 public:
  using TweenScaleInfo = CorvatApp::TweenScaleInfo;
  engine::Vec3 defaultScale{1};

  void Reset() override;
  static void Describe(engine::Describer<TweenScale>& d);

 protected:
  engine::tween::Tween Build(const TweenScaleInfo& info, float delay) override;
  void OnInitialize() override { defaultScale = Object().LocalScale(); }
  void ApplyStart(const TweenScaleInfo& info) override { Object().SetLocalScale(info.from); }
};

struct TweenPunchScaleInfo : TweenBase::TweenInfo {
  engine::Vec3 shakePunch{0, 0, 0};
  float shakeDuration = 0;
  int shakeVibrato = 0;
  bool isUnscaledTime = false;

  static void Describe(engine::Describer<TweenPunchScaleInfo>& d);
};

// Its punch starts at once: an entry's delay does not apply to it.
class TweenPunchScale : public TweenComponent<TweenPunchScaleInfo> {
 public:
  using TweenPunchScaleInfo = CorvatApp::TweenPunchScaleInfo;
  engine::Vec3 defaultScale{1};

  void Reset() override;
  static void Describe(engine::Describer<TweenPunchScale>& d);

 protected:
  engine::tween::Tween Build(const TweenPunchScaleInfo& info, float delay) override;
  void OnInitialize() override { defaultScale = Object().LocalScale(); }
  void ApplyStart(const TweenPunchScaleInfo&) override { Object().SetLocalScale(defaultScale); }
};

}  // namespace CorvatApp
