/*
 * Splits the map avatar between a controller, which holds the model, its movement tween and its
 * readiness flags, and an animation component, which holds the clip data, the face changer and the
 * cross-fades. The controller refers to both the model and its animation component through Refs,
 * so either may be empty before a model is loaded. Callers can ask IsEnable() whether a player is
 * set and warmed.
 */
#pragma once
// The avatar of the world map: the playable character of game player 0, made
// from its map model in the "playablecharacter" bundle and walked from entry
// point to entry point with the character's clips Idle, Run and Entry.

#include <string>
#include <vector>

#include "engine/content/data_asset.h"
#include "engine/content/describe.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "framework/asset_bundle_manager.h"
#include "framework/presentation/animation_helpers.h"

namespace CorvatApp::Harvest {

// A forward declaration is enough here because the header just holds a Ref to it; code that calls
// the face changer needs the full definition.
class PlayerFaceChanger;

class MapPlayerData : public engine::DataAsset {
 public:
  std::vector<std::string> prefabNames;
  static void Describe(engine::Describer<MapPlayerData>& d);
};

class MapPlayerAnimation : public engine::Component {
 public:
  static constexpr const char* StateIdle = "Idle";
  static constexpr const char* StateRun = "Run";

  // Starts as null and is handed out unchecked by ClipData(), so a reader must be ready for null
  // until it is set.
  const AnimationClipData* clipData = nullptr;
  // The character model's own face changer.
  engine::Ref<PlayerFaceChanger> faceChanger;

  const AnimationClipData* ClipData() const { return clipData; }
  void Initialize();
  void ChangeFace(const std::string& id);
  void CrossFade(const std::string& state, float fadeLength);
  engine::rx::Observable<engine::rx::Unit> CrossFadeAsObservable(const std::string& state, float fadeLength);

  static void Describe(engine::Describer<MapPlayerAnimation>& d);

 private:
  SimpleAnimationChanger* Changer();
  engine::Ref<SimpleAnimationChanger> animationChanger;
  SimpleAnimationWaiter animationWaiter;
};

class MapPlayerController : public engine::Component {
 public:
  static constexpr const char* AssetBundleName = "playablecharacter";
  static constexpr const char* StateIdle = "Idle";
  static constexpr const char* StateRun = "Run";
  static constexpr const char* StateEntry = "Entry";
  static constexpr float AnimCrossFadeTime = 0.2f;

  const MapPlayerData* mapPlayerData = nullptr;
  std::vector<float> entryAnimFinishTimes;

  // Both halves are needed: ID 0 is a real player, so with ID 0 and isWarmed false this is false,
  // and it turns true once isWarmed is set.
  bool IsEnable() const { return currentGamePlayerID >= 0 && isWarmed; }
  engine::SceneObject& Player() const { return Object(); }
  engine::Vec3 Position() const;
  bool IsMove() const { return isMove; }
  // Changes the flag alone; it neither starts nor stops moveTween.
  void SetIsMove(bool on) { isMove = on; }
  bool IsWarmed() const { return isWarmed; }
  void SetIsWarmed(bool on) { isWarmed = on; }
  int CurrentGamePlayerID() const { return currentGamePlayerID; }
  // Unlike Player(), which is this component's own object, this is the separate model and can be
  // null.
  engine::SceneObject* MapPlayer() const { return mapPlayer.Get(); }

  void Spawn(int gamePlayerID);
  void Move(engine::Vec3 targetPos, float currentMoveTime, bool isDash);
  void SetCharacterPosition(engine::Vec3 pos);
  void SetCharacterLookAt(engine::Vec3 targetPos);
  void Entry(std::function<void()> onEntry);
  void LoadMapPlayer(const std::string& fileName);

  void OnStart() override;
  static void Describe(engine::Describer<MapPlayerController>& d);

 private:
  BundlePtr assetBundle;
  engine::Ref<engine::SceneObject> mapPlayer;
  engine::Ref<MapPlayerAnimation> mapPlayerAnimation;
  SimpleAnimationWaiter animationWaiter;
  engine::tween::Tween moveTween;
  // -1 means no player yet; zero cannot serve as the empty value because it is a valid ID.
  int currentGamePlayerID = -1;
  bool isMove = false;
  bool isWarmed = false;
};

}  // namespace CorvatApp::Harvest
