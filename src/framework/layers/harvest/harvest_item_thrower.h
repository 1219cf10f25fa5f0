#pragma once
// The stage's thrower of harvested blocks: every block flies as an icon up
// and over to the point of its order, and is delivered to the orders when it
// lands. Big blocks get a bonus badge over the board as they leave the field.

#include <vector>

#include "engine/content/describe.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"
#include "framework/presentation/renderer_helpers.h"
#include "framework/stage/orders/harvest_item_data.h"

namespace engine {
class Sprite;
}

namespace CorvatApp::Harvest {

class FieldThrowObject;
class FieldThrowObjectPoolHolder;
class GameData;

// Where a record flies: the board slot of its order, the centre of the order
// area in fever, the fever gauge otherwise. Served by the order board's cage
// point presenter.
class ICagePointPresenter {
 public:
  // Every play: the camera is taken afresh and cached points are dropped.
  virtual void SetUp() = 0;
  virtual engine::Vec3 GetCagePos(const GameData& gameData, const HarvestItemData& harvestData) = 0;

 protected:
  ~ICagePointPresenter() = default;
};

// The badges shown over the order board for big harvests, served by the
// board's badge pool.
class IBonusBadgePresenter {
 public:
  virtual void Initialize() = 0;
  virtual void SetUp() = 0;
  // Shows a badge with `icon` on the order canvas over `worldPos`; it goes
  // back to its pool when its show animation ends.
  virtual void ShowBadge(const engine::Vec3& worldPos, const engine::Sprite* icon) = 0;

 protected:
  ~IBonusBadgePresenter() = default;
};

class HarvestItemThrower : public engine::Component {
 public:
  static constexpr const char* ThrowSE = "SE_014";
  static constexpr const char* ThrowBigSE = "SE_015";

  engine::Ref<FieldThrowObjectPoolHolder> pool;
  // The shipping cage: where a record lands while no presenter tells better.
  engine::Ref<engine::SceneObject> cagePoint;
  float throwHeight = 3;
  float throwSpeed = 3;
  const SpriteData* badgeIconData = nullptr;
  // An item that never earns a badge.
  const FieldItemData* ignoreBonusItem = nullptr;
  // The scene's cage point presenter and badge pool, taken when nobody has
  // installed others; each must serve its interface.
  engine::Ref<engine::Component> cagePointPresenter;
  engine::Ref<engine::Component> badgePool;

  FieldThrowObjectPoolHolder& Pool() const;

  // Installed in place of the authored ones; both may be absent.
  void SetCagePointPresenter(ICagePointPresenter* presenter) { installedCagePoints = presenter; }
  void SetBadgePresenter(IBonusBadgePresenter* presenter) { installedBadges = presenter; }

  // Once per stage scene.
  void Initialize();
  // Every play: flights still under way end where they are, undelivered.
  void SetUp(GameData& gameData);
  // One flight; the record is delivered once, at the landing.
  void Throw(FieldThrowObject& throwObj, const HarvestItemPtr& harvestData);

  bool IsCreateBonusBadge(const HarvestItemData& harvestData) const;
  // The badge picture of a rank: rank 2 the first, ranks past the list the last; -1 without pictures.
  static int BadgeIconIndex(int rank, int spriteCount);
  // The landing point of a record, taken when its flight starts.
  engine::Vec3 GetCagePos(const HarvestItemData& harvestData) const;

  std::size_t FlightCount() const { return sequenceList.size(); }

  static void Describe(engine::Describer<HarvestItemThrower>& d);

 private:
  // The installed presenter, else the authored one, looked up at each use so
  // that a destroyed one reads as absent.
  ICagePointPresenter* CagePoints() const;
  IBonusBadgePresenter* Badges() const;

  GameData* gameData = nullptr;
  ICagePointPresenter* installedCagePoints = nullptr;
  IBonusBadgePresenter* installedBadges = nullptr;
  std::vector<engine::tween::Tween> sequenceList;
};

}  // namespace CorvatApp::Harvest
