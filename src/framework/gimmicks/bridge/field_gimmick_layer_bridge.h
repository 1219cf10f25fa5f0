#pragma once
// The one point through which the stage field reaches the hazards of its
// stage kind. The bridge holds the stage-kind gimmick layers the scene was
// authored with and those that the area's scene brings, forwards the stage's set-up and the start of fever to each
// of them, and answers the field's three questions (may a group be lifted
// here, put down there, may this cell be harvested) as the AND of all its
// layers. A scene without a bridge plays without any gimmick checks.

#include <vector>

#include "engine/content/describe.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "framework/stage/tuning/game_data_gimmick_data.h"

namespace CorvatApp::Harvest {

class FieldBlessEffectView;
class GameData;
class PickUpCellData;
class PlayerList;
class Stage;
class StageData;

// The base of the stage-kind gimmick layers (farm, beach, sky, underground).
// A layer decides at set-up, from the stage's gimmick data, whether it is
// active; an inactive layer still receives every call.
class FieldGimickLayerBase : public engine::Component {
 public:
  // Once per stage scene.
  virtual void Initialize(Stage& stage) = 0;
  // At every play set-up, the field fully built.
  virtual void SetUp(GameData& gameData, Stage& stage, const PlayerList* playerList) = 0;
  virtual bool CanPickUp(engine::Vec2i offset) = 0;
  virtual bool CanPutDown(const PickUpCellData& pickUpData, engine::Vec2i putDownOffset) = 0;
  virtual bool CanHarvest(engine::Vec2i offset) = 0;
  // Fever mode has just started.
  virtual void OnFever() = 0;

  // The first entry of the stage's gimmick list of that type; null when none is.
  static const GameDataGimmickDataBase* GetGimmickData(const StageData& stageData,
                                                       GameDataGimmickDataBase::GimmickType gimmickType);
};

class FieldGimmickLayerBridge : public engine::Component {
 public:
  std::vector<engine::Ref<FieldGimickLayerBase>> layerList;
  engine::Ref<FieldBlessEffectView> blessEffectView;

  // The registered bridge; null when there is none.
  static FieldGimmickLayerBridge* Instance();
  static bool IsNullInstance() { return Instance() == nullptr; }
  FieldBlessEffectView* BlessEffectView() const;

  void Initialize(Stage& stage);
  void SetUp(GameData& gameData, Stage& stage, const PlayerList* playerList);
  void OnFever();
  bool CanPickUp(engine::Vec2i offset);
  bool CanPutDown(const PickUpCellData& pickUpData, engine::Vec2i putDownOffset);
  bool CanHarvest(engine::Vec2i offset);

  void OnCreate() override;
  void OnDestroy() override;
  static void Describe(engine::Describer<FieldGimmickLayerBridge>& d);

 private:
  template <typename Ask>
  bool All(Ask ask);
};

}  // namespace CorvatApp::Harvest
