#include "framework/game_starter.h"

#include <filesystem>

#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/rx/frame.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "framework/asset_bundle_manager.h"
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
  return player && player->GetAnyButtonDown();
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
  if (!Development()) Begin(nullptr);
  rx::EveryUpdate()
      .Where([this](const rx::Unit&) {
        return !gameStarted && SceneSequencer::IsBelongActiveScene(Object()) && PlayerPressedAnyButton();
      })
      .Subscribe(Lifetime(), [this] { Begin(nullptr); });
}

void GameStarter::Begin(const SceneList* sceneList) {
  if (gameStarted) return;
  gameStarted = true;
  StartRoutine(GameStart(sceneList));
}

std::vector<std::string> GameStarter::MenuLabels() const {
  std::vector<std::string> labels{"GameStart"};
  for (const SceneList* list : scenes) {
    labels.push_back(list && !list->ScenePaths().empty() ? SceneSequencer::ToSceneName(list->ScenePaths().front())
                                                         : std::string());
  }
  return labels;
}

void GameStarter::PressMenuEntry(std::size_t index) {
  if (gameStarted || index > scenes.size()) return;
  Begin(index == 0 ? nullptr : scenes[index - 1]);
}

engine::Vec2i GameStarter::DesktopWindowSize(int screenHeight) {
  return {static_cast<int>(static_cast<float>(screenHeight) * Aspect), screenHeight};
}

rx::Routine GameStarter::GameStart(const SceneList* sceneList) {
  if (auto* view = DeviceAccessView::Instance()) view->StartLoadingAnimation();
  SceneLoadTracker tracker;
  tracker.StartLoad(SceneSequencer::CommonSceneName);
  auto op = engine::World::Get().LoadSceneAsync(SceneSequencer::CommonSceneName);
  // By plain pointer: GCC 12 may destroy a co_await operand's captures twice.
  co_await rx::WaitUntil([o = op.get()] { return o->Done(); });
  tracker.StopLoad();
  SceneSequencer::LogFormat("{}", tracker.GetLog());
  if (auto* view = DeviceAccessView::Instance()) view->StopLoadingAnimation();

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
