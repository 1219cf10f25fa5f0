// The small components menu scenes share, on a bare engine.

#include <gtest/gtest.h>

#include "engine/ui/selectable.h"
#include "framework/menus/title/menu_scene_components.h"
#include "support/engine_fixture.h"

namespace {

using namespace CorvatApp;
using engine::SceneObject;

class MenuSceneComponentsTest : public testing_support::EngineTest {};

TEST_F(MenuSceneComponentsTest, TheSwitcherShowsOnePanelAndAnIndexOutsideHidesThemAll) {
  SceneObject& o = SceneObject::Create("Panels");
  // Built inactive, so the component does not start before its panels and firstSelected are in
  // place; SetActive(true) below lets it run.
  o.SetActive(false);
  auto& switcher = o.AddComponent<ToggleGroupSwitcher>();
  std::vector<engine::ui::CanvasGroup*> groups;
  for (const char* name : {"A", "B", "C"}) {
    groups.push_back(&SceneObject::Create(name, &o).AddComponent<engine::ui::CanvasGroup>());
    switcher.canvasGroups.push_back(groups.back());
  }
  switcher.firstSelected = 1;
  o.SetActive(true);
  Frames(1);
  auto alphas = [&] {
    std::string s;
    // One character for each panel, in the order A, B, C. An alpha that is neither 1 nor 0 gives a
    // question mark, so a half-faded panel fails the comparison.
    for (auto* g : groups)
      s += g->alpha == 1 ? '1' : g->alpha == 0 ? '0' : '?';
    return s;
  };
  EXPECT_EQ(alphas(), "010") << "the first panel shown at start";
  struct Case {
    int idx;
    const char* shown;
  };
  // Index 3 is one past the last panel and follows 0, so panel A has to go dark; -1 then starts
  // with nothing shown.
  for (Case c : {Case{2, "001"}, Case{0, "100"}, Case{3, "000"}, Case{-1, "000"}}) {
    switcher.Switch(c.idx);
    EXPECT_EQ(alphas(), c.shown) << c.idx;
  }
}

TEST_F(MenuSceneComponentsTest, EachClickFlipsEveryTargetsActiveState) {
  SceneObject& on = SceneObject::Create("On");
  SceneObject& off = SceneObject::Create("Off");
  // The targets start in opposite states, so a press that gave both the same state would fail.
  off.SetActive(false);
  SceneObject& o = SceneObject::Create("Button");
  o.SetActive(false);
  auto& button = o.AddComponent<engine::ui::Button>();
  o.AddComponent<ActiveChangeButton>().targets = {&on, &off};
  o.SetActive(true);
  Frames(1);
  button.Press();
  EXPECT_FALSE(on.ActiveSelf());
  EXPECT_TRUE(off.ActiveSelf());
  button.Press();
  EXPECT_TRUE(on.ActiveSelf());
  EXPECT_FALSE(off.ActiveSelf());
}

}  // namespace
