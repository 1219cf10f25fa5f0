/*
 * Shows one character under playersParent at a time and plays the animation state that clipIndex
 * picks from that character's clip list. OnStart collects the characters first, since both indexes
 * have meaning only against that list, and then turns key presses into index steps on each update.
 * A step wraps its index and replays the state. MotionTestHelper works apart from this:
 * AnalysisModel records the animators below it, and its OnStart plays the clip of each record that
 * has one.
 */
#include "framework/debug/motion_test.h"

#include <fmt/format.h>

#include "engine/anim/animation.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/rx/frame.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "framework/debug/debug_time_scale_controller.h"
#include "framework/players/character/player_animation.h"
#include "framework/presentation/animation_helpers.h"

namespace CorvatApp {
namespace {
// The remainder in C++ keeps the sign of the dividend, so count is added before the second
// remainder: with 4 items, -1 becomes 3 and 4 becomes 0. An empty list gives 0 and avoids a
// division by zero.
int Wrap(int value, int count) {
  return count <= 0 ? 0 : ((value % count) + count) % count;
}
// Walks depth first, placing a parent's animator before those of its descendants. The starting
// object itself is not examined.
void CollectAnimators(engine::SceneObject& o, std::vector<engine::anim::Animator*>& out) {
  for (std::size_t i = 0; i < o.ChildCount(); ++i) {
    engine::SceneObject& child = o.Child(i);
    if (auto* a = child.GetComponent<engine::anim::Animator>()) out.push_back(a);
    CollectAnimators(child, out);
  }
}
}  // namespace

void MotionTestView::SetUpPlayerAnimations() {
  playerAnimationList.clear();
  auto* parent = playersParent.Get();
  if (!parent) return;
  for (std::size_t i = 0; i < parent->ChildCount(); ++i) {
    // Children without a PlayerAnimation are skipped, so playerIndex counts list places, not child
    // positions: if the second of three children has none, the third is index 1.
    if (auto* anim = parent->Child(i).GetComponentInChildren<Harvest::PlayerAnimation>(true)) {
      anim->Initialize();
      playerAnimationList.emplace_back(anim);
    }
  }
}

void MotionTestView::UpdatePlayerView() {
  for (std::size_t i = 0; i < playerAnimationList.size(); ++i) {
    // Switches the object that carries the PlayerAnimation, which may lie deeper than the direct
    // child of playersParent.
    if (auto* anim = playerAnimationList[i].Get()) anim->Object().SetActive(static_cast<int>(i) == playerIndex);
  }
}

Harvest::PlayerAnimation* MotionTestView::CurrentPlayer() const {
  // Also covers the empty list, where playerIndex is 0 and so is the size.
  if (playerIndex < 0 || static_cast<std::size_t>(playerIndex) >= playerAnimationList.size()) return nullptr;
  return playerAnimationList[static_cast<std::size_t>(playerIndex)].Get();
}

const AnimationClipData* MotionTestView::GetPlayerAnimationClipData() const {
  const Harvest::PlayerAnimation* anim = CurrentPlayer();
  return anim ? anim->ClipData() : nullptr;
}

int MotionTestView::GetClipCount() const {
  const AnimationClipData* data = GetPlayerAnimationClipData();
  return data ? static_cast<int>(data->ClipDataList().size()) : 0;
}

void MotionTestView::UpdateAnimation() {
  const AnimationClipData* data = GetPlayerAnimationClipData();
  int count = GetClipCount();
  // Past this check the current player is known to exist, because the clip data was obtained
  // through it; the lines below rely on that when they index the list and use anim without a test.
  if (!data || count == 0) return;
  // Characters may have fewer clips than the one shown before.
  clipIndex = Wrap(clipIndex, count);
  const std::string& state = data->ClipDataList()[static_cast<std::size_t>(clipIndex)].stateLabel;
  auto* anim = playerAnimationList[static_cast<std::size_t>(playerIndex)].Get();
  // The state's time goes back to 0 before the cross-fade, so that asking for the same state
  // again, as the R key does, starts it over.
  if (auto* changer = anim->AnimationChanger()) changer->SetTime(state, 0);
  anim->CrossFade(state);
  if (auto* t = playerAnimationText.Get()) {
    auto* parent = playersParent.Get();
    // The name is left blank while playersParent is inactive in the hierarchy.
    t->text = fmt::format("Animation: {}", parent && parent->ActiveInHierarchy() ? state : std::string());
  }
}

void MotionTestView::NextPlayer(int step) {
  // The index must change before the two calls below, which both read it. clipIndex is carried
  // over to the new character and wrapped there: clip 7 becomes 2 on a character with 5 clips.
  playerIndex = Wrap(playerIndex + step, static_cast<int>(playerAnimationList.size()));
  UpdatePlayerView();
  UpdateAnimation();
}

void MotionTestView::NextClip(int step) {
  // A character without clips gives a count of 0, so the index becomes 0 and UpdateAnimation
  // returns early.
  clipIndex = Wrap(clipIndex + step, GetClipCount());
  UpdateAnimation();
}

void MotionTestView::OnStart() {
  if (!timeScaler) timeScaler = engine::World::Get().FindObjectOfType<DebugTimeScaleController>();
  SetUpPlayerAnimations();
  playerIndex = 0;
  clipIndex = 0;
  UpdatePlayerView();
  UpdateAnimation();
  engine::rx::EveryUpdate().Subscribe(Lifetime(), [this] {
    auto& keys = engine::input::InputSystem::Current().GetKeyboard();
    if (keys.GetKeyDown("Right")) NextPlayer(+1);
    if (keys.GetKeyDown("Left")) NextPlayer(-1);
    // Up moves towards the start of the clip list and wraps: from clip 0 of 6 it goes to 5.
    if (keys.GetKeyDown("Up")) NextClip(-1);
    if (keys.GetKeyDown("Down")) NextClip(+1);
    if (keys.GetKeyDown("R")) UpdateAnimation();
    float turn = 0;
    // rotateSpeed is in turns per second: 0.5 gives 180 degrees per second, or 3 degrees in a
    // frame of 1/60 s. Holding both keys cancels out.
    if (keys.GetKey("Left Ctrl")) turn -= rotateSpeed * 360 * engine::Time::Delta();
    if (keys.GetKey("Right Ctrl")) turn += rotateSpeed * 360 * engine::Time::Delta();
    if (auto* parent = playersParent.Get(); parent && turn != 0) {
      parent->SetLocalRotation(parent->LocalRotation() * engine::EulerToQuat({0, turn, 0}));
    }
  });
  if (auto* stepper = timeScaler.Get()) {
    // The text is rewritten only when the scale differs from the last one received; 1.5 shows as
    // "1.50".
    stepper->CurrentTimeScale().DistinctUntilChanged().Subscribe(Lifetime(), [this](float scale) {
      if (auto* t = timeScaleText.Get()) t->text = fmt::format("TimeScale: {:.2f}", scale);
    });
  }
}

void MotionTestView::Describe(engine::Describer<MotionTestView>& d) {
  d.Field("timeScaler", &MotionTestView::timeScaler);
  d.Field("timeScaleText", &MotionTestView::timeScaleText);
  d.Field("playerAnimationText", &MotionTestView::playerAnimationText);
  d.Field("playersParent", &MotionTestView::playersParent).Required();
  d.Field("rotateSpeed", &MotionTestView::rotateSpeed);
}

void MotionTestHelper::AnimatorData::Describe(engine::Describer<AnimatorData>& d) {
  d.Field("animator", &AnimatorData::animator);
  d.Field("clip", &AnimatorData::clip);
}

// Rebuilds the list from nothing, so clips chosen in earlier records are dropped and have to be
// set again.
void MotionTestHelper::AnalysisModel() {
  animatorDataList.clear();
  std::vector<engine::anim::Animator*> found;
  CollectAnimators(Object(), found);
  for (auto* a : found)
    animatorDataList.push_back({engine::Ref<engine::anim::Animator>(a), nullptr});
}

void MotionTestHelper::OnStart() {
  for (auto& record : animatorDataList) {
    auto* animator = record.animator.Get();
    // Records fresh from AnalysisModel have no clip and are passed over here until one is set.
    if (!animator || !record.clip) continue;
    auto& player = animator->Object().AddComponent<engine::anim::Animation>();
    // The name given to the state must match the one passed to Play below.
    player.AddState(*record.clip, "Default");
    player.Play("Default");
  }
}

void MotionTestHelper::Describe(engine::Describer<MotionTestHelper>& d) {
  d.Field("animatorDataList", &MotionTestHelper::animatorDataList);
  d.Operation("AnalysisModel", &MotionTestHelper::AnalysisModel);
}

}  // namespace CorvatApp
