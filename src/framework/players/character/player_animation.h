#pragma once
// A playable character's motions and faces, on its model. PlayerAnimation
// registers the authored clips as named states and cross-faces between them
// with each state's own fade length; PlayerAttachmentAnimation shows the
// fishing rod that belongs to the fishing states; PlayerFaceChanger swaps the
// face picture by id. The pad player and the world map's avatar both drive them.

#include <map>
#include <string>

#include "engine/content/describe.h"
#include "engine/rx/observable.h"
#include "engine/scene/component.h"
#include "framework/players/character/playable_character_data.h"
#include "framework/presentation/animation_helpers.h"
#include "framework/presentation/prefab.h"
#include "framework/presentation/renderer_helpers.h"

namespace CorvatApp::Harvest {

class PlayerAttachmentAnimation : public engine::Component {
 public:
  // The joint the attachments hang from; when it is not authored, the joint of
  // the model named `attachJointName` is taken (the model builds its joints
  // only when it is created, so a template cannot point at them).
  engine::Ref<engine::SceneObject> attachBorn;
  std::string attachJointName = "HandR";
  Prefab fishingInPrefab;
  Prefab fishingPrefab;
  Prefab fishingOutPrefab;
  Prefab fishingPullPrefab;

  // Makes the four attachments under the joint, hidden; once only.
  void Initialize();
  void SetUp() { DeactiveAll(); }
  void DeactiveAll();
  // Hides all four, then shows the one of a fishing state.
  void Play(const std::string& state);
  static void SetActive(engine::SceneObject* animationObject, bool isActive);

  engine::SceneObject* FishingInAnim() const { return fishingInAnim.Get(); }
  engine::SceneObject* FishingAnim() const { return fishingAnim.Get(); }
  engine::SceneObject* FishingOutAnim() const { return fishingOutAnim.Get(); }
  engine::SceneObject* FishingPullAnim() const { return fishingPullAnim.Get(); }

  static void Describe(engine::Describer<PlayerAttachmentAnimation>& d);

 private:
  engine::SceneObject* AttachJoint();
  engine::SceneObject* Make(const Prefab& prefab, engine::SceneObject* under);

  engine::Ref<engine::SceneObject> fishingInAnim;
  engine::Ref<engine::SceneObject> fishingAnim;
  engine::Ref<engine::SceneObject> fishingOutAnim;
  engine::Ref<engine::SceneObject> fishingPullAnim;
  bool initialized = false;
};

class PlayerAnimation : public engine::Component {
 public:
  static constexpr const char* StateIdle = "Idle";
  static constexpr const char* StateRun = "Run";
  static constexpr const char* StatePickUp = "PickUp";
  static constexpr const char* StatePickUpIdle = "PickUpIdle";
  static constexpr const char* StatePickUpRun = "PickUpRun";
  static constexpr const char* StatePutDown = "PutDown";
  static constexpr const char* StateFishingIn = "FishingIn";
  static constexpr const char* StateFishing = "Fishing";
  static constexpr const char* StateFishingOut = "FishingOut";
  static constexpr const char* StateFishingPull = "FishingPull";
  static constexpr const char* StateStunIdle = "StunIdle";
  static constexpr const char* StateStunPickUp = "StunPickUp";

  engine::Ref<PlayerAttachmentAnimation> attachAnimation;
  const AnimationClipData* clipData = nullptr;

  // Every clip becomes the state of its label at its speed, its fade length
  // recorded; then the attachments are made. Only the first call does this.
  void Initialize();
  // All attachments hidden, "Idle" at once.
  void SetUp();
  // Over the state's recorded fade length, 0 when none is recorded.
  void CrossFade(const std::string& state);
  void CrossFade(const std::string& state, float fadeLength);
  // Completes once the state has stopped playing.
  engine::rx::Observable<engine::rx::Unit> CrossFadeAsObservable(const std::string& state);

  const AnimationClipData* ClipData() const { return clipData; }
  SimpleAnimationChanger* AnimationChanger();
  float FadeLength(const std::string& state) const;

  static void Describe(engine::Describer<PlayerAnimation>& d);

 private:
  std::map<std::string, float> fadeLengthDictionary;
  engine::Ref<SimpleAnimationChanger> animationChanger;
  SimpleAnimationWaiter animationWaiter;
  bool initialized = false;
};

class PlayerFaceChanger : public engine::Component {
 public:
  static constexpr const char* FaceDefault = "Default";
  static constexpr const char* FaceEntry = "Entry";
  static constexpr const char* FaceStun = "Stun";

  engine::Ref<MeshTextureChanger> textureChanger;
  const TextureBindData* bindData = nullptr;

  // Nothing when the table lacks the id.
  void ChangeFace(const std::string& id);

  static void Describe(engine::Describer<PlayerFaceChanger>& d);
};

}  // namespace CorvatApp::Harvest
