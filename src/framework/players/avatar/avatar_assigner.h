#pragma once
// Avatars around joining and leaving. AvatarAssigner (a manager for the whole
// run) confirms a joining player's avatar and clicks on a leave, in the menus
// only: joins on the world map and in a stage, where connections are being
// counted, do neither. AvatarOverlapCheck (in a scene) moves a player whose
// avatar an earlier player already has to the first free one.

#include "engine/content/describe.h"
#include "engine/rx/disposable.h"
#include "framework/singleton_component.h"

namespace CorvatApp::Harvest {

class AvatarAssigner : public SingletonComponent<AvatarAssigner> {
 public:
  void OnStart() override;
  void OnDestroy() override { disposables.Clear(); }
  static void Describe(engine::Describer<AvatarAssigner>&) {}

 private:
  engine::rx::Disposables disposables{this};
};

class AvatarOverlapCheck : public engine::Component {
 public:
  // False when one of game players 0 to idx - 1 (and below the assigned count)
  // has `avatar` saved.
  bool CheckDifferent(int idx, int avatar) const;
  // Each assigned player in order who repeats an earlier one's avatar gets the
  // first avatar that no confirmed assigned player holds.
  void CheckDifferentAvatar();

  void OnStart() override;
  void OnDestroy() override { disposables.Clear(); }
  static void Describe(engine::Describer<AvatarOverlapCheck>& d);

 private:
  engine::rx::Disposables disposables{this};
};

}  // namespace CorvatApp::Harvest
