/*
 * Replaces the game's scenes behind a screen fade, and adds or removes single scenes without one.
 * The work runs in routines that wait frame by frame, and isLoading keeps requests from starting
 * during a change or an addition. currentSceneNames carries state from one operation to the next:
 * it lists what the next change must unload. Scenes on the don't-destroy list are passed over by
 * both the unloading and the loading of a change. The small loader components at the end only
 * forward to the sequencer.
 */
#include "framework/scene_sequencer.h"

#include <algorithm>

#include "engine/audio/audio_listener.h"
#include "engine/core/log.h"
#include "engine/core/memory.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "framework/device_access_view.h"
#include "framework/sound/bgm_player.h"
#include "framework/sound/se_player.h"
#include "framework/transition/transition_screen_fade_param.h"
#include "framework/transition_screen.h"

namespace CorvatApp {
namespace rx = engine::rx;

namespace {

// Waits as the sequence does: the condition is tested at once, then at the end
// of each frame. Conditions capture the operation by plain pointer while the
// routine's local keeps it: GCC 12 may destroy a co_await operand's captures
// twice, which would free a captured shared_ptr early.
template <class P>
rx::Routine WaitAtFrameEnds(P ready) {
  while (!ready())
    co_await rx::EndOfFrame();
}

// A missing transition screen counts as finished; otherwise the sequence would wait for ever
// without one.
bool TransitionFinished() {
  auto* t = TransitionScreen::Instance();
  return !t || t->finished();
}

void EraseAll(std::string& s, std::string_view what) {
  // Each search starts again from the front, so a match formed by joining the text around an
  // erased piece goes too. The text to erase must not be empty, as an empty one is always found.
  for (auto at = s.find(what); at != std::string::npos; at = s.find(what))
    s.erase(at, what.size());
}

}  // namespace

// The three subjects are function-local statics, built on first use. Subscribers can therefore
// attach before a sequencer exists, and stay attached after one is gone.
rx::Subject<>& SceneSequencer::OnBeforeLoadScene() {
  static rx::Subject<> subject;
  return subject;
}
rx::Subject<std::string>& SceneSequencer::OnAfterLoadScene() {
  static rx::Subject<std::string> subject;
  return subject;
}
rx::Subject<>& SceneSequencer::OnFadeInFinished() {
  static rx::Subject<> subject;
  return subject;
}

bool SceneSequencer::IsDevelopmentBuild() {
  return engine::Engine::Exists() && engine::Engine::Get().IsDevelopment();
}

std::string& SceneSequencer::LogStack() {
  static std::string stack;
  return stack;
}

void SceneSequencer::OutputLog() {
  std::string& stack = LogStack();
  if (stack.empty()) return;
  // The text is passed as an argument, so braces in a scene name are not read as a format.
  engine::Log::Info("{}", stack);
  stack.clear();
}

void SceneSequencer::WriteError(const std::string& text) {
  engine::Log::Error("{}", text);
}

// Removes the root folder and the extension wherever they occur: "Assets/Stage/Town" plus the
// extension becomes "Stage/Town".
std::string SceneSequencer::ToSceneFullName(std::string_view path) {
  std::string s(path);
  EraseAll(s, "Assets/");
  EraseAll(s, SceneFileExtension);
  return s;
}

// Keeps what follows the last slash, so "Stage/Town" gives "Town". A bare name comes back whole,
// which lets callers pass a name or a path.
std::string SceneSequencer::ToSceneName(std::string_view path) {
  std::string s = ToSceneFullName(path);
  auto slash = s.rfind('/');
  return slash == std::string::npos ? s : s.substr(slash + 1);
}

// Scenes are compared by name, so two loaded scenes of the same name count as one. With no active
// scene, or an object in no scene, the answer is false.
bool SceneSequencer::IsBelongActiveScene(const engine::SceneObject& object) {
  engine::Scene* active = engine::World::Get().ActiveScene();
  engine::Scene* own = object.GetScene();
  return active && own && own->Name() == active->Name();
}

// Switches off the listeners on cameras outside the active scene, including cameras that belong to
// no scene. It switches none on.
void SceneSequencer::ResolveMultipleAudioListener() {
  for (engine::Camera* camera : engine::Camera::AllCameras()) {
    engine::SceneObject& object = camera->Object();
    if (IsBelongActiveScene(object)) continue;
    if (auto* listener = object.GetComponent<engine::AudioListener>()) listener->SetEnabled(false);
  }
}

bool SceneSequencer::IsDontDestroyScene(std::string_view name) const {
  return std::find(dontDestroySceneList.begin(), dontDestroySceneList.end(), name) != dontDestroySceneList.end();
}

void SceneSequencer::AddDontDestroyScene(const std::string& name) {
  // Names are kept unique, so erasing one entry is enough to remove a name.
  if (!IsDontDestroyScene(name)) dontDestroySceneList.push_back(name);
}

void SceneSequencer::RemoveDontDestroyScene(const std::string& name) {
  auto it = std::find(dontDestroySceneList.begin(), dontDestroySceneList.end(), name);
  if (it != dontDestroySceneList.end()) dontDestroySceneList.erase(it);
}

rx::Observable<std::string> SceneSequencer::OnSceneUnloaded() {
  return engine::World::Get().SceneUnloaded();
}

void SceneSequencer::OnCreate() {
  SingletonComponent::OnCreate();
  if (!IsRegistered()) return;
  dontDestroySceneList = {CommonSceneName};
}

// StartChangeScene and AddScene set the field directly and leave the announcement to their
// routines, so observers hear true once per operation.
void SceneSequencer::SetIsLoading(bool value) {
  isLoading = value;
  onLoadAction.OnNext(value);
}

void SceneSequencer::StartChangeScene(const SceneList* sceneList, bool isLoadingAnimation) {
  if (isLoading) return;
  if (!sceneList) {
    // Refused before anything is covered or unloaded: the present screen stays.
    LogErrorFormat("SceneList is Null");
    return;
  }
  targetSceneList = sceneList;
  // Marked at once, so that a second request in the same frame is dropped.
  isLoading = true;
  StartRoutine(ChangeScene(isLoadingAnimation));
}

void SceneSequencer::AddScene(const std::string& scenePath) {
  auto* self = Instance();
  // Also refused while a fade is running. The request is dropped without a message, not queued.
  if (!self || !TransitionFinished() || self->isLoading) return;
  self->isLoading = true;
  self->StartRoutine(self->LoadOverlay(ToSceneName(scenePath)));
}

void SceneSequencer::RemoveScene(const std::string& scenePath) {
  auto* self = Instance();
  if (!self) return;
  if (self->isLoading) {
    LogErrorFormat("SceneSequencer::StartChangeScene Now loading");
    return;
  }
  self->StartRoutine(self->RemoveOverlay(scenePath));
}

rx::Routine SceneSequencer::ChangeScene(bool isLoadingAnimation) {
  auto& world = engine::World::Get();
  SetIsLoading(true);
  OnBeforeLoadScene().OnNext();

  if (auto* t = TransitionScreen::Instance()) t->StartFadeOut(0, nullptr);
  // Nothing may be unloaded before the fade has covered the screen, or the player would see the
  // scenes vanish.
  co_await WaitAtFrameEnds(TransitionFinished);

  if (isLoadingAnimation) {
    if (auto* view = DeviceAccessView::Instance()) view->StartLoadingAnimation();
  }
  if (auto* camera = loadingCamera.Get()) camera->SetEnabled(true);
  // Started after the fade-out and stopped before the fade-in, so the total leaves out both fades
  // but includes the OnStartedScenes handlers.
  stopwatch.Restart();

  if (currentSceneNames.empty()) {
    // The first change: whatever the engine loaded (the boot scene) goes too.
    for (std::size_t i = 0; i < world.SceneCount(); ++i) {
      engine::Scene& s = world.SceneAt(i);
      if (s.IsLoaded() && !IsDontDestroyScene(s.Name())) currentSceneNames.push_back(s.Name());
    }
  }
  OnDestroyedScenes.OnNext();
  // The loop below walks this copy, because currentSceneNames may be changed by another routine
  // while this one is suspended.
  prevSceneNames = currentSceneNames;

  for (const std::string& name : prevSceneNames) {
    if (IsDontDestroyScene(name)) continue;
    LogFormat("UnloadScene: '{}'", name);
    auto op = world.UnloadSceneAsync(name);
    co_await WaitAtFrameEnds([o = op.get()] { return o->Done(); });
  }
  co_await rx::EndOfFrame();
  LogMemory();
  if (auto* se = SEPlayer::Instance()) se->StopAndUnloadAudioClip();
  if (auto* bgm = BGMPlayer::Instance()) bgm->UnloadUnusedAudioClip();
  // The pages only the ended scenes drew make room for the next ones: one
  // frame of the persistent scenes alone is drawn first, at whose end they go,
  // so that they and the next scenes' pages are never held at once. A game
  // that draws nothing (minimised) goes on after a frame or two.
  if (auto* renderer = engine::Renderer::Current()) {
    renderer->EndPageGrace();
    int waited = 0;
    // The first test is made at once and the next two at frame ends, so the third test, after two
    // frames, gives up. The counter is captured by reference because it lives in this routine
    // across the waits.
    co_await WaitAtFrameEnds([renderer, &waited] { return !renderer->EndedPagesPending() || ++waited > 2; });
  }

  nextSceneNames.clear();
  for (const std::string& path : targetSceneList->ScenePaths())
    nextSceneNames.push_back(ToSceneName(path));
  // Recorded before loading begins, so the next change will unload these scenes. Persistent names
  // are listed too and skipped there.
  currentSceneNames = nextSceneNames;
  // The old list has to be saved before the next line replaces it.
  prevTargetSceneList = currenSceneList;
  currenSceneList = targetSceneList;
  // All scenes are entered before the first load, so the total progress covers those still
  // waiting: with four scenes, finishing one adds a quarter, not the whole.
  for (const std::string& name : nextSceneNames) {
    if (!IsDontDestroyScene(name)) sceneLoadTracker.InitProgress(name);
  }

  for (const std::string& name : nextSceneNames) {
    if (IsDontDestroyScene(name)) {
      // Already in memory, so it counts as loaded in 0 ms and raises no OnAfterLoadScene.
      sceneLoadTracker.UpdateLoadTime(name, 0);
      continue;
    }
    co_await LoadOneScene(name);
    // Raised after a failed load as well, since LoadOneScene logs the failure and returns.
    OnAfterLoadScene().OnNext(name);
  }

  if (isLoadingAnimation) {
    if (auto* view = DeviceAccessView::Instance()) view->StopLoadingAnimation();
  }
  if (auto* camera = loadingCamera.Get()) camera->SetEnabled(false);
  if (OnStartedScenes.HasObservers()) {
    Stopwatch handlers;
    handlers.Restart();
    OnStartedScenes.OnNext();
    handlers.Stop();
    LogFormat("OnStartedScenes = {} ms", handlers.ElapsedMilliseconds());
  }
  stopwatch.Stop();
  LogFormat("TotalLoadTime = {} ms", stopwatch.ElapsedMilliseconds());
  OutputLog();
  // Finished scenes left here would distort the next change: two at 1.0 beside two new ones at 0
  // would start the total at 0.5.
  sceneLoadTracker.ClearProgresses();

  // The callback captures nothing and uses a static subject, so it does not depend on this
  // object's lifetime.
  if (auto* t = TransitionScreen::Instance()) t->StartFadeIn(0, [] { OnFadeInFinished().OnNext(); });
  co_await WaitAtFrameEnds(TransitionFinished);
  // Cleared only after the fade-in, so requests made during it are still refused.
  SetIsLoading(false);
  isAnySceneLoaded = true;
}

// The name is taken by value because the routine outlives the call that starts it, and a reference
// could dangle across a wait.
rx::Routine SceneSequencer::LoadOneScene(std::string name) {
  auto& world = engine::World::Get();
  sceneLoadTracker.StartLoad(name);
  auto op = world.LoadSceneAsync(name);
  co_await WaitAtFrameEnds([o = op.get()] { return o->Done(); });
  if (op->Failed()) LogErrorFormat("LoadScene: '{}' could not be loaded", name);
  engine::Scene* scene = op->GetScene();
  // Each scene becomes active as it loads, which leaves the last one loaded active; an added scene
  // takes over in the same way. After a failure there may be no scene, and the active one stays.
  if (scene && scene->IsLoaded() && world.ActiveScene() != scene) world.SetActiveScene(scene);
  sceneLoadTracker.StopLoad();
  LogFormat("{}", sceneLoadTracker.GetLog());
}

rx::Routine SceneSequencer::LoadOverlay(std::string name) {
  SetIsLoading(true);
  co_await LoadOneScene(name);
  // Lists the added scene among the current ones, so the next change unloads it with the rest.
  currentSceneNames.push_back(name);
  SetIsLoading(false);
}

rx::Routine SceneSequencer::RemoveOverlay(std::string scenePath) {
  auto& world = engine::World::Get();
  std::string name = ToSceneName(scenePath);
  LogFormat("UnloadScene:  '{}'", name);
  OutputLog();
  auto op = world.UnloadSceneAsync(name);
  co_await WaitAtFrameEnds([o = op.get()] { return o->Done(); });
  // Walks from the newest scene back to the first that is not persistent and makes it active: with
  // a persistent scene, A and B left, B is chosen. Testing before decrementing lets the unsigned
  // index reach 0 without wrapping. If only persistent scenes remain, the active scene is not
  // changed.
  for (std::size_t i = world.SceneCount(); i-- > 0;) {
    engine::Scene& s = world.SceneAt(i);
    if (IsDontDestroyScene(s.Name())) continue;
    if (world.ActiveScene() != &s) world.SetActiveScene(&s);
    break;
  }
  auto it = std::find(currentSceneNames.begin(), currentSceneNames.end(), name);
  // Otherwise the next change would ask to unload a scene that is already gone.
  if (it != currentSceneNames.end()) currentSceneNames.erase(it);
}

void SceneSequencer::LogMemory() const {
  if (!IsDevelopmentBuild()) return;
  const engine::MemoryCounters m = engine::ReadMemoryCounters();
  constexpr double kMB = 1024.0 * 1024.0;
  auto percent = [](std::uint64_t part, std::uint64_t whole) {
    // A whole of 0 gives 0 percent instead of a division by zero; 512 of 2048 gives 25.0.
    return whole > 0 ? static_cast<double>(part) / static_cast<double>(whole) * 100.0 : 0.0;
  };
  engine::Log::Info("{}heap: {:.1f} / {:.1f} MB ({:.1f}%)\ntotal: {:.1f} / {:.1f} MB ({:.1f}%)\n", LogPrefix,
                    static_cast<double>(m.heapInUse) / kMB, static_cast<double>(m.heapSize) / kMB,
                    percent(m.heapInUse, m.heapSize), static_cast<double>(m.totalAllocated) / kMB,
                    static_cast<double>(m.totalReserved) / kMB, percent(m.totalAllocated, m.totalReserved));
}

void SceneSequencer::Describe(engine::Describer<SceneSequencer>& d) {
  d.Field("titleScene", &SceneSequencer::titleScene);
  d.Field("loadingCamera", &SceneSequencer::loadingCamera);
}

void SimpleSceneLoader::LoadSceneList() {
  // The fade settings must be applied first, as StartChangeScene leads straight into the fade-out.
  if (auto* param = GetComponent<TransitionScreenFadeParam>()) param->Apply();
  if (auto* sequencer = SceneSequencer::Instance()) sequencer->StartChangeScene(sceneList, isLoadingAnimation);
}

void SimpleSceneLoader::AddScene() {
  SceneSequencer::AddScene(sceneName);
}

void SimpleSceneLoader::RemoveScene() {
  SceneSequencer::RemoveScene(sceneName);
}

void SimpleSceneLoader::RemoveCurrentScene() {
  // Removes the scene this component itself lives in, which need not be the active one.
  if (engine::Scene* s = Object().GetScene()) SceneSequencer::RemoveScene(s->Name());
}

void SimpleSceneLoader::StartTitle() {
  if (auto* sequencer = SceneSequencer::Instance()) sequencer->StartTitle();
}

void SimpleSceneLoader::Describe(engine::Describer<SimpleSceneLoader>& d) {
  d.Field("sceneName", &SimpleSceneLoader::sceneName);
  d.Field("sceneList", &SimpleSceneLoader::sceneList);
  d.Field("isLoadingAnimation", &SimpleSceneLoader::isLoadingAnimation);
  d.Operation("LoadSceneList", &SimpleSceneLoader::LoadSceneList);
  d.Operation("AddScene", &SimpleSceneLoader::AddScene);
  d.Operation("RemoveScene", &SimpleSceneLoader::RemoveScene);
  d.Operation("RemoveCurrentScene", &SimpleSceneLoader::RemoveCurrentScene);
  d.Operation("StartTitle", &SimpleSceneLoader::StartTitle);
}

void OnActiveSceneLoader::OnStart() {
  // Starts the change as soon as the component starts; an unset loader does nothing.
  if (auto* loader = sceneLoader.Get()) loader->LoadSceneList();
}

void OnActiveSceneLoader::Describe(engine::Describer<OnActiveSceneLoader>& d) {
  d.Field("sceneLoader", &OnActiveSceneLoader::sceneLoader).Required();
}

}  // namespace CorvatApp
