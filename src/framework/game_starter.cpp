/*
 * Boots the game from one of three triggers: at once in a release build, or by a player button or
 * a menu entry in a development build. All of them go through Begin, which lets only the first one
 * start the GameStart routine. That routine loads the common scene, waits for it, and then hands
 * over to the SceneSequencer found there, with either the chosen scene list or the title.
 */
#include "framework/game_starter.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/render/screen.h"
#include "engine/rx/frame.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "framework/asset_bundle_manager.h"
#include "framework/debug/debug_overlay.h"
#include "framework/debug/imgui_window_owner.h"
#include "framework/device_access_view.h"
#include "framework/platform/platform.h"
#include "framework/scene_sequencer.h"

namespace CorvatApp {
namespace rx = engine::rx;

namespace {
bool Development() {
  return engine::Engine::Get().IsDevelopment();
}

bool PlayerPressedAnyButton() {
  auto& input = engine::input::InputSystem::Current();
  auto* player = input.Mapping().GetPlayer(GameStarter::PlayerName);
  // Keys that serve the development helpers don't count as a player's press, so using them doesn't
  // start the game.
  return player && player->GetAnyButtonDown() && !DebugInputHelper::DevelopmentKeyDown();
}
}  // namespace

void GameStarter::OnCreate() {
  if (Development() && Platform::Current().Id() == RuntimePlatform::Android) {
    std::string path = ObbFileHelper::GetFullPath();
    bool exists = std::filesystem::exists(path);
    engine::Log::Info("[CheckObbFile] IsExsists: {}, Path: {}", exists, path);
  }
  engine::Log::SetOutputEnabled(Development());
}

void GameStarter::OnStart() {
  // In a release build gameStarted is already true when the subscription below is made, so its
  // filter rejects every frame.
  if (!Development()) Begin(nullptr);
  switch (Platform::Current().Id()) {
    case RuntimePlatform::WindowsPlayer:
    case RuntimePlatform::OSXPlayer:
    case RuntimePlatform::LinuxPlayer: {
      engine::Vec2i size = DesktopWindowSize(engine::Screen::Height());
      engine::Screen::SetResolution(size.x, size.y, engine::Screen::Settings().fullScreen);
      break;
    }
    default: break;
  }
  rx::EveryUpdate()
      .Where([this](const rx::Unit&) {
        // The cheap flag is tested first, so input is no longer polled once the game has started.
        return !gameStarted && SceneSequencer::IsBelongActiveScene(Object()) && PlayerPressedAnyButton();
      })
      .Subscribe(Lifetime(), [this] { Begin(nullptr); });
}

void GameStarter::Begin(const SceneList* sceneList) {
  if (gameStarted) return;
  // Set before the routine runs, so a button press and a menu click in the same frame can't start
  // two loads.
  gameStarted = true;
  StartRoutine(GameStart(sceneList));
}

std::vector<std::string> GameStarter::MenuLabels() const {
  std::vector<std::string> labels{"GameStart"};
  for (const SceneList* list : scenes) {
    // A null or empty list still gets a label, a blank one, so that label i keeps matching entry i
    // in PressMenuEntry.
    labels.push_back(list && !list->ScenePaths().empty() ? SceneSequencer::ToSceneName(list->ScenePaths().front())
                                                         : std::string());
  }
  return labels;
}

void GameStarter::PressMenuEntry(std::size_t index) {
  // An index equal to scenes.size() is valid, because entry 0 is the title and list n sits at
  // entry n + 1.
  if (gameStarted || index > scenes.size()) return;
  Begin(index == 0 ? nullptr : scenes[index - 1]);
}

std::vector<engine::debuggui::GuiRect> GameStarter::MenuLayout(std::size_t count) {
  constexpr float areaX = 150, areaY = 150, areaWidth = 1300, areaHeight = 600;
  constexpr float maxWidth = 480, height = 80, minGap = 16, columnGap = 20;
  std::vector<engine::debuggui::GuiRect> rects;
  if (count == 0) return rects;
  // The last entry needs no gap below it, so one minGap is added to the area: (600 + 16) / (80 +
  // 16) = 6.4, cut to 6 entries.
  const auto perColumn = static_cast<std::size_t>((areaHeight + minGap) / (height + minGap));
  // Rounds up: 6 entries fill one column, 7 need two. Two columns keep the full width of 480,
  // while three shrink to (1300 - 40) / 3 = 420.
  const std::size_t columns = (count + perColumn - 1) / perColumn;
  const float width =
      std::min(maxWidth, (areaWidth - columnGap * static_cast<float>(columns - 1)) / static_cast<float>(columns));
  for (std::size_t c = 0; c < columns; ++c) {
    const std::size_t first = c * perColumn;
    // Only the last column can be short. With 7 entries the first column has 6 rows with gaps of
    // (600 - 480) / 5 = 24, and the second has one row and no gap.
    const std::size_t rows = std::min(perColumn, count - first);
    // The flexible spaces between the entries share what the area has left.
    const float gap = rows > 1 ? (areaHeight - height * static_cast<float>(rows)) / static_cast<float>(rows - 1) : 0;
    for (std::size_t r = 0; r < rows; ++r) {
      rects.push_back({areaX + static_cast<float>(c) * (width + columnGap),
                       areaY + static_cast<float>(r) * (height + gap), width, height});
    }
  }
  return rects;
}

void GameStarter::OnGUI() {
  if (!Development() || gameStarted) return;
  screenSize = {static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
  screenScale = IMGUIWindowOwner::ScaleFor(screenSize, guiScreenSize);
  engine::debuggui::SetScale(screenScale);
  IMGUIWindowOwner::EnableCustomGUISkin();
  std::vector<std::string> labels = MenuLabels();
  std::vector<engine::debuggui::GuiRect> rects = MenuLayout(labels.size());
  for (std::size_t i = 0; i < labels.size(); ++i) {
    // Two lists may share a first scene; the id keeps their buttons apart.
    std::string label = labels[i] + "##entry" + std::to_string(i);
    if (engine::debuggui::Button(rects[i], label.c_str())) {
      PressMenuEntry(i);
      // One press per pass is enough; the break leaves only the loop, so the scale is still reset
      // below.
      break;
    }
  }
  engine::debuggui::ResetScale();
}

engine::Vec2i GameStarter::DesktopWindowSize(int screenHeight) {
  // A height of 768 gives 1365.33, cut to a width of 1365.
  return {static_cast<int>(static_cast<float>(screenHeight) * Aspect), screenHeight};
}

rx::Routine GameStarter::GameStart(const SceneList* sceneList) {
  // The engine shows no splash screen of its own, so there is none to wait
  // out before the common scene loads; one added later must end before this.
  if (auto* view = DeviceAccessView::Instance()) view->StartLoadingAnimation();
  SceneLoadTracker tracker;
  tracker.StartLoad(SceneSequencer::CommonSceneName);
  // op stays in the routine's frame across the wait, which keeps the raw pointer in the lambda
  // valid.
  auto op = engine::World::Get().LoadSceneAsync(SceneSequencer::CommonSceneName);
  // By plain pointer: GCC 12 may destroy a co_await operand's captures twice.
  co_await rx::WaitUntil([o = op.get()] { return o->Done(); });
  tracker.StopLoad();
  SceneSequencer::LogFormat("{}", tracker.GetLog());
  if (auto* view = DeviceAccessView::Instance()) view->StopLoadingAnimation();

  // Looked up only after the load has finished, since the sequencer comes with the common scene.
  auto* sequencer = SceneSequencer::Instance();
  if (op->Failed() || !sequencer) {
    // Without the managers nothing could ever leave the boot screen.
    SceneSequencer::LogErrorFormat("'{}' has no scene sequencer; the game cannot start",
                                   SceneSequencer::CommonSceneName);
    co_return;
  }
  if (sceneList) {
    sequencer->StartChangeScene(sceneList, true);
  } else {
    sequencer->StartTitle();
  }
}

void GameStarter::Describe(engine::Describer<GameStarter>& d) {
  d.Field("guiScreenSize", &GameStarter::guiScreenSize);
  d.Field("scenes", &GameStarter::scenes);
}

}  // namespace CorvatApp
