#pragma once
// Runs the tips pass of a stage or of the world map once its scene has been
// uncovered, and tells through IsFinished whether the pass is over: the stage
// waits with its start and the map with its control while it is false.
//
// The pass begins when the checker is first enabled, before any start hook of
// its scene runs, so that whoever reads IsFinished first in that scene never
// reads true before the pass has even begun.

#include "engine/rx/routine.h"
#include "engine/scene/component.h"
#include "framework/menus/tips/tips_item_list_data.h"

namespace CorvatApp {

class TipsView;

class TipsChecker : public engine::Component {
 public:
  using TipsLocation = TipsItemListData::TipsLocation;

  TipsLocation location = TipsLocation::Stage;
  engine::Ref<TipsView> tipsView;

  bool IsFinished() const { return isFinished; }

  void OnEnable() override;
  static void Describe(engine::Describer<TipsChecker>& d);

 private:
  engine::rx::Routine StageCheck();
  engine::rx::Routine MapCheck();
  // Waits for the window it opened, if any, to be gone.
  bool IsWindowGone() const;

  bool isFinished = true;
  bool isChecked = false;
};

}  // namespace CorvatApp
