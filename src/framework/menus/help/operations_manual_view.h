#pragma once
// The operations manual: pictures of the controls, one page per way of
// playing. Its only code is the choice of the items of one platform family,
// which that family's scene set-up asks for.

#include <vector>

#include "framework/menu/menu_common_view.h"

namespace CorvatApp {

class OperationsManualView : public MenuCommonView {
 public:
  std::vector<engine::Ref<MenuItemBase>> switchSelectItems;

  // The screen's items become the family's, with their selector, input gate
  // and sounds.
  void SetupForSwitch();

  static void Describe(engine::Describer<OperationsManualView>& d);

 protected:
  void SetUpOnStart() override;
};

}  // namespace CorvatApp
