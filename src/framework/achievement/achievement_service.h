#pragma once
// Unlocks and queries the achievements through an exchangeable back-end. The
// installed back-end keeps one flag per achievement for the running
// application only: nothing is saved or reported anywhere.

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/content/describe.h"
#include "engine/content/object_tree.h"
#include "engine/ui/selectable.h"
#include "framework/achievement/achievement_id.h"
#include "framework/singleton_component.h"

namespace CorvatApp {

// A back-end of the achievement service.
class AchievementActual {
 public:
  virtual ~AchievementActual() = default;
  virtual bool IsInitialized() = 0;
  virtual void Unlock(AchievementID achievement) = 0;
  virtual void Unlock(AchievementID achievement, int gamePlayerID) = 0;
  virtual void Clear(AchievementID achievement) = 0;
  // Called once with the service, on which a back-end may run routines.
  virtual void Start(engine::Component& service) = 0;
  virtual void Update() = 0;
  virtual bool IsUnlocked(AchievementID achievement) = 0;
};

// In memory, for the running application only.
class AchievementMock final : public AchievementActual {
 public:
  bool IsInitialized() override { return true; }
  void Unlock(AchievementID achievement) override { Set(achievement, true); }
  void Unlock(AchievementID achievement, int) override { Set(achievement, true); }
  void Clear(AchievementID achievement) override { Set(achievement, false); }
  void Start(engine::Component&) override {}
  void Update() override {}
  bool IsUnlocked(AchievementID achievement) override;

 private:
  void Set(AchievementID achievement, bool on);
  std::array<bool, 32> unlocks{};
};

// The place of a store's achievement service; it reports nothing.
class AchievementSteam final : public AchievementActual {
 public:
  bool IsInitialized() override { return false; }
  void Unlock(AchievementID) override {}
  void Unlock(AchievementID, int) override {}
  void Clear(AchievementID) override {}
  void Start(engine::Component&) override {}
  void Update() override {}
  bool IsUnlocked(AchievementID) override { return false; }
};

class AchievementService : public SingletonComponent<AchievementService> {
 public:
  AchievementService() : achievementActual(std::make_unique<AchievementMock>()) {}

  // gamePlayerID: the game player 0 to 3, or -1 for none.
  void Unlock(AchievementID achievement, int gamePlayerID) { achievementActual->Unlock(achievement, gamePlayerID); }
  bool IsUnlocked(AchievementID achievement) { return achievementActual->IsUnlocked(achievement); }
  void Clear(AchievementID achievement) { achievementActual->Clear(achievement); }
  // Runs the callback once the back-end is ready: at once when it is.
  void OnInitiated(std::function<void()> callback);
  bool Initiated() const { return initialized; }

  // Puts another back-end in place before the service starts (tests).
  void SetBackEnd(std::unique_ptr<AchievementActual> backEnd) { achievementActual = std::move(backEnd); }

  void OnStart() override;
  void OnUpdate() override { achievementActual->Update(); }
  static void Describe(engine::Describer<AchievementService>&) {}

 private:
  engine::rx::Routine StartService();

  std::unique_ptr<AchievementActual> achievementActual;
  std::vector<std::function<void()>> onInitiated;
  bool initialized = false;
};

// The stage-clear counts and the achievements they unlock. The unlocking is
// done where the conditions are met; the handlers here are hooks.
class AchievemnetUnlocker : public SingletonComponent<AchievemnetUnlocker> {
 public:
  struct StageClearAchievemnet {
    AchievementID id;
    int count;
  };
  static constexpr std::array<StageClearAchievemnet, 10> StageClearAchievemnets{{
      {AchievementID::Foreigners, 10},
      {AchievementID::StillMore, 20},
      {AchievementID::YesLetsGoToBeach, 30},
      {AchievementID::LighthouseIsFar, 40},
      {AchievementID::CameAboutHalf, 50},
      {AchievementID::JustTheBeginning, 60},
      {AchievementID::SeeTheLighthouse, 70},
      {AchievementID::FromHeavensToGround, 80},
      {AchievementID::TheLastDangerousWay, 90},
      {AchievementID::ArrivedLighthouse, 100},
  }};

  void OnStageClear() {}
  void OnTakenStar() {}
  void OnHarvest() {}
  void OnEat() {}
  void OnCaughtFish() {}
  void OnStartFever() {}
  void OnTakenSeed() {}
  void OnStan() {}
  void OnFreezed() {}

  static void Describe(engine::Describer<AchievemnetUnlocker>&) {}
};

// A development list of every achievement as a toggle: switching one on
// unlocks it for the chosen player, switching it off clears it.
class AchievementTest : public engine::Component {
 public:
  const engine::ObjectTemplate* togglePrefab = nullptr;
  engine::Ref<engine::SceneObject> content;
  engine::Ref<engine::ui::ToggleGroup> playerToggleGroup;
  int gamePlayerId = 0;

  void OnStart() override;
  static void Describe(engine::Describer<AchievementTest>& d);

 private:
  void BuildList();
  void OnToggleChanged(AchievementID id, bool isOn);
};

}  // namespace CorvatApp
