#pragma once
// The full-screen transition that hides every change of scene set. It covers
// the screen (the fade-out) and uncovers it (the fade-in) through one style
// component per direction; after each uncover that ran through a style, both
// directions fall back to Fade.
//
// The styles are TransitionBase components on the screen's object (a fade, a
// wipe and a timeline), found when the screen starts and reached through
// StyleOf(). Where a style is missing, the move is instant: the callback runs
// at once and `finished` stays true, as with None. All of them run on unscaled
// time, so transitions also run while the game is paused.

#include <functional>
#include <utility>

#include "engine/content/describe.h"
#include "engine/tween/tween.h"
#include "framework/singleton_component.h"

namespace CorvatApp {

class TransitionFade;
class TransitionWipe;
class TransitionTimeline;

// One way of covering and uncovering the screen.
class TransitionBase : public engine::Component {
 public:
  enum class Mode : int { In = 0, Out = 1 };

  float defaultDuration = 1;
  engine::Ref<engine::SceneObject> transitionRoot;

  float DefaultDuration() const { return defaultDuration; }
  engine::SceneObject* TransitionRoot() const { return transitionRoot.Get(); }
  bool Finished() const { return finished; }

  // Uncover and cover over `duration` seconds (0: the style's default); `done`
  // runs when the move has ended.
  virtual void StartIn(float duration, std::function<void()> done);
  virtual void StartOut(float duration, std::function<void()> done);
  void OnStart() override { finished = true; }

  template <class T>
  static void Describe(engine::Describer<T>& d) {
    d.Field("defaultDuration", &TransitionBase::defaultDuration);
    d.Field("transitionRoot", &TransitionBase::transitionRoot);
  }

 protected:
  // Starts a new move of this style for a caller who waits on `done`. A move
  // still running is cut short: its tween ends without its own end, so that
  // it cannot hide the root or report an end in the middle of this one. Its
  // caller's done is handed back, to be run once the new move is in place, so
  // that nobody waits for ever on a move that was cut short.
  [[nodiscard]] std::function<void()> BeginMove(std::function<void()> done) {
    running_.Kill();
    return std::exchange(pendingDone_, std::move(done));
  }
  void SetMove(engine::tween::Tween move) { running_ = move; }
  // The done of the move that has just ended.
  std::function<void()> TakeDone() { return std::exchange(pendingDone_, nullptr); }

  bool finished = true;
  Mode mode = Mode::In;

 private:
  engine::tween::Tween running_;
  std::function<void()> pendingDone_;
};

class TransitionScreen : public SingletonComponent<TransitionScreen> {
 public:
  enum class TransitionType : int { None = 0, Fade = 1, Wipe = 2, Timeline = 3 };

  void SetTransitionType(TransitionType inType, TransitionType outType);
  void StartFadeOut(float duration, std::function<void()> callback);
  void StartFadeIn(float duration, std::function<void()> callback);
  // Whether the move of the current direction has ended; true before any.
  bool finished() const;
  bool IsFadeIn() const { return isFadeIn; }
  TransitionType InTransitionType() const { return inTransitionType; }
  TransitionType OutTransitionType() const { return outTransitionType; }
  // The style components; screens set the wipe's pictures and centres, and
  // scene loaders the fade's settings, through them.
  TransitionFade* Fade() const;
  TransitionWipe* Wipe() const;
  TransitionTimeline* Timeline() const;

  void OnStart() override;
  static void Describe(engine::Describer<TransitionScreen>&) {}

 protected:
  // The component of a style, or null for None and for a style not present.
  virtual TransitionBase* StyleOf(TransitionType type) const;

 private:
  TransitionType inTransitionType = TransitionType::Fade;
  TransitionType outTransitionType = TransitionType::Fade;
  bool isFadeIn = false;
  engine::Ref<TransitionFade> fade;
  engine::Ref<TransitionWipe> wipe;
  engine::Ref<TransitionTimeline> timeline;
  bool stylesFound = false;
  std::function<void()> fadeInFinishedCallback;
  std::function<void()> fadeOutFinishedCallback;
  unsigned moveSerial = 0;
};

constexpr auto EnumNames(TransitionScreen::TransitionType) {
  using T = TransitionScreen::TransitionType;
  using N = engine::EnumName<T>;
  return std::array{N{"None", T::None}, N{"Fade", T::Fade}, N{"Wipe", T::Wipe}, N{"Timeline", T::Timeline}};
}

}  // namespace CorvatApp
