/*
 * Builds one row per sound name in two lists and plays the sound when its row is invoked.
 * SetUpOnStart fixes the order: names are filled in, rows are made from them, and the joined item
 * list is ready before the event system and selector are set up. An invoked row also sets a scroll
 * target and raises a flag for its list. A per-frame subscription then moves that list's scrollbar
 * until the target is reached and the flag drops.
 */
#include "framework/debug/sound_test.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/rx/frame.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/asset_bundle_manager.h"
#include "framework/menu/event_invoker.h"
#include "framework/sound/bgm_player.h"
#include "framework/sound/se_player.h"

namespace CorvatApp {

// An entry "a/b.ogg" yields "b"; other extensions are skipped, and the comparison is
// case-sensitive, so ".OGG" does not count. Entries with the same stem in different folders each
// add a name. A bundle that does not open gives an empty list.
std::vector<std::string> SoundTestList::ClipNamesOf(const std::string& bundle) {
  std::vector<std::string> names;
  BundlePtr opened = AssetBundleManager::LoadAssetBundleSync(bundle);
  if (!opened) return names;
  for (const std::string& entry : opened->Entries()) {
    std::filesystem::path p(entry);
    if (p.extension() == ".wav" || p.extension() == ".ogg") names.push_back(p.stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

void SoundTestList::FillFromBundles() {
  // Each list is checked on its own, so authored names stay while the other list is filled. Loop
  // flags are sized only along with names taken from a bundle: false for effects, true for music.
  if (seFileNames.empty()) {
    seFileNames = ClipNamesOf(SEPlayer::AssetBundleName);
    isSELoops.assign(seFileNames.size(), false);
  }
  if (bgmFileNames.empty()) {
    bgmFileNames = ClipNamesOf(BGMPlayer::AssetBundleName);
    isBGMLoops.assign(bgmFileNames.size(), true);
  }
}

void SoundTestList::Describe(engine::Describer<SoundTestList>& d) {
  // The loop flags follow the names and are not authored.
  d.Field("seFileNames", &SoundTestList::seFileNames);
  d.Field("bgmFileNames", &SoundTestList::bgmFileNames);
  d.Field("seClip", &SoundTestList::seClip);
}

void SoundTestListSearchPath::Describe(engine::Describer<SoundTestListSearchPath>& d) {
  d.Field("SearchSEFolders", &SoundTestListSearchPath::SearchSEFolders);
  d.Field("SearchBGMFolders", &SoundTestListSearchPath::SearchBGMFolders);
}

void SoundTestView::PlaySE(const std::string& fileName) {
  SEPlayer::Play(fileName);
}

void SoundTestView::PlayBGM(const std::string& fileName) {
  // Does nothing while there is no BGMPlayer instance; StopBGM behaves the same way.
  if (auto* bgm = BGMPlayer::Instance()) bgm->Play(fileName, 0, 0.5f, 0, true);
}

void SoundTestView::StopBGM() {
  if (auto* bgm = BGMPlayer::Instance()) bgm->Stop(1.0f);
}

void SoundTestView::SetContent(const std::vector<std::string>& fileNames, const std::vector<bool>&,
                               engine::SceneObject* contentRoot, bool isSE,
                               std::vector<engine::Ref<MenuItemBase>>& items) {
  // Sized before the early return, so items matches fileNames in length even when no rows can be
  // made; the references are then empty, and GetSelectIndex skips those.
  items.assign(fileNames.size(), {});
  if (!contentItemPrefab || !contentRoot) return;
  for (std::size_t i = 0; i < fileNames.size(); ++i) {
    engine::SceneObject& row = contentItemPrefab->Instantiate(contentRoot);
    row.SetName(fileNames[i]);
    items[i] = row.GetComponentInChildren<MenuItemBase>(true);
    if (auto* text = row.GetComponentInChildren<engine::ui::Text>(true)) text->text = fileNames[i];
    if (auto* invoker = row.GetComponentInChildren<EventInvoker>(true)) {
      // The name is copied into the handler because fileNames is only a reference to the caller's
      // list, while the handler runs later. The subscription is kept in disposables.
      invoker->events.AsObservable().Subscribe(disposables, [this, name = fileNames[i], isSE] {
        isSE ? PlaySE(name) : PlayBGM(name);
        UpdateScrollbar(isSE);
      });
    }
  }
  // The rows have fixed heights; the list is as tall as they are together.
  if (auto* rt = contentRoot->GetComponent<engine::ui::RectTransform>()) {
    // Adds up every child of the root, including any that were there before, and allows for no
    // spacing: three rows of 60 give 180.
    float height = 0;
    for (std::size_t i = 0; i < contentRoot->ChildCount(); ++i) {
      if (auto* child = contentRoot->Child(i).GetComponent<engine::ui::RectTransform>()) height += child->sizeDelta.y;
    }
    rt->sizeDelta.y = height;
  }
}

// The result is a position within the list that holds the selected row, without saying which list
// that is; the caller has to know. No selection, or a selection outside both lists such as a stop
// button, gives 0.
int SoundTestView::GetSelectIndex() const {
  auto* es = engine::ui::EventSystem::Current();
  engine::SceneObject* selected = es ? es->CurrentSelected() : nullptr;
  if (!selected) return 0;
  for (auto* list : {&seItems, &bgmItems}) {
    for (std::size_t i = 0; i < list->size(); ++i) {
      const MenuItemBase* item = (*list)[i].Get();
      if (item && &item->Object() == selected) return static_cast<int>(i);
    }
  }
  return 0;
}

float SoundTestView::ScrollTarget(int index, std::size_t rows) {
  // Value 1 is the top and 0 the bottom: of 5 rows, index 0 gives 1, index 2 gives 0.5 and index 4
  // gives 0. The check also avoids dividing by zero for a single row.
  if (rows <= 1) return 1.0f;
  return 1.0f - static_cast<float>(index) / static_cast<float>(rows - 1);
}

void SoundTestView::UpdateScrollbar(bool isSE) {
  int index = GetSelectIndex();
  if (isSE) {
    seScrollbarValue = ScrollTarget(index, seItems.size());
    // Without the flag SmoothScroll ignores the new target.
    isSEScrollbarUpdate = true;
  } else {
    bgmScrollbarValue = ScrollTarget(index, bgmItems.size());
    isBGMScrollbarUpdate = true;
  }
}

bool SoundTestView::ScrollStep(float& value, float target) {
  // Each call covers 30% of the remaining distance, whatever the frame time: from 1 towards 0 the
  // value goes 0.7, 0.49, 0.343, and on the 13th call the distance falls below 0.01 and the value
  // snaps to the target.
  value += (target - value) * scrollLerpScale;
  if (std::abs(target - value) < scrollClampRate) {
    value = target;
    return false;
  }
  return true;
}

void SoundTestView::SmoothScroll(engine::ui::Scrollbar* bar, float target, bool& updating) {
  // While the flag is down the bar is left alone and can be moved by other means. The exact
  // comparison works because ScrollStep ends by assigning the target itself.
  if (!updating || !bar || bar->Value() == target) return;
  float value = bar->Value();
  updating = ScrollStep(value, target);
  bar->SetValue(value);
}

void SoundTestView::SetUpOnStart() {
  if (auto* list = soundTestList.Get()) {
    // Has to come first, since SetContent makes rows only for the names present at that moment.
    list->FillFromBundles();
    SetContent(list->SEFileNames(), list->IsSELoops(), seContent.Get(), true, seItems);
    SetContent(list->BGMFileNames(), list->IsBGMLoops(), bgmContent.Get(), false, bgmItems);
  }
  // The order is the two stop buttons, then effects, then music: with 20 effects the first music
  // row is item 22. The rows must already exist, as their references are copied here.
  items.clear();
  items.push_back(seStopButton);
  items.push_back(bgmStopButton);
  items.insert(items.end(), seItems.begin(), seItems.end());
  items.insert(items.end(), bgmItems.begin(), bgmItems.end());
  // Targets start at the bars' present values, so nothing scrolls until a row is invoked.
  if (auto* bar = seScrollbar.Get()) seScrollbarValue = bar->Value();
  if (auto* bar = bgmScrollbar.Get()) bgmScrollbarValue = bar->Value();
  SetupEventSystem();
  SetupSelector();
  engine::rx::EveryUpdate().Subscribe(
      disposables, [this] { SmoothScroll(seScrollbar.Get(), seScrollbarValue, isSEScrollbarUpdate); });
  engine::rx::EveryUpdate().Subscribe(
      disposables, [this] { SmoothScroll(bgmScrollbar.Get(), bgmScrollbarValue, isBGMScrollbarUpdate); });
}

void SoundTestView::Describe(engine::Describer<SoundTestView>& d) {
  // Describes the inherited menu fields first; without this call only the fields below would be
  // described.
  MenuCommonView::Describe(d);
  d.Field("soundTestList", &SoundTestView::soundTestList).Required();
  d.Field("contentItemPrefab", &SoundTestView::contentItemPrefab).Required();
  d.Field("seContent", &SoundTestView::seContent).Required();
  d.Field("seScrollbar", &SoundTestView::seScrollbar);
  d.Field("bgmContent", &SoundTestView::bgmContent).Required();
  d.Field("bgmScrollbar", &SoundTestView::bgmScrollbar);
  d.Field("seStopButton", &SoundTestView::seStopButton);
  d.Field("bgmStopButton", &SoundTestView::bgmStopButton);
  d.Operation("BGMStopButtonDown", &SoundTestView::BGMStopButtonDown);
  d.Operation("SEStopButtonDown", &SoundTestView::SEStopButtonDown);
}

}  // namespace CorvatApp
