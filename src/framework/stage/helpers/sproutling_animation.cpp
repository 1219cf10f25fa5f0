/*
 * Registers a model's clips as labelled states in an animation changer, then starts playback by
 * label. The labels become states in Initialize, so it has to come before playback;
 * SproutlingAnimationOneself calls it from OnStart and replays its start state on later enables.
 * Playback without a changer does nothing, whereas GetClipData throws when it finds no entry.
 */
#include "framework/stage/helpers/sproutling_animation.h"

#include <stdexcept>

#include "engine/render/mesh_renderer.h"

namespace CorvatApp::Harvest {

void SproutlingAnimation::Initialize() {
  if (isInitialized) return;
  if (SimpleAnimationChanger* changer = animationChanger.Get(); changer && clipData) {
    for (const AnimationClipData::ClipData& entry : clipData->ClipDataList()) {
      // An entry without a clip gets no state, though GetClipData still returns it.
      if (!entry.clip) continue;
      changer->AddState(*entry.clip, entry.stateLabel);
      changer->SetSpeed(entry.stateLabel, entry.speed);
    }
  }
  if (MeshTextureChanger* face = faceChanger.Get(); face && !face->meshRenderer) {
    for (engine::MeshRenderer* r : Object().GetComponentsInChildren<engine::MeshRenderer>(true)) {
      if (r->Shape().shape == engine::PrimitiveShape::Face) {
        face->meshRenderer = r;
        break;
      }
    }
  }
  // Set even when the changer or clipData was missing above, so both must be assigned before the
  // first call; a later call registers nothing.
  isInitialized = true;
}

void SproutlingAnimation::Play(const std::string& state, float time) {
  SimpleAnimationChanger* changer = animationChanger.Get();
  if (!changer) return;
  changer->SetTime(state, time);
  changer->Play(state);
}

engine::rx::Observable<engine::rx::Unit> SproutlingAnimation::PlayAsObservable(const std::string& state, float time) {
  Play(state, time);
  SimpleAnimationChanger* changer = animationChanger.Get();
  // With nothing to play, the stream yields one unit and completes at once, so a caller waiting on
  // it carries on.
  if (!changer) return engine::rx::Observable<engine::rx::Unit>::Return(engine::rx::Unit{});
  return animationWaiter.WaitAnimation(*changer, state);
}

void SproutlingAnimation::CrossFade(const std::string& state, float fadeLength) {
  if (SimpleAnimationChanger* changer = animationChanger.Get()) changer->CrossFade(state, fadeLength);
}

// Searches clipData itself rather than the changer, so it also works before Initialize. The
// reference points into that list and must not outlive it.
const AnimationClipData::ClipData& SproutlingAnimation::GetClipData(const std::string& label) const {
  if (clipData) {
    for (const AnimationClipData::ClipData& entry : clipData->ClipDataList()) {
      if (entry.stateLabel == label) return entry;
    }
  }
  throw std::invalid_argument("SproutlingAnimation: no clip for the state '" + label + "' on " + Object().Path());
}

engine::rx::Observable<std::string> SproutlingAnimationWithEvent::OnEventRecieved() const {
  if (const SimpleEventReceiver* receiver = eventReciever.Get()) return receiver->OnEventRecieved();
  // This stream neither emits nor completes, so nothing chained to its end will run.
  return engine::rx::Observable<std::string>::Never();
}

void SproutlingAnimationOneself::Describe(engine::Describer<SproutlingAnimationOneself>& d) {
  d.Field("sproutlingAnimation", &SproutlingAnimationOneself::sproutlingAnimation).Required();
  d.Field("startState", &SproutlingAnimationOneself::startState);
  d.Field("startTime", &SproutlingAnimationOneself::startTime);
}

void SproutlingAnimationOneself::OnStart() {
  if (SproutlingAnimation* creature = sproutlingAnimation.Get()) creature->Initialize();
  PlayStart();
}

void SproutlingAnimationOneself::OnEnable() {
  // The first showing is left to OnStart, which registers the clips first.
  const SproutlingAnimation* creature = sproutlingAnimation.Get();
  if (creature && creature->IsInitialized()) PlayStart();
}

void SproutlingAnimationOneself::PlayStart() {
  SproutlingAnimation* creature = sproutlingAnimation.Get();
  // An empty startState leaves the creature as it is.
  if (creature && !startState.empty()) creature->Play(startState, startTime);
}

}  // namespace CorvatApp::Harvest
