/*
 * Carries out named motions on a character: the body clip, the fishing prop that goes with it and
 * the face picture. PlayerAnimation hands its clips to the SimpleAnimationChanger and keeps the
 * fade lengths itself; CrossFade then gives one state name to both the changer and the
 * attachments, which keeps body and rod in step. Initialize has to come before SetUp and
 * CrossFade, since it registers the states, records the fades and makes the props.
 * PlayerFaceChanger shares no state with the other two.
 */
#include "framework/players/character/player_animation.h"

#include "engine/render/mesh_renderer.h"
#include "engine/render/model.h"
#include "engine/scene/scene_object.h"

namespace CorvatApp::Harvest {

// ---- attachments ----

engine::SceneObject* PlayerAttachmentAnimation::AttachJoint() {
  // An authored joint wins. Otherwise the first model view that has the named joint supplies it,
  // and it is stored in attachBorn. The last resort, this component's own object, is not stored.
  if (engine::SceneObject* joint = attachBorn.Get()) return joint;
  for (engine::ModelView* view : Object().GetComponentsInChildren<engine::ModelView>(true)) {
    if (engine::SceneObject* joint = view->Joint(attachJointName)) {
      attachBorn = joint;
      return joint;
    }
  }
  return &Object();
}

engine::SceneObject* PlayerAttachmentAnimation::Make(const Prefab& prefab, engine::SceneObject* under) {
  // An empty prefab slot yields null, which SetActive later passes over, so a character may lack
  // some of the props.
  if (!prefab) return nullptr;
  engine::SceneObject& made = prefab.Instantiate(under);
  made.SetActive(false);
  return &made;
}

void PlayerAttachmentAnimation::Initialize() {
  if (initialized) return;
  // Without this flag a second call would hang another set of props under the joint and lose the
  // references to the first set.
  initialized = true;
  engine::SceneObject* joint = AttachJoint();
  fishingInAnim = Make(fishingInPrefab, joint);
  fishingAnim = Make(fishingPrefab, joint);
  fishingOutAnim = Make(fishingOutPrefab, joint);
  fishingPullAnim = Make(fishingPullPrefab, joint);
}

void PlayerAttachmentAnimation::SetActive(engine::SceneObject* animationObject, bool isActive) {
  if (animationObject && animationObject->ActiveSelf() != isActive) animationObject->SetActive(isActive);
}

void PlayerAttachmentAnimation::DeactiveAll() {
  SetActive(fishingInAnim.Get(), false);
  SetActive(fishingAnim.Get(), false);
  SetActive(fishingOutAnim.Get(), false);
  SetActive(fishingPullAnim.Get(), false);
}

void PlayerAttachmentAnimation::Play(const std::string& state) {
  // Hiding first keeps at most one prop visible and puts the rod away for a state without one,
  // such as "Run". Playing "Fishing" while its prop is already shown switches that prop off and on
  // again.
  DeactiveAll();
  if (state == PlayerAnimation::StateFishingIn) {
    SetActive(fishingInAnim.Get(), true);
  } else if (state == PlayerAnimation::StateFishing) {
    SetActive(fishingAnim.Get(), true);
  } else if (state == PlayerAnimation::StateFishingOut) {
    SetActive(fishingOutAnim.Get(), true);
  } else if (state == PlayerAnimation::StateFishingPull) {
    SetActive(fishingPullAnim.Get(), true);
  }
}

void PlayerAttachmentAnimation::Describe(engine::Describer<PlayerAttachmentAnimation>& d) {
  d.Field("attachBorn", &PlayerAttachmentAnimation::attachBorn);
  d.Field("attachJointName", &PlayerAttachmentAnimation::attachJointName);
  d.Field("fishingInPrefab", &PlayerAttachmentAnimation::fishingInPrefab);
  d.Field("fishingPrefab", &PlayerAttachmentAnimation::fishingPrefab);
  d.Field("fishingOutPrefab", &PlayerAttachmentAnimation::fishingOutPrefab);
  d.Field("fishingPullPrefab", &PlayerAttachmentAnimation::fishingPullPrefab);
  d.Operation("DeactiveAll", &PlayerAttachmentAnimation::DeactiveAll);
}

// ---- motions ----

SimpleAnimationChanger* PlayerAnimation::AnimationChanger() {
  if (!animationChanger) animationChanger = GetComponent<SimpleAnimationChanger>();
  return animationChanger.Get();
}

void PlayerAnimation::Initialize() {
  if (initialized) return;
  initialized = true;
  SimpleAnimationChanger* changer = AnimationChanger();
  if (clipData) {
    for (const AnimationClipData::ClipData& entry : clipData->ClipDataList()) {
      // AddState comes first because the speed is set through the label it registers. An entry
      // without a clip still records its fade length, and when two entries share a label the later
      // fade length stands.
      if (changer && entry.clip) {
        changer->AddState(*entry.clip, entry.stateLabel);
        changer->SetSpeed(entry.stateLabel, entry.speed);
      }
      fadeLengthDictionary[entry.stateLabel] = entry.fadeLength;
    }
  }
  if (PlayerAttachmentAnimation* attach = attachAnimation.Get()) attach->Initialize();
}

void PlayerAnimation::SetUp() {
  if (PlayerAttachmentAnimation* attach = attachAnimation.Get()) attach->SetUp();
  if (SimpleAnimationChanger* changer = AnimationChanger()) changer->Play(StateIdle);
}

float PlayerAnimation::FadeLength(const std::string& state) const {
  // A look-up with find leaves the map unchanged for an unknown state, which operator[] would not,
  // and lets the method be const.
  auto it = fadeLengthDictionary.find(state);
  return it == fadeLengthDictionary.end() ? 0.0f : it->second;
}

void PlayerAnimation::CrossFade(const std::string& state) {
  CrossFade(state, FadeLength(state));
}

void PlayerAnimation::CrossFade(const std::string& state, float fadeLength) {
  // Both overloads end here; a caller that gives its own fade length bypasses the recorded one.
  if (SimpleAnimationChanger* changer = AnimationChanger()) changer->CrossFade(state, fadeLength);
  if (PlayerAttachmentAnimation* attach = attachAnimation.Get()) attach->Play(state);
}

engine::rx::Observable<engine::rx::Unit> PlayerAnimation::CrossFadeAsObservable(const std::string& state) {
  CrossFade(state);
  SimpleAnimationChanger* changer = AnimationChanger();
  // With no changer there is nothing to wait for, so the result completes at once instead of
  // leaving a subscriber waiting.
  if (!changer) return engine::rx::Observable<engine::rx::Unit>::Return(engine::rx::Unit{});
  return animationWaiter.WaitAnimation(*changer, state);
}

void PlayerAnimation::Describe(engine::Describer<PlayerAnimation>& d) {
  d.Field("attachAnimation", &PlayerAnimation::attachAnimation);
  d.Field("clipData", &PlayerAnimation::clipData).Required();
  d.Operation("Initialize", &PlayerAnimation::Initialize);
  d.Operation("SetUp", &PlayerAnimation::SetUp);
  // The cast picks the one-argument overload; the bare name would be ambiguous.
  d.Operation("CrossFade", static_cast<void (PlayerAnimation::*)(const std::string&)>(&PlayerAnimation::CrossFade));
}

// ---- faces ----

void PlayerFaceChanger::ChangeFace(const std::string& id) {
  MeshTextureChanger* changer = textureChanger.Get();
  const engine::Sprite* texture = bindData ? bindData->GetTexture(id) : nullptr;
  // Leaving here keeps the present face for an unknown id and also skips the renderer search
  // below.
  if (!changer || !texture) return;
  // The model's face is built with the model, so a changer authored without a
  // renderer takes it on first use.
  if (!changer->meshRenderer) {
    for (engine::MeshRenderer* r : Object().GetComponentsInChildren<engine::MeshRenderer>(true)) {
      if (r->Shape().shape == engine::PrimitiveShape::Face) {
        // The first face-shaped renderer is stored in the changer, so later calls skip the search.
        // If none is found, the next call searches again.
        changer->meshRenderer = r;
        break;
      }
    }
  }
  changer->ChangeTexture(texture);
}

void PlayerFaceChanger::Describe(engine::Describer<PlayerFaceChanger>& d) {
  d.Field("textureChanger", &PlayerFaceChanger::textureChanger).Required();
  d.Field("bindData", &PlayerFaceChanger::bindData).Required();
  d.Operation("ChangeFace", &PlayerFaceChanger::ChangeFace);
}

}  // namespace CorvatApp::Harvest
