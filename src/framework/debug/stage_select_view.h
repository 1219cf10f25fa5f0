#pragma once
// The debug stage list: every stage of the game as a row, started directly
// without the world map. It remembers the last row chosen for the next visit
// and marks the run as started from the list.

#include <string>

#include "engine/content/describe.h"
#include "engine/content/object_tree.h"
#include "engine/rx/subject.h"
#include "engine/scene/component.h"
#include "engine/ui/selectable.h"
#include "framework/menu/menu_input_names.h"

namespace CorvatApp {
namespace Harvest {
class StageData;
class StageDataList;
}  // namespace Harvest

class StageSelectView : public engine::Component, public MenuInputNames {
 public:
  // Rows moved by the page keys.
  static constexpr int PageRows = 10;

  const Harvest::StageDataList* stageDataList = nullptr;
  engine::Ref<engine::SceneObject> contentsParent;
  const engine::ObjectTemplate* contentsPrefab = nullptr;
  engine::Ref<engine::ui::Scrollbar> scrollbar;

  // "name\n(Kind)", the asset's name standing in for a stage without one.
  static std::string RowText(const Harvest::StageData& stage);
  // The scrollbar value for a selected row: 1 at the top, 0 at the last; a
  // list of one row stays at the top.
  static float ScrollValue(int select, int count);

  void CreateList();
  void CreateButton(const Harvest::StageData& stageData, int stageIndex);
  void SetupCursor();
  void CreateScrollControl();
  void UpdateScrollbar();
  void ReplaceSelectButtonColor(int currentIdx);
  void StartStage(int stageIndex);
  int Select() const { return rpSelect.Value(); }
  void SetSelect(int select) { rpSelect.SetValue(select); }
  int StageCount() const;

  void OnStart() override;
  static void Describe(engine::Describer<StageSelectView>& d);

 private:
  bool IsActive() const;
  engine::rx::ReactiveProperty<int> rpSelect{0};
  int watchedSelect = -1;
};

}  // namespace CorvatApp
