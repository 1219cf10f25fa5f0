/*
 * Starts the achievement back-end, holds callbacks until it is ready, and builds a development
 * list of toggles on top of it. OnStart launches a routine that waits for the back-end and then
 * releases the queue. AchievementTest registers through OnInitiated, so its rows read their
 * unlocked state only after that point. Later toggle changes travel through OnToggleChanged to the
 * service.
 */
#include "framework/achievement/achievement_service.h"

#include "engine/core/log.h"
#include "engine/rx/routine.h"
#include "engine/scene/scene_object.h"
#include "framework/device_setup.h"
#include "framework/players/assign/player_assigner.h"

namespace CorvatApp {

std::string_view AchievementName(AchievementID id) {
  for (auto& e : EnumNames(AchievementID{})) {
    if (e.value == id) return e.name;
  }
  return {};
}

bool AchievementMock::IsUnlocked(AchievementID achievement) {
  int i = static_cast<int>(achievement);
  // The range is checked before indexing, so a negative or too large value reads as locked.
  return i >= 0 && i < static_cast<int>(unlocks.size()) && unlocks[i];
}

void AchievementMock::Set(AchievementID achievement, bool on) {
  int i = static_cast<int>(achievement);
  if (i >= 0 && i < static_cast<int>(unlocks.size())) unlocks[i] = on;
}

void AchievementService::OnInitiated(std::function<void()> callback) {
  // Calling an empty std::function throws, so it is dropped before it can be queued.
  if (!callback) return;
  if (initialized) {
    // Runs inside this call, so the caller must be ready for it before registering.
    callback();
  } else {
    onInitiated.push_back(std::move(callback));
  }
}

void AchievementService::OnStart() {
  StartRoutine(StartService());
}

engine::rx::Routine AchievementService::StartService() {
  achievementActual->Start(*this);
  // Checks once a frame. The mock is ready on the first check, so no frame is waited; a back-end
  // that never becomes ready leaves the queue waiting.
  while (!achievementActual->IsInitialized())
    co_await engine::rx::NextFrame();
  // Set before the callbacks run, so one that calls OnInitiated again is served at once instead of
  // being queued after the release.
  initialized = true;
  // Moved to a local so the loop owns its list; the clear gives the moved-from vector a known,
  // empty state.
  auto waiting = std::move(onInitiated);
  onInitiated.clear();
  for (auto& callback : waiting)
    callback();
}

namespace {
void Label(engine::SceneObject& o, const std::string& text) {
  if (auto* t = o.GetComponentInChildren<engine::ui::Text>(true)) t->text = text;
}
}  // namespace

void AchievementTest::OnStart() {
  if (auto* service = AchievementService::Instance()) {
    // The callback may run frames later, when this component could be gone, so it holds a Ref and
    // tests it first.
    engine::Ref<AchievementTest> self(this);
    service->OnInitiated([self] {
      if (self) self->BuildList();
    });
  }
}

void AchievementTest::BuildList() {
  // Pads joined on this screen are counted, so each may unlock as its own player.
  if (auto* assigner = Harvest::PlayerAssigner::Instance()) assigner->SetIsAutoReAssign(true);
  if (auto* group = playerToggleGroup.Get()) {
    auto toggles = group->Toggles();
    for (std::size_t i = 0; i < toggles.size(); ++i) {
      Label(toggles[i]->Object(), fmt::format("Player{}", i));
      int index = static_cast<int>(i);
      toggles[i]->OnValueChangedAsObservable().Subscribe(Lifetime(), [this, index](bool on) {
        // Changing from player 0 to 2 also switches toggle 0 off; only the "on" event may set the
        // player.
        if (!on) return;
        gamePlayerId = index;
        engine::Log::Info("ChangePlayer {}", index);
      });
    }
  }
  auto* service = AchievementService::Instance();
  // The player toggles are already wired by now, so they work even without a prefab.
  if (!togglePrefab || !service) return;
  for (auto& e : EnumNames(AchievementID{})) {
    engine::SceneObject& item = togglePrefab->Instantiate(content.Get());
    item.SetName(std::string(e.name));
    Label(item, std::string(e.name));
    auto* toggle = item.GetComponentInChildren<engine::ui::Toggle>(true);
    if (toggle) {
      // Set silently and before subscribing, so that showing the stored state is not taken for a
      // user's change and sent to OnToggleChanged.
      toggle->SetIsOnWithoutNotify(service->IsUnlocked(e.value));
      AchievementID id = e.value;
      toggle->OnValueChangedAsObservable().Subscribe(Lifetime(), [this, id](bool on) { OnToggleChanged(id, on); });
    }
    item.SetActive(true);
  }
}

void AchievementTest::OnToggleChanged(AchievementID id, bool isOn) {
  auto* service = AchievementService::Instance();
  if (!service) return;
  if (!isOn || service->IsUnlocked(id)) {
    service->Clear(id);
  } else {
    // The player is passed on, but AchievementMock ignores it and keeps one flag per achievement
    // for all players.
    service->Unlock(id, gamePlayerId);
  }
  engine::Log::Info("ToggleChanged  {} {} {}", AchievementName(id), isOn, gamePlayerId);
}

void AchievementTest::Describe(engine::Describer<AchievementTest>& d) {
  // Required because BuildList creates no rows without it.
  d.Field("togglePrefab", &AchievementTest::togglePrefab).Required();
  d.Field("content", &AchievementTest::content);
  d.Field("playerToggleGroup", &AchievementTest::playerToggleGroup);
  d.Field("gamePlayerId", &AchievementTest::gamePlayerId);
}

}  // namespace CorvatApp
