/*
 * Binds the user-interface component types to their names and then creates or fetches the shared
 * canvas renderer.
 */
#include "engine/ui/register_ui_types.h"

#include "engine/content/types.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace engine {

// The using directive stays inside the function, so the ui names do not spill into the engine
// namespace.
void RegisterUiTypes() {
  using namespace ui;
  // The string is the name authored data uses, so it has to stay the same even if the class is
  // renamed.
  Types::AddComponent<RectTransform>("RectTransform");
  Types::AddComponent<Canvas>("Canvas");
  Types::AddComponent<CanvasScaler>("CanvasScaler");
  Types::AddComponent<CanvasGroup>("CanvasGroup");
  Types::AddComponent<Image>("Image");
  Types::AddComponent<RawImage>("RawImage");
  Types::AddComponent<Mask>("Mask");
  Types::AddComponent<EventSystem>("EventSystem");
  Types::AddComponent<Selectable>("Selectable");
  Types::AddComponent<Button>("Button");
  Types::AddComponent<Toggle>("Toggle");
  Types::AddComponent<ToggleGroup>("ToggleGroup");
  Types::AddComponent<Slider>("Slider");
  Types::AddComponent<Scrollbar>("Scrollbar");
  Types::AddComponent<ScrollRect>("ScrollRect");
  // Declared in scroll_rect.h, next to ScrollRect.
  Types::AddComponent<VerticalLayoutGroup>("VerticalLayoutGroup");
  Types::AddComponent<Text>("Text");
  Types::AddComponent<TextMesh>("TextMesh");
  // Canvases and world texts draw in every renderer from here on.
  CanvasRenderer::Shared();
}

}  // namespace engine
