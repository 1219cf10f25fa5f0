#include "framework/menus/option/direct_text_setter.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"
#include "framework/text/localized_setters.h"

namespace CorvatApp {

void DirectTextSetter::SetText(const std::string& text) {
  // A text id set beside it would write over the figure at the next language change.
  if (auto* localized = GetComponent<LocalizedTextSetter>()) localized->SetEnabled(false);
  if (auto* label = GetComponent<engine::ui::Text>()) label->text = text;
}

}  // namespace CorvatApp
