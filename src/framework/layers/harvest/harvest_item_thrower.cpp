/*
 * Flies a harvested block's icon up to an apex, then to its landing point, and delivers the record
 * there. Throw builds one tween sequence per icon and keeps it in sequenceList until the landing
 * callback removes it. SetUp has to come before the throws of a play, because both the presenter's
 * landing points and the delivery need its GameData.
 */
#include "framework/layers/harvest/harvest_item_thrower.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "framework/field/cells/field_cell_data.h"
#include "framework/layers/harvest/field_throw_object.h"
#include "framework/stage/game_data.h"
#include "framework/stage/stage_records.h"

namespace CorvatApp::Harvest {

void HarvestItemThrower::Describe(engine::Describer<HarvestItemThrower>& d) {
  d.Field("pool", &HarvestItemThrower::pool).Required();
  d.Field("cagePoint", &HarvestItemThrower::cagePoint);
  d.Field("throwHeight", &HarvestItemThrower::throwHeight);
  d.Field("throwSpeed", &HarvestItemThrower::throwSpeed);
  d.Field("badgeIconData", &HarvestItemThrower::badgeIconData);
  d.Field("ignoreBonusItem", &HarvestItemThrower::ignoreBonusItem);
  d.Field("cagePointPresenter", &HarvestItemThrower::cagePointPresenter);
  d.Field("badgePool", &HarvestItemThrower::badgePool);
}

FieldThrowObjectPoolHolder& HarvestItemThrower::Pool() const {
  return *pool;
}

ICagePointPresenter* HarvestItemThrower::CagePoints() const {
  if (installedCagePoints) return installedCagePoints;
  // The cast gives null for an empty reference as well as for a component of the wrong type, so
  // callers test the result.
  return dynamic_cast<ICagePointPresenter*>(cagePointPresenter.Get());
}

IBonusBadgePresenter* HarvestItemThrower::Badges() const {
  if (installedBadges) return installedBadges;
  return dynamic_cast<IBonusBadgePresenter*>(badgePool.Get());
}

void HarvestItemThrower::Initialize() {
  // A wrong component is only logged; the stage goes on with the fallback landing point or without
  // badges.
  if (cagePointPresenter && !dynamic_cast<ICagePointPresenter*>(cagePointPresenter.Get()))
    engine::Log::Error("{}: cagePointPresenter does not tell cage points", Object().Path());
  if (badgePool && !dynamic_cast<IBonusBadgePresenter*>(badgePool.Get()))
    engine::Log::Error("{}: badgePool does not show bonus badges", Object().Path());
  pool->Initalize();
  if (IBonusBadgePresenter* badges = Badges()) badges->Initialize();
}

void HarvestItemThrower::SetUp(GameData& data) {
  gameData = &data;
  // Flights are killed before the pool takes its icons back, or a running tween would go on moving
  // an icon already at home. Passing false skips the landing callback, which would also erase from
  // sequenceList during this loop.
  for (engine::tween::Tween& t : sequenceList)
    t.Kill(false);
  sequenceList.clear();
  if (ICagePointPresenter* cagePoints = CagePoints()) cagePoints->SetUp();
  pool->SetUp();
  if (IBonusBadgePresenter* badges = Badges()) badges->SetUp();
}

bool HarvestItemThrower::IsCreateBonusBadge(const HarvestItemData& harvestData) const {
  return harvestData.rank > FieldCellData::RankMin && harvestData.item != ignoreBonusItem;
}

int HarvestItemThrower::BadgeIconIndex(int rank, int spriteCount) {
  if (spriteCount <= 0) return -1;
  // With three pictures, ranks 2, 3 and 4 give 0, 1 and 2, and rank 5 stays at 2. Rank 1 would be
  // clamped to 0 too, so Throw asks IsCreateBonusBadge first.
  return std::clamp(rank - FieldCellData::RankMin - 1, 0, spriteCount - 1);
}

// Without a presenter, or before SetUp has given the GameData, the landing point is cagePoint, and
// failing that the thrower's own position.
engine::Vec3 HarvestItemThrower::GetCagePos(const HarvestItemData& harvestData) const {
  if (ICagePointPresenter* cagePoints = CagePoints(); cagePoints && gameData)
    return cagePoints->GetCagePos(*gameData, harvestData);
  return cagePoint ? cagePoint->Position() : Object().Position();
}

void HarvestItemThrower::Throw(FieldThrowObject& throwObj, const HarvestItemPtr& harvestData) {
  engine::SceneObject& icon = throwObj.Object();
  const engine::Vec3 start = icon.Position();
  const engine::Vec3 apex = start + engine::Vec3(0, throwHeight, 0);
  // Guards the divisions below against a zero or negative speed. Each leg lasts its distance over
  // the speed: at the defaults the rise of 3 takes 1, and a second leg of 6 takes 2.
  const float speed = throwSpeed > 0 ? throwSpeed : 1;
  // Fixed now: a later change of orders does not redirect a flight under way.
  const engine::Vec3 target = GetCagePos(*harvestData);

  engine::tween::Tween sequence = engine::tween::Sequence(this);
  sequence.Append(
      engine::tween::Move(icon, apex, glm::distance(start, apex) / speed).SetEase(engine::tween::Ease::InOutExpo));
  sequence.Append(
      engine::tween::Move(icon, target, glm::distance(apex, target) / speed).SetEase(engine::tween::Ease::InCubic));

  // The badge appears as the flight starts, not at the landing, and has no part in the sequence.
  if (IBonusBadgePresenter* badges = Badges(); badges && IsCreateBonusBadge(*harvestData) && badgeIconData) {
    const int index = BadgeIconIndex(harvestData->rank, static_cast<int>(badgeIconData->spriteArray.size()));
    if (index >= 0) badges->ShowBadge(throwObj.BadgePoint().Position(), badgeIconData->spriteArray[index]);
  }

  engine::Ref<FieldThrowObject> iconRef(&throwObj);
  // Runs at the landing, so it keeps its own hold on the record and a Ref to the icon, which may
  // be gone by then. The delivery does not depend on the icon. The captured sequence lets the
  // flight find and erase its own entry.
  sequence.OnComplete([this, iconRef, harvestData, sequence] {
    StageRecorder::Current().PlayOneShotSE(harvestData->rank > FieldCellData::RankMin ? ThrowBigSE : ThrowSE);
    if (gameData) gameData->Order().SetHarvestData(harvestData);
    if (iconRef && pool) pool->Return(*iconRef);
    std::erase(sequenceList, sequence);
  });
  // Listed before Play, so that even a flight that completes at once finds its entry to erase.
  sequenceList.push_back(sequence);
  sequence.Play();
}

}  // namespace CorvatApp::Harvest
