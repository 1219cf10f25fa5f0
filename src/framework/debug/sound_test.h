#pragma once
// The sound test: every sound effect and music track by name in two
// scrolling lists, played when chosen.

#include <string>
#include <vector>

#include "engine/content/describe.h"
#include "engine/content/object_tree.h"
#include "engine/scene/component.h"
#include "engine/ui/selectable.h"
#include "framework/menu/menu_common_view.h"

namespace CorvatApp {

class SoundTestList : public engine::Component {
 public:
  std::vector<std::string> seFileNames;
  std::vector<bool> isSELoops;
  std::vector<std::string> bgmFileNames;
  std::vector<bool> isBGMLoops;
  // The sound-effect clips, each by its entry in the sound-effect bundle
  // (the way content names a clip). Nothing here plays them.
  std::vector<std::string> seClip;

  const std::vector<std::string>& SEFileNames() const { return seFileNames; }
  std::vector<bool> IsSELoops() const { return isSELoops; }
  const std::vector<std::string>& BGMFileNames() const { return bgmFileNames; }
  std::vector<bool> IsBGMLoops() const { return isBGMLoops; }
  // The clip names of a sound bundle, in name order.
  static std::vector<std::string> ClipNamesOf(const std::string& bundle);
  // Lists left empty are filled from the "se" and "bgm" bundles.
  void FillFromBundles();

  static void Describe(engine::Describer<SoundTestList>& d);
};

class SoundTestListSearchPath : public engine::Component {
 public:
  std::vector<std::string> SearchSEFolders;
  std::vector<std::string> SearchBGMFolders;
  static void Describe(engine::Describer<SoundTestListSearchPath>& d);
};

class SoundTestView : public MenuCommonView {
 public:
  static constexpr float scrollLerpScale = 0.3f;
  static constexpr float scrollClampRate = 0.01f;

  engine::Ref<SoundTestList> soundTestList;
  const engine::ObjectTemplate* contentItemPrefab = nullptr;
  engine::Ref<engine::SceneObject> seContent;
  engine::Ref<engine::ui::Scrollbar> seScrollbar;
  engine::Ref<engine::SceneObject> bgmContent;
  engine::Ref<engine::ui::Scrollbar> bgmScrollbar;
  engine::Ref<MenuItemBase> seStopButton;
  engine::Ref<MenuItemBase> bgmStopButton;

  void SetContent(const std::vector<std::string>& fileNames, const std::vector<bool>& IsLoops,
                  engine::SceneObject* contentRoot, bool isSE, std::vector<engine::Ref<MenuItemBase>>& items);
  static void PlaySE(const std::string& fileName);
  static void PlayBGM(const std::string& fileName);
  static void StopBGM();
  void BGMStopButtonDown() { StopBGM(); }
  // Stopping sound effects is left without an action.
  void SEStopButtonDown() {}
  void StopSE() {}
  int GetSelectIndex() const;
  void UpdateScrollbar(bool isSE);
  // One frame of smooth scrolling towards the target; false once it is reached.
  static bool ScrollStep(float& value, float target);
  // The scroll target of a list for a selected row; a list of one row stays at the top.
  static float ScrollTarget(int index, std::size_t rows);

  float SEScrollTarget() const { return seScrollbarValue; }
  const std::vector<engine::Ref<MenuItemBase>>& SEItems() const { return seItems; }
  const std::vector<engine::Ref<MenuItemBase>>& BGMItems() const { return bgmItems; }

  static void Describe(engine::Describer<SoundTestView>& d);

 protected:
  void SetUpOnStart() override;

 private:
  void SmoothScroll(engine::ui::Scrollbar* bar, float target, bool& updating);
  float seScrollbarValue = 1;
  bool isSEScrollbarUpdate = false;
  float bgmScrollbarValue = 1;
  bool isBGMScrollbarUpdate = false;
  std::vector<engine::Ref<MenuItemBase>> seItems;
  std::vector<engine::Ref<MenuItemBase>> bgmItems;
};

}  // namespace CorvatApp
