#pragma once
// Replaces the loaded scene set by another behind the full-screen transition,
// and adds or removes single overlay scenes on top of it. The persistent scene
// "Common" is never unloaded. Its routines run on the sequencer, which lives in
// "Common", so unloading the screen that asked for a change does not stop it.
//
// Development log lines are prefixed with "<Scene> " and collected until a
// change or a removal flushes them as one entry.

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/content/describe.h"
#include "engine/rx/subject.h"
#include "engine/scene/world.h"
#include "framework/scene_list.h"
#include "framework/scene_load_tracker.h"
#include "framework/singleton_component.h"

namespace CorvatApp {

class SceneSequencer : public SingletonComponent<SceneSequencer> {
 public:
  static constexpr const char* CommonSceneName = "Common";
  static constexpr const char* SceneFileExtension = ".scene.yaml";
  static constexpr const char* CommonScenePath = "Scenes/Common/Common.scene.yaml";
  static constexpr const char* LogPrefix = "<Scene> ";

  const SceneList* titleScene = nullptr;
  // Shown while scenes are swapped; may be absent.
  engine::Ref<engine::Component> loadingCamera;

  // ---- hooks of the sequence ----
  static engine::rx::Subject<>& OnBeforeLoadScene();
  static engine::rx::Subject<std::string>& OnAfterLoadScene();
  static engine::rx::Subject<>& OnFadeInFinished();
  engine::rx::Subject<> OnDestroyedScenes;
  engine::rx::Subject<> OnStartedScenes;

  // ---- requests ----
  // Ignored while loading. A missing list is refused with an error before
  // anything is covered, and the present screen stays.
  void StartChangeScene(const SceneList* sceneList, bool isLoadingAnimation);
  void StartTitle() { StartChangeScene(titleScene, true); }
  // Adds one scene on top; ignored while loading or in transition.
  static void AddScene(const std::string& scenePath);
  // Unloads an added scene by path or name; refused with an error while loading.
  static void RemoveScene(const std::string& scenePath);

  // ---- state ----
  bool IsLoading() const { return isLoading; }
  engine::rx::Observable<bool> OnLoadAsObservable() const { return onLoadAction.AsObservable(); }
  bool IsAnySceneLoaded() const { return isAnySceneLoaded; }
  const std::vector<std::string>& CurrentSceneNames() const { return currentSceneNames; }
  const std::vector<std::string>& PrevSceneNames() const { return prevSceneNames; }
  const SceneList* CurrenSceneList() const { return currenSceneList; }
  const SceneList* PrevTargetSceneList() const { return prevTargetSceneList; }
  const SceneList* TargetSceneList() const { return targetSceneList; }
  float TotalProgress() const { return sceneLoadTracker.GetTotalProgress(); }

  // ---- names ----
  // Drops every "Assets/" and scene file extension, then keeps what follows the last '/'.
  static std::string ToSceneName(std::string_view path);
  static std::string ToSceneFullName(std::string_view path);
  static bool IsBelongActiveScene(const engine::SceneObject& object);
  // Disables the audio listener of every camera outside the active scene.
  static void ResolveMultipleAudioListener();

  bool IsDontDestroyScene(std::string_view name) const;
  void AddDontDestroyScene(const std::string& name);
  void RemoveDontDestroyScene(const std::string& name);
  static engine::rx::Observable<std::string> OnSceneUnloaded();

  // ---- development log ----
  template <class... A>
  static void LogFormat(fmt::format_string<A...> f, A&&... args) {
    if (!IsDevelopmentBuild()) return;
    LogStack() += LogPrefix + fmt::format(f, std::forward<A>(args)...) + "\n";
  }
  static void OutputLog();
  template <class... A>
  static void LogErrorFormat(fmt::format_string<A...> f, A&&... args) {
    WriteError(LogPrefix + fmt::format(f, std::forward<A>(args)...));
  }

  void OnCreate() override;
  static void Describe(engine::Describer<SceneSequencer>& d);

 private:
  engine::rx::Routine ChangeScene(bool isLoadingAnimation);
  // Loads one scene, makes it the active one and logs how long it took.
  engine::rx::Routine LoadOneScene(std::string name);
  engine::rx::Routine LoadOverlay(std::string name);
  engine::rx::Routine RemoveOverlay(std::string scenePath);
  void SetIsLoading(bool value);
  void LogMemory() const;
  static bool IsDevelopmentBuild();
  static std::string& LogStack();
  static void WriteError(const std::string& text);

  std::vector<std::string> currentSceneNames;
  std::vector<std::string> prevSceneNames;
  const SceneList* currenSceneList = nullptr;
  const SceneList* prevTargetSceneList = nullptr;
  bool isAnySceneLoaded = false;
  bool isLoading = false;
  std::vector<std::string> nextSceneNames;
  std::vector<std::string> dontDestroySceneList;
  const SceneList* targetSceneList = nullptr;
  SceneLoadTracker sceneLoadTracker;
  Stopwatch stopwatch;
  engine::rx::Subject<bool> onLoadAction;
};

// The component through which screens ask for a change of scene set or an
// added scene.
class SimpleSceneLoader : public engine::Component {
 public:
  std::string sceneName;
  const SceneList* sceneList = nullptr;
  bool isLoadingAnimation = true;

  const std::string& SceneName() const { return sceneName; }
  const SceneList* GetSceneList() const { return sceneList; }

  void LoadSceneList();
  void AddScene();
  void RemoveScene();
  void RemoveCurrentScene();
  void StartTitle();

  static void Describe(engine::Describer<SimpleSceneLoader>& d);
};

// Forwards its scene to another scene list as soon as it starts.
class OnActiveSceneLoader : public engine::Component {
 public:
  engine::Ref<SimpleSceneLoader> sceneLoader;

  void OnStart() override;
  static void Describe(engine::Describer<OnActiveSceneLoader>& d);
};

}  // namespace CorvatApp
