#pragma once
// The small displays around the map, which only read the progress: the star
// total, the seeds found (holding back one while its seed is still flying),
// and the boards at blocked paths that say how many stars or seeds open them.
// And the culling of the map's decoration: marked objects are switched off
// when they lie more than 10 units sideways from the camera.

#include <array>
#include <vector>

#include "engine/content/describe.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/component.h"
#include "engine/ui/text.h"

namespace CorvatApp::Harvest {

class MapConditionData;

class MapStarNumBoardView : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> starNumBoardText;

  static int CalculateTotalStarCount();
  void UpdateTotalStarCount();
  void OnStart() override { UpdateTotalStarCount(); }
  static void Describe(engine::Describer<MapStarNumBoardView>& d);
};

class MapKeyItemNumBoardView : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> keyItemNumBoardText;

  int ActingKeyItemNum() const { return actingKeyItemNum; }
  void SetActingKeyItemNum(int n) { actingKeyItemNum = n; }
  static int CalculateTotalKeyItemCount();
  void UpdateTotalKeyItemCount();
  int Shown() const { return shown; }

  void OnStart() override { UpdateTotalKeyItemCount(); }
  void OnUpdate() override { UpdateTotalKeyItemCount(); }
  static void Describe(engine::Describer<MapKeyItemNumBoardView>& d);

 private:
  int actingKeyItemNum = 0;
  int shown = -1;
};

class MapObstacleBoard : public engine::Component {
 public:
  enum class NeedItem : std::int32_t { Star = 0, KeyItem = 1 };

  NeedItem needItem = NeedItem::Star;
  const MapConditionData* conditionData = nullptr;
  engine::Ref<engine::SpriteRenderer> star;
  engine::Ref<engine::SpriteRenderer> keyItem;
  engine::Ref<engine::ui::TextMesh> numText;
  int numTextSortingOrder = 0;

  void OnStart() override;
  static void Describe(engine::Describer<MapObstacleBoard>& d);
};

constexpr auto EnumNames(MapObstacleBoard::NeedItem) {
  using N = MapObstacleBoard::NeedItem;
  return std::array<engine::EnumName<N>, 2>{{{"Star", N::Star}, {"KeyItem", N::KeyItem}}};
}

class MapObjectCulling;

class MapObjectCullingService : public engine::Component {
 public:
  static constexpr float range = 10;
  // How far sideways from the camera a marked object stays on. A scene sets
  // it to what its cameras show of the ground; `range` when it does not. The
  // world map's cameras show the ground some 30 units either side of them,
  // so at `range` the village's tower, fences and trees at the view's left
  // edge would be switched off while in sight.
  float cullingRange = range;

  static MapObjectCullingService* Instance();
  static bool IsNullInstance();
  void Add(MapObjectCulling& mark);
  void Remove(MapObjectCulling& mark);
  std::size_t Count() const { return mapObjectCullings.size(); }

  void OnCreate() override;
  void OnDestroy() override;
  void OnLateUpdate() override;
  static void Describe(engine::Describer<MapObjectCullingService>& d);

 private:
  std::vector<engine::Ref<MapObjectCulling>> mapObjectCullings;
  int frames = 0;
};

class MapObjectCulling : public engine::Component {
 public:
  bool IsValid() const { return isValid; }
  // Invalid marks leave the service: what the productions hid stays hidden.
  void SetIsValid(bool valid);

  void OnStart() override;
  void OnDestroy() override;
  static void Describe(engine::Describer<MapObjectCulling>& d);

 private:
  bool isValid = true;
};

}  // namespace CorvatApp::Harvest
