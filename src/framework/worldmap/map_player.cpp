/*
 * Loads the avatar's map model from an asset bundle and plays its states while the controller
 * travels between points. Spawn replaces the model and LoadMapPlayer builds it, registers its
 * clips and starts the idle state. Move, look-at and position calls act on the controller's own
 * object, not on the model, so they work without one and a Spawn does not stop a running move.
 * Animation calls are skipped when there is no model or no changer.
 */
#include "framework/worldmap/map_player.h"

#include <cmath>

#include "engine/content/database.h"
#include "engine/content/object_tree.h"
#include "engine/core/log.h"
#include "engine/rx/frame.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "framework/players/character/player_animation.h"

namespace CorvatApp::Harvest {

// The order of the names matters: Spawn uses the player id as the index into this list.
void MapPlayerData::Describe(engine::Describer<MapPlayerData>& d) {
  d.Field("prefabNames", &MapPlayerData::prefabNames);
}

// Looked up on first use and kept, so it works whichever method is called first; null when the
// object has no changer.
SimpleAnimationChanger* MapPlayerAnimation::Changer() {
  if (!animationChanger) animationChanger = GetComponent<SimpleAnimationChanger>();
  return animationChanger.Get();
}

// Has to run before the first CrossFade, since this is where the states get their labels. Entries
// without a clip are left out.
void MapPlayerAnimation::Initialize() {
  SimpleAnimationChanger* changer = Changer();
  if (changer && clipData) {
    for (const AnimationClipData::ClipData& c : clipData->ClipDataList()) {
      if (!c.clip) continue;
      changer->AddState(*c.clip, c.stateLabel);
      // The speed is set by label, so the state must have been added first.
      changer->SetSpeed(c.stateLabel, c.speed);
    }
  }
}

void MapPlayerAnimation::ChangeFace(const std::string& id) {
  if (PlayerFaceChanger* face = faceChanger.Get()) face->ChangeFace(id);
}

void MapPlayerAnimation::CrossFade(const std::string& state, float fadeLength) {
  if (SimpleAnimationChanger* changer = Changer()) changer->CrossFade(state, fadeLength);
}

// Without a changer the result completes at once, so that a caller waiting for the animation is
// not held up.
engine::rx::Observable<engine::rx::Unit> MapPlayerAnimation::CrossFadeAsObservable(const std::string& state,
                                                                                   float fadeLength) {
  CrossFade(state, fadeLength);
  SimpleAnimationChanger* changer = Changer();
  if (!changer) return engine::rx::Observable<engine::rx::Unit>::Return(engine::rx::Unit{});
  return animationWaiter.WaitAnimation(*changer, state);
}

void MapPlayerAnimation::Describe(engine::Describer<MapPlayerAnimation>& d) {
  d.Field("clipData", &MapPlayerAnimation::clipData).Required();
  d.Field("faceChanger", &MapPlayerAnimation::faceChanger).Required();
}

engine::Vec3 MapPlayerController::Position() const {
  return Object().Position();
}

void MapPlayerController::OnStart() {
  // Spawn may have come before the start hook and loaded the bundle already.
  if (!assetBundle) assetBundle = AssetBundleManager::LoadAssetBundleSync(AssetBundleName);
  engine::rx::Timer(0.5f).Subscribe(Lifetime(), [this] { isWarmed = true; });
}

// The same id keeps the present model, and a negative id just removes it. An id beyond the list
// also removes the old model, logs a warning and is still recorded, so asking for it again does
// nothing.
void MapPlayerController::Spawn(int gamePlayerID) {
  if (gamePlayerID >= 0 && gamePlayerID == currentGamePlayerID) return;
  if (engine::SceneObject* old = mapPlayer.Get()) engine::World::Get().Destroy(*old);
  // Cleared before loading, so a load that fails leaves no avatar instead of a reference to the
  // old one.
  mapPlayer = nullptr;
  mapPlayerAnimation = nullptr;
  if (gamePlayerID < 0) {
    currentGamePlayerID = -1;
    return;
  }
  if (!assetBundle) assetBundle = AssetBundleManager::LoadAssetBundleSync(AssetBundleName);
  if (mapPlayerData && gamePlayerID < static_cast<int>(mapPlayerData->prefabNames.size()))
    LoadMapPlayer(mapPlayerData->prefabNames[gamePlayerID]);
  else
    engine::Log::Warning("map: no map model for avatar {}", gamePlayerID);
  currentGamePlayerID = gamePlayerID;
}

void MapPlayerController::LoadMapPlayer(const std::string& fileName) {
  std::optional<std::string> bytes = assetBundle ? assetBundle->Read(fileName) : std::nullopt;
  if (!bytes) {
    engine::Log::Error("map: the bundle '{}' has no map model '{}'", AssetBundleName, fileName);
    return;
  }
  // This is a view into bytes, which must stay alive while the tree is read.
  std::string_view in = *bytes;
  engine::content::Node tree = engine::content::Node::Read(in);
  engine::ObjectTemplate base(fileName, std::move(tree), &engine::ContentDatabase::Current());
  engine::SceneObject* made = &base.Instantiate(&Object());
  mapPlayer = made;
  if (auto* anim = made->GetComponentInChildren<MapPlayerAnimation>(true)) {
    mapPlayerAnimation = anim;
    anim->Initialize();
    // A fade length of 0, as there is no earlier pose to blend from.
    anim->CrossFade(StateIdle, 0);
  }
}

// A time of zero or less places the object at once. Otherwise it runs there at constant speed, and
// isMove stays true until the tween completes.
void MapPlayerController::Move(engine::Vec3 targetPos, float currentMoveTime, bool /*isDash*/) {
  if (!IsEnable()) return;
  // Two tweens on one object would pull it to different targets, so the earlier one ends first.
  moveTween.Kill();
  if (currentMoveTime > 0) {
    isMove = true;
    if (MapPlayerAnimation* anim = mapPlayerAnimation.Get()) anim->CrossFade(StateRun, AnimCrossFadeTime);
    // Must come before the tween, because the direction is taken from where the object stands now.
    SetCharacterLookAt(targetPos);
    moveTween = engine::tween::Move(Object(), targetPos, currentMoveTime)
                    .SetEase(engine::tween::Ease::Linear)
                    .OnComplete([this] {
                      if (MapPlayerAnimation* anim = mapPlayerAnimation.Get())
                        anim->CrossFade(StateIdle, AnimCrossFadeTime);
                      isMove = false;
                    });
  } else {
    Object().SetPosition(targetPos);
    isMove = false;
  }
}

void MapPlayerController::SetCharacterPosition(engine::Vec3 pos) {
  Object().SetPosition(pos);
}

void MapPlayerController::SetCharacterLookAt(engine::Vec3 targetPos) {
  engine::Vec3 d = targetPos - Object().Position();
  // With no sideways distance atan2 would give 0 and turn the avatar to +z, so the present facing
  // is kept. A target straight above counts as such a case, as height is ignored.
  if (std::fabs(d.x) < 1e-6f && std::fabs(d.z) < 1e-6f) return;
  // Yaw only: +90 about y turns +z to +x.
  float yaw = std::atan2(d.x, d.z) * 57.29578f;
  // An offset of (-2, 0, 2) gives a yaw of -45 degrees.
  Object().SetLocalEuler(engine::Vec3(0, yaw, 0));
}

// onEntry follows a timer, not the animation itself, so entryAnimFinishTimes must match the clips.
// A disabled controller returns without calling it.
void MapPlayerController::Entry(std::function<void()> onEntry) {
  if (!IsEnable()) return;
  if (MapPlayerAnimation* anim = mapPlayerAnimation.Get()) {
    anim->CrossFade(StateEntry, AnimCrossFadeTime);
    anim->ChangeFace(PlayerFaceChanger::FaceEntry);
  }
  // With times 2.0 and 1.5, avatar 1 waits 1.5 seconds, while avatar 3, past the end of the list,
  // waits 1.
  float wait = currentGamePlayerID < static_cast<int>(entryAnimFinishTimes.size())
                   ? entryAnimFinishTimes[currentGamePlayerID]
                   : 1.0f;
  engine::rx::Timer(wait).Subscribe(Lifetime(), [onEntry = std::move(onEntry)] {
    if (onEntry) onEntry();
  });
}

void MapPlayerController::Describe(engine::Describer<MapPlayerController>& d) {
  d.Field("mapPlayerData", &MapPlayerController::mapPlayerData).Required();
  d.Field("entryAnimFinishTimes", &MapPlayerController::entryAnimFinishTimes);
}

}  // namespace CorvatApp::Harvest
