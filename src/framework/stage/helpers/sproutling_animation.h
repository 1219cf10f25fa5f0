#pragma once
// The Sproutlings seen on the order board, in the challenge view, in the
// helper intro and on the dust box: an animated model whose named clips are
// registered once, played from a given time, waited for and cross-faded, with
// its face picture swapped through a texture changer. The event variant also
// hands on the names of the animation events its clips raise; the oneself
// variant makes a creature play one state on its own whenever it is shown.

#include <string>

#include "engine/content/describe.h"
#include "engine/rx/observable.h"
#include "framework/presentation/animation_helpers.h"
#include "framework/presentation/renderer_helpers.h"
#include "framework/presentation/view_helpers.h"

namespace CorvatApp::Harvest {

class SproutlingAnimation : public engine::Component {
 public:
  engine::Ref<SimpleAnimationChanger> animationChanger;
  const AnimationClipData* clipData = nullptr;
  engine::Ref<ModelPointHolder> pointHolder;
  engine::Ref<MeshTextureChanger> faceChanger;

  // Adds every clip of the list as the state of its label, at its speed;
  // only the first call does anything. A face changer with no renderer of its
  // own is given the model's face.
  void Initialize();
  // Sets the state's time, then plays it at once, without a cross-fade.
  void Play(const std::string& state, float time);
  // Plays, then completes when the state has played to its end.
  engine::rx::Observable<engine::rx::Unit> PlayAsObservable(const std::string& state, float time);
  void CrossFade(const std::string& state, float fadeLength);
  // The first entry of that label; a label the list lacks is a fault of the
  // content and throws.
  const AnimationClipData::ClipData& GetClipData(const std::string& label) const;

  MeshTextureChanger* FaceChanger() const { return faceChanger.Get(); }
  ModelPointHolder* PointHolder() const { return pointHolder.Get(); }
  bool IsInitialized() const { return isInitialized; }

  template <class T>
  static void DescribeFields(engine::Describer<T>& d) {
    d.Field("animationChanger", &SproutlingAnimation::animationChanger).Required();
    d.Field("clipData", &SproutlingAnimation::clipData).Required();
    d.Field("pointHolder", &SproutlingAnimation::pointHolder);
    d.Field("faceChanger", &SproutlingAnimation::faceChanger);
    d.Operation("Initialize", &SproutlingAnimation::Initialize);
  }
  static void Describe(engine::Describer<SproutlingAnimation>& d) { DescribeFields(d); }

 private:
  SimpleAnimationWaiter animationWaiter;
  bool isInitialized = false;
};

class SproutlingAnimationWithEvent : public SproutlingAnimation {
 public:
  // Called by the clips' animation events with the event's name.
  engine::Ref<SimpleEventReceiver> eventReciever;

  engine::rx::Observable<std::string> OnEventRecieved() const;

  static void Describe(engine::Describer<SproutlingAnimationWithEvent>& d) {
    DescribeFields(d);
    d.Field("eventReciever", &SproutlingAnimationWithEvent::eventReciever).Required();
  }
};

class SproutlingAnimationOneself : public engine::Component {
 public:
  engine::Ref<SproutlingAnimation> sproutlingAnimation;
  std::string startState;
  float startTime = 0;

  void OnStart() override;
  void OnEnable() override;
  static void Describe(engine::Describer<SproutlingAnimationOneself>& d);

 private:
  void PlayStart();
};

}  // namespace CorvatApp::Harvest
